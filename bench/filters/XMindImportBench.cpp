// The XMind import of generated packages (one sheet of 2,000 and of 20,000 topics, ten
// sheets of 2,000), each sheet laid out afterwards, beside the same topics inserted
// straight into the trees and laid out. The maps: 4 to 8 children at the central topic
// and 3 to 8 below, a quarter of the topics leaves, depth up to 7, one to six words a
// title, 20 styles shared by the topics, notes on 3 % and labels and markers on 5 %.
// Also sheets of 2,000 and 20,000 topics with a titled relationship for every tenth
// topic, beside the same sheets without them; the figure to read is what the
// relationships add, and the ratio of that at the two sizes. A link pass of the whole
// map for each relationship made it 80 s at 20,000 topics, three hundred times what it
// was at 2,000. What is left above ten times is the look-up of a topic by its GUID, a
// walk of the whole tree, as a relationship is inserted and as a callout is laid out.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/filters/FilterBenchWorld.h"
#include "engine/book/CPlvSheet.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "filters/xmind/XMindImport.h"
#include "storage/zip/PVXMLStorage.h"

namespace {

constexpr int kMaxDepth = 7;
constexpr int kStyles = 20;

// The parent of each topic of a map (-1 for the central topic), in breadth-first order.
std::vector<int> Parents(int topics, std::mt19937& random)
{
    std::vector<int> parents{-1};
    std::vector<int> depths{0};
    for (size_t next = 0; next < parents.size() && static_cast<int>(parents.size()) < topics; ++next) {
        const bool leaf = next > 0 && (depths[next] == kMaxDepth || random() % 4 == 0);
        const int children = leaf ? 0 : std::uniform_int_distribution<int>(next == 0 ? 4 : 3, 8)(random);
        for (int c = 0; c < children && static_cast<int>(parents.size()) < topics; ++c) {
            parents.push_back(static_cast<int>(next));
            depths.push_back(depths[next] + 1);
        }
    }
    return parents;
}

struct MapWriter {
    std::mt19937& random;
    const std::vector<int>& parents;
    std::vector<std::vector<int>> children;
    std::string xml;

    void Topic(int index)
    {
        xml += "<topic id=\"t" + std::to_string(index) + "\" style-id=\"s" + std::to_string(random() % kStyles) +
               "\"><title>";
        const int words = std::uniform_int_distribution<int>(1, 6)(random);
        for (int w = 0; w < words; ++w)
            xml += (w > 0 ? " word" : "word") + std::to_string(w);
        xml += "</title>";
        if (random() % 100 < 3)
            xml += "<notes><html><xhtml:p>A note of <xhtml:span>some</xhtml:span> words</xhtml:p></html></notes>";
        if (random() % 100 < 5)
            xml += "<labels><label>label" + std::to_string(random() % 5) +
                   "</label></labels><marker-refs><marker-ref marker-id=\"flag-red\"/></marker-refs>";
        if (!children[static_cast<size_t>(index)].empty()) {
            xml += "<children><topics type=\"attached\">";
            for (int child : children[static_cast<size_t>(index)])
                Topic(child);
            xml += "</topics></children>";
        }
        xml += "</topic>";
    }
};

std::string Sheet(const std::vector<int>& parents, std::mt19937& random, int number)
{
    MapWriter writer{random, parents, std::vector<std::vector<int>>(parents.size()), {}};
    for (size_t i = 1; i < parents.size(); ++i)
        writer.children[static_cast<size_t>(parents[i])].push_back(static_cast<int>(i));
    writer.xml =
        "<sheet id=\"sheet" + std::to_string(number) + "\"><title>Sheet " + std::to_string(number) + "</title>";
    writer.Topic(0);
    return writer.xml + "</sheet>";
}

// A sheet of the topics with relationships titled relationships between random topics.
std::string SheetWithRelationships(const std::vector<int>& parents, std::mt19937& random, int relationships)
{
    std::string xml = Sheet(parents, random, 0);
    xml.resize(xml.size() - std::string("</sheet>").size());
    xml += "<relationships>";
    std::uniform_int_distribution<size_t> topic(1, parents.size() - 1);
    for (int r = 0; r < relationships; ++r)
        xml += "<relationship id=\"r" + std::to_string(r) + "\" end1=\"t" + std::to_string(topic(random)) +
               "\" end2=\"t" + std::to_string(topic(random)) + "\"><title>relation " + std::to_string(r) +
               "</title></relationship>";
    return xml + "</relationships></sheet>";
}

std::string Styles()
{
    std::string xml = "<xmap-styles xmlns:fo=\"f\" xmlns:svg=\"s\"><styles>";
    for (int s = 0; s < kStyles; ++s)
        xml += "<style id=\"s" + std::to_string(s) + "\" type=\"topic\"><topic-properties fo:font-size=\"" +
               std::to_string(10 + s) + "pt\" line-color=\"#0000" + std::to_string(10 + s) + "\" svg:fill=\"#FF" +
               std::to_string(10 + s) + "00\" shape-class=\"org.xmind.topicShape.rect\"/></style>";
    return xml + "</styles></xmap-styles>";
}

// The maps of the package: sheets of topics each.
std::vector<std::vector<int>> Maps(int sheets, int topics)
{
    std::mt19937 random(7);
    std::vector<std::vector<int>> maps;
    for (int s = 0; s < sheets; ++s)
        maps.push_back(Parents(topics, random));
    return maps;
}

std::wstring WritePackageOf(const std::string& sheets)
{
    const std::string content = "<xmap-content xmlns:xhtml=\"x\">" + sheets + "</xmap-content>";
    const std::string styles = Styles();
    const std::wstring path = FilterBenchWorld::Get().Path("bench.xmind");
    PVXMLStorage package;
    FuzzCheck(package.AddMemoryItem(L"content.xml", content.data(), static_cast<uint32_t>(content.size())) &&
              package.AddMemoryItem(L"styles.xml", styles.data(), static_cast<uint32_t>(styles.size())) &&
              package.Save(path.c_str()));
    return path;
}

std::wstring WritePackage(const std::vector<std::vector<int>>& maps)
{
    std::mt19937 random(11);
    std::string sheets;
    for (size_t s = 0; s < maps.size(); ++s)
        sheets += Sheet(maps[s], random, static_cast<int>(s));
    return WritePackageOf(sheets);
}

void LayOut(CPlvBook* book)
{
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor))
        PlvMappingTo(sheet->_GetRootNerve(), nullptr, nullptr, false);
}

