// Rebuilding the text-marker outline of 200 groups of 100 markers from the sign services'
// records, half of the groups expanded and one marker selected, with expansion and
// selection restored by GUID: against building the same nodes from the same records
// without a view (the least a rebuild costs). Likewise the task's resource table: 2,000
// resources, every other one assigned, reloaded into the section's table against the same
// rows set on a model without a view.
#include <benchmark/benchmark.h>

#include <vector>
#include "frame/properties/textmarker/RVTextMarkerOutlineView.h"

#include "bench/app/BenchApplication.h"
#include "frame/properties/task/RVTaskInfoProperty.h"
#include "frame/properties/task/RVTaskResourceModel.h"
#include "frame/properties/textmarker/RVTextMarkerProperty.h"

namespace {

constexpr int kGroups = 200;
constexpr int kMarkers = 100;
constexpr int kResources = 2000;

struct Records {
    QVariantMap group;
    QVariantList signs;
};

QString Guid(int group, int marker)
{
    return QStringLiteral("{%1-%2-0000-0000-000000000000}")
        .arg(group + 1000, 8, 16, QChar('0'))
        .arg(marker + 1, 4, 16, QChar('0'));
}

// What the group and sign services answer for the sheet.
std::vector<Records> ServiceRecords()
{
    std::vector<Records> records;
    for (int group = 0; group < kGroups; ++group) {
        Records entry{{{QStringLiteral("SIGN_MARKER_KEY_GUID"), Guid(group, -1)},
                       {QStringLiteral("SIGN_MARKER_KEY_NAME"), QStringLiteral("Group %1").arg(group)}},
                      {}};
        for (int marker = 0; marker < kMarkers; ++marker)
            entry.signs.append(
                QVariantMap{{QStringLiteral("SIGN_MARKER_KEY_GUID"), Guid(group, marker)},
                            {QStringLiteral("SIGN_MARKER_KEY_NAME"), QStringLiteral("M %1").arg(marker)}});
        records.push_back(std::move(entry));
    }
    return records;
}

std::vector<RVTextMarkerModel::Group> Nodes(const std::vector<Records>& records)
{
    std::vector<RVTextMarkerModel::Group> groups;
    groups.reserve(records.size());
    for (const Records& entry : records)
        groups.push_back(RVTextMarkerProperty::groupFromRecords(entry.group, entry.signs));
    return groups;
}

void BM_TextMarkerOutlineRebuild(benchmark::State& state)
{
    BenchApplication();
    const std::vector<Records> records = ServiceRecords();
    RVTextMarkerProperty section;
    section.showGroups(Nodes(records));
    for (int group = 0; group < kGroups; group += 2)
        section.textMarkerView()->expand(section.textMarkers().indexOf({group, -1}, 0));
    section.textMarkerView()->setCurrentIndex(section.textMarkers().indexOf({kGroups - 2, kMarkers - 1}, 1));
    for (auto _ : state)
        section.showGroups(Nodes(records));
}
BENCHMARK(BM_TextMarkerOutlineRebuild)->Unit(benchmark::kMillisecond);

void BM_TextMarkerNodesOnly(benchmark::State& state)
{
    const std::vector<Records> records = ServiceRecords();
    for (auto _ : state)
        benchmark::DoNotOptimize(Nodes(records));
}
BENCHMARK(BM_TextMarkerNodesOnly)->Unit(benchmark::kMillisecond);

// What the sign service answers for the resource group, and the task's assigned half.
struct ResourceRecords {
    QVariantList resources;
    QStringList assigned;
};

ResourceRecords ResourceAnswer()
{
    ResourceRecords answer;
    for (int resource = 0; resource < kResources; ++resource) {
        const QString guid = Guid(-1, resource);
        answer.resources.append(
            QVariantMap{{QStringLiteral("SIGN_MARKER_KEY_GUID"), guid},
                        {QStringLiteral("SIGN_MARKER_KEY_NAME"), QStringLiteral("R %1").arg(resource)}});
        if (resource % 2 == 0)
            answer.assigned.append(guid);
    }
    return answer;
}

void ShowResources(RVTaskResourceModel& model, const ResourceRecords& answer)
{
    model.setResources(answer.resources);
    model.setSelectedResources(answer.assigned);
}

void BM_TaskResourceTableReload(benchmark::State& state)
{
    BenchApplication();
    const ResourceRecords answer = ResourceAnswer();
    RVTaskInfoProperty section;
    ShowResources(section.resources(), answer);
    for (auto _ : state)
        ShowResources(section.resources(), answer);
}
BENCHMARK(BM_TaskResourceTableReload)->Unit(benchmark::kMillisecond);

void BM_TaskResourceModelOnly(benchmark::State& state)
{
    const ResourceRecords answer = ResourceAnswer();
    RVTaskResourceModel model([](int, int, const QVariant&) { return false; });
    for (auto _ : state)
        ShowResources(model, answer);
}
BENCHMARK(BM_TaskResourceModelOnly)->Unit(benchmark::kMillisecond);

}  // namespace
