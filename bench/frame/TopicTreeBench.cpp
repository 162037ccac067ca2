// The hyperlink editor's topic outline of a map of 10 sheets × 10,000 topics, from a
// canned topic-list answer: building the tree and showing the first sheet in the outline
// (its first topic expanded, the view drawn), against one reading of every text of the
// answer (the least any use of it costs).
#include <benchmark/benchmark.h>

#include <QTreeView>
#include <QVariantMap>

#include "bench/app/BenchApplication.h"
#include "frame/popups/RVTopicTree.h"
#include "frame/popups/RVTopicTreeModel.h"

namespace {

constexpr int kSheets = 10;
constexpr int kTopics = 10000;
constexpr int kBranching = 8;

QString Guid(int sheet, int topic)
{
    return QStringLiteral("{%1-%2-0000-0000-000000000000}")
        .arg(sheet, 8, 16, QChar('0'))
        .arg(topic + 1, 4, 16, QChar('0'));
}

// Per sheet its topics in tree order: topic i below topic (i - 1) / 8, the first the
// sheet's central topic.
QVariantList Answer()
{
    QVariantList sheets;
    for (int sheet = 0; sheet < kSheets; ++sheet) {
        QVariantList topics;
        for (int topic = 0; topic < kTopics; ++topic) {
            QVariantMap entry{{QStringLiteral("NAME"), QStringLiteral("Topic %1").arg(topic)},
                              {QStringLiteral("GUID"), Guid(sheet, topic)}};
            if (topic > 0)
                entry.insert(QStringLiteral("PARENT"), Guid(sheet, (topic - 1) / kBranching));
            topics.append(entry);
        }
        sheets.append(QVariantMap{{QStringLiteral("NAME"), QStringLiteral("Sheet %1").arg(sheet)},
                                  {QStringLiteral("GUID"), Guid(sheet, -1)},
                                  {QStringLiteral("TOPICS"), topics}});
    }
    return sheets;
}

void BM_TopicTreeAndFirstDisplay(benchmark::State& state)
{
    BenchApplication();
    const QVariantList answer = Answer();
    RVTopicTreeModel model;
    QTreeView outline;
    outline.setUniformRowHeights(true);
    outline.setHeaderHidden(true);
    outline.resize(340, 200);
    outline.setModel(&model);
    for (auto _ : state) {
        const RVTopicTree tree = RVTopicTree::fromTopicList(answer, QStringLiteral("(none)"));
        model.setTree(&tree, 0);
        outline.expand(model.index(0, 0));
        benchmark::DoNotOptimize(outline.grab());
        model.setTree(nullptr, 0);
    }
}
BENCHMARK(BM_TopicTreeAndFirstDisplay)->Unit(benchmark::kMillisecond);

// The reference: one reading of every text of the answer, which any use of it must do. A
// deep copy of the answer is no floor: it allocates a map per topic, which the tree does
// not, and the tree's build and first display measured faster than it.
void BM_TopicListReadOnce(benchmark::State& state)
{
    const QVariantList answer = Answer();
    const QString name = QStringLiteral("NAME");
    const QString guid = QStringLiteral("GUID");
    const QString parent = QStringLiteral("PARENT");
    for (auto _ : state) {
        qsizetype characters = 0;
        for (const QVariant& sheet : answer) {
            const QVariantMap sheetEntry = sheet.toMap();
            characters += sheetEntry.value(name).toString().size() + sheetEntry.value(guid).toString().size();
            for (const QVariant& topic : sheetEntry.value(QStringLiteral("TOPICS")).toList()) {
                const QVariantMap entry = topic.toMap();
                characters += entry.value(name).toString().size() + entry.value(guid).toString().size() +
                              entry.value(parent).toString().size();
            }
        }
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(BM_TopicListReadOnce)->Unit(benchmark::kMillisecond);

}  // namespace
