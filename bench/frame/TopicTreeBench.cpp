// The hyperlink editor's topic outline of a map of 10 sheets × 10,000 topics, from a
// canned topic-list answer: building the tree and showing the first sheet in the outline
// (its first topic expanded, the view drawn), against a deep copy of the answered list
// (the least any use of the answer costs).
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

void BM_TopicListDeepCopy(benchmark::State& state)
{
    const QVariantList answer = Answer();
    for (auto _ : state) {
        QVariantList copy;
        for (const QVariant& sheet : answer) {
            QVariantMap sheetCopy = sheet.toMap();
            QVariantList topics;
            for (const QVariant& topic : sheetCopy.value(QStringLiteral("TOPICS")).toList()) {
                QVariantMap topicCopy = topic.toMap();
                topicCopy.detach();
                topics.append(topicCopy);
            }
            sheetCopy.insert(QStringLiteral("TOPICS"), topics);
            copy.append(sheetCopy);
        }
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_TopicListDeepCopy)->Unit(benchmark::kMillisecond);

}  // namespace