// Times filling a new book with the maps (fill answers false on failure) and laying out
// its sheets; the book goes untimed.
template <class Fill>
void TimeBooks(benchmark::State& state, Fill fill)
{
    for (auto _ : state) {
        CPlvBook* book = FilterBenchWorld::Get().NewBook();
        if (!fill(book))
            state.SkipWithError("the book was not filled");
        LayOut(book);
        state.PauseTiming();
        DocumentFuzzWorld::Release(book);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

std::vector<std::vector<int>> MapsOf(const benchmark::State& state)
{
    return Maps(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

void BM_XMindImport(benchmark::State& state)
{
    const std::wstring path = WritePackage(MapsOf(state));
    TimeBooks(state, [&path](CPlvBook* book) {
        XMindImport importer;
        return importer.Init() && importer.Import(book, path.c_str());
    });
}

// One sheet of topics with, when asked, a titled relationship for every tenth topic;
// without them the reference the relationships' time is read against.
void BM_XMindRelationshipTitles(benchmark::State& state)
{
    std::mt19937 random(13);
    const std::vector<std::vector<int>> maps = MapsOf(state);
    const int relationships = state.range(2) != 0 ? static_cast<int>(state.range(1) / 10) : 0;
    const std::wstring path = WritePackageOf(SheetWithRelationships(maps.front(), random, relationships));
    TimeBooks(state, [&path](CPlvBook* book) {
        XMindImport importer;
        return importer.Init() && importer.Import(book, path.c_str());
    });
}

// The same trees straight into sheets of a book, without texts.
void BM_XMindTreeInsert(benchmark::State& state)
{
    const std::vector<std::vector<int>> maps = MapsOf(state);
    TimeBooks(state, [&maps](CPlvBook* book) {
        for (const std::vector<int>& parents : maps) {
            auto* sheet = dynamic_cast<CPlvSheet*>(book->NewSheet(&FilterBenchWorld::Get().documents.sheets));
            if (sheet == nullptr)
                return false;
            CPlvRootNerve* root = sheet->_GetRootNerve();
            std::vector<CPlvNeuron*> topics{root->_GetHeadNeuron()};
            for (size_t i = 1; i < parents.size(); ++i) {
                CPlvNeuron* topic = root->_CreateNeuron();
                root->_GetTree()._Insert(root->_GetRootNerveCtx(), topics[static_cast<size_t>(parents[i])], topic, 2);
                topics.push_back(topic);
            }
        }
        return true;
    });
}

}  // namespace

// Every case first runs untimed, so each size is timed with a heap that has already grown.
constexpr double kXMindWarmUpSeconds = 0.5;

// Arguments: sheets, topics a sheet.
BENCHMARK(BM_XMindImport)
    ->Args({1, 2000})
    ->Args({1, 20000})
    ->Args({10, 2000})
    ->MinWarmUpTime(kXMindWarmUpSeconds)
    ->Unit(benchmark::kMillisecond);
// Arguments: one sheet, topics, whether the sheet has relationships.
BENCHMARK(BM_XMindRelationshipTitles)
    ->Args({1, 2000, 0})
    ->Args({1, 2000, 1})
    ->Args({1, 20000, 0})
    ->Args({1, 20000, 1})
    ->MinWarmUpTime(kXMindWarmUpSeconds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XMindTreeInsert)
    ->Args({1, 2000})
    ->Args({1, 20000})
    ->Args({10, 2000})
    ->MinWarmUpTime(kXMindWarmUpSeconds)
    ->Unit(benchmark::kMillisecond);
