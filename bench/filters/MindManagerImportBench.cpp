// The MindManager import of generated packages of 2,000 and 20,000 topics (four to eight
// children at the central topic and three to eight below, a quarter of the topics leaves,
// depth up to 7, one to six words a title, a font range in 5 % of the titles, XHTML notes
// in 3 % of the topics, a few floating topics and callouts) and of a note-heavy map (200 KB
// of note XHTML over 500 topics) and of the same maps with items on 10 % of the topics
// (icons, labels, a task, a hyperlink, a comment), 50 relationships and 20 pictures of
// 50 KB, each laid out afterwards, beside the same topics inserted straight into the tree
// and laid out; and a package of 100 pictures of 500 KB, with the bytes its import writes
// (the pictures' files in the temporary folders).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/filters/FilterBenchWorld.h"
#include "filters/mindmanager/CMindManagerItem.h"
#include "storage/zip/PVXMLStorage.h"

namespace {

// A generated map: each topic's parent index (-1 for the central topic), in the order the
// levels are filled.
struct GeneratedMap {
    std::vector<int> parents;
    std::string document;
};

std::vector<int> Parents(int count)
{
    std::mt19937 random(7);
    std::vector<int> parents{-1};
    std::vector<int> depths{0};
    for (size_t next = 0; next < parents.size() && static_cast<int>(parents.size()) < count; ++next) {
        const int depth = depths[next];
        if (depth == 7 || (depth > 0 && std::uniform_int_distribution<int>(0, 3)(random) == 0))
            continue;
        const int children = std::uniform_int_distribution<int>(depth == 0 ? 4 : 3, 8)(random);
        for (int c = 0; c < children && static_cast<int>(parents.size()) < count; ++c) {
            parents.push_back(static_cast<int>(next));
            depths.push_back(depth + 1);
        }
    }
    return parents;
}

std::string Note(std::mt19937& random, int paragraphs)
{
    std::string xhtml = "<ap:NotesGroup><ap:NotesXhtmlData><html><body>";
    for (int p = 0; p < paragraphs; ++p)
        xhtml += "<p>Some <b>bold</b> and <font color=\"#336699\">coloured</font> words " +
                 std::to_string(std::uniform_int_distribution<int>(0, 9999)(random)) + "</p>";
    return xhtml + "</body></html></ap:NotesXhtmlData></ap:NotesGroup>";
}

std::string Title(std::mt19937& random)
{
    const int words = std::uniform_int_distribution<int>(1, 6)(random);
    std::string title;
    for (int w = 0; w < words; ++w)
        title += (w > 0 ? " word" : "word") + std::to_string(w);
    std::string text = "<ap:Text PlainText=\"" + title + "\">";
    if (std::uniform_int_distribution<int>(0, 19)(random) == 0)
        text += "<ap:FontRange From=\"0\" To=\"3\" Bold=\"true\"/>";
    return text + "</ap:Text>";
}

constexpr int kPictures = 20;
constexpr size_t kPictureBytes = 50 * 1024;
constexpr int kRelationships = 50;

// The items of every tenth topic; the first ones with items show a picture as well.
std::string Items(size_t topic)
{
    if (topic % 10 != 0)
        return {};
    std::string items =
        "<ap:IconsGroup><ap:Icons><ap:Icon IconType=\"urn:mindjet:FlagRed\"/><ap:Icon IconType=\"urn:bench:Own\"/>"
        "</ap:Icons></ap:IconsGroup><ap:TextLabels><ap:TextLabel TextLabelName=\"label" +
        std::to_string(topic % 7) +
        "\"/></ap:TextLabels><ap:Task StartDate=\"2012-06-29T08:30:00\" DurationHours=\"16\" "
        "DurationUnit=\"urn:mindjet:Day\" TaskPercentage=\"50\"/><ap:Hyperlink Url=\"https://example.org/" +
        std::to_string(topic) +
        "\"/><ap:Comments><ap:Comment Text=\"Look\" AuthorName=\"Ann\" DateTime=\"2012-06-29T08:30:00\"/>"
        "</ap:Comments>";
    if (topic / 10 < kPictures)
        items += "<ap:OneImage><ap:Image><ap:ImageData><cor:Uri>mmarch://bin/p" + std::to_string(topic / 10) +
                 ".png</cor:Uri></ap:ImageData></ap:Image></ap:OneImage>";
    return items;
}

std::string Relationships(size_t topics)
{
    std::mt19937 random(13);
    // Between the later half of the topics, mostly leaves, the central topic never.
    std::uniform_int_distribution<size_t> pick(topics / 2, topics - 1);
    std::string xml = "<ap:Relationships>";
    for (int r = 0; r < kRelationships; ++r) {
        // Two distinct topics: a relationship from a topic to itself is refused.
        const size_t from = pick(random);
        size_t to = pick(random);
        while (to == from)
            to = pick(random);
        xml += "<ap:Relationship><ap:ConnectionGroup Index=\"0\"><ap:Connection><ap:ObjectReference OIdRef=\"t" +
               std::to_string(from) +
               "\"/></ap:Connection></ap:ConnectionGroup><ap:ConnectionGroup Index=\"1\"><ap:Connection>"
               "<ap:ObjectReference OIdRef=\"t" +
               std::to_string(to) + "\"/></ap:Connection></ap:ConnectionGroup></ap:Relationship>";
    }
    return xml + "</ap:Relationships>";
}

// The document of the map: every topic with its title and, at the given rate in
// hundredths, a note of the given size; every 500th topic below the centre floats (a
// callout below the first level) as well. With items, every tenth topic carries them and
// relationships join random topics.
std::string Document(const std::vector<int>& parents, int notePercent, int noteParagraphs, bool items = false)
{
    std::mt19937 random(11);
    std::vector<std::vector<int>> children(parents.size());
    for (size_t i = 1; i < parents.size(); ++i)
        children[static_cast<size_t>(parents[i])].push_back(static_cast<int>(i));
    std::string xml;
    // Written from the leaves up, so each topic's children are ready when it is.
    std::vector<std::string> written(parents.size());
    for (size_t i = parents.size(); i-- > 0;) {
        std::string topic = "<ap:Topic OId=\"t" + std::to_string(i) + "\">" + Title(random) + (items ? Items(i) : "");
        if (std::uniform_int_distribution<int>(0, 99)(random) < notePercent)
            topic += Note(random, noteParagraphs);
        std::string sub, floating;
        for (const int child : children[i])
            (child % 500 == 0 ? floating : sub) += written[static_cast<size_t>(child)];
        if (!sub.empty())
            topic += "<ap:SubTopics>" + sub + "</ap:SubTopics>";
        if (!floating.empty())
            topic += "<ap:FloatingTopics>" + floating + "</ap:FloatingTopics>";
        written[i] = topic + "</ap:Topic>";
        for (const int child : children[i])
            std::string().swap(written[static_cast<size_t>(child)]);
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ap:Map xmlns:ap=\"urn:bench:map\" "
           "xmlns:cor=\"urn:bench:core\"><ap:OneTopic>" +
           written[0] + "</ap:OneTopic>" + (items ? Relationships(parents.size()) : "") + "</ap:Map>";
}

// A picture of one pixel padded to the size a photograph of the map might have.
std::string Picture(size_t bytes)
{
    static const unsigned char kPng[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
        0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9,
        0xfe, 0x92, 0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::string picture(reinterpret_cast<const char*>(kPng), sizeof kPng);
    picture.resize(bytes, '\0');
    return picture;
}

// The package of the document with its pictures "bin/p<n>.png".
std::wstring Package(const std::string& name, const std::string& document, int pictures = 0,
                     size_t pictureBytes = kPictureBytes)
{
    static const char kSchema[] = "<schema/>";
    const std::wstring path = FilterBenchWorld::Get().Path(name);
    PVXMLStorage package;
    bool packed = package.AddMemoryItem(L"Document.xml", document.data(), static_cast<uint32_t>(document.size()));
    for (const wchar_t* part : {L"xsd/MindManagerApplication.xsd", L"xsd/MindManagerCore.xsd",
                                L"xsd/MindManagerDelta.xsd", L"xsd/MindManagerPrimitive.xsd"})
        packed = packed && package.AddMemoryItem(part, kSchema, sizeof kSchema - 1);
    const std::string picture = Picture(pictureBytes);
    for (int p = 0; p < pictures; ++p)
        packed = packed && package.AddMemoryItem((L"bin/p" + std::to_wstring(p) + L".png").c_str(), picture.data(),
                                                 static_cast<uint32_t>(picture.size()));
    FuzzCheck(packed && package.Save(path.c_str()));
    return path;
}

void Import(benchmark::State& state, int notePercent, int noteParagraphs, bool items = false)
{
    FilterBenchWorld& world = FilterBenchWorld::Get();
    const std::vector<int> parents = Parents(static_cast<int>(state.range(0)));
    const std::wstring path =
        Package("bench.mmap", Document(parents, notePercent, noteParagraphs, items), items ? kPictures : 0);
    CMindManagerItem item;
    FilterBenchWorld::TimeLaidOutBooks(state, [&] {
        CPlvBook* book = world.NewBook();
        if (!item.ImportDirect(book, path.c_str(), L""))
            state.SkipWithError("import failed");
        return book;
    });
}

// The bytes the process has handed to write calls so far; the kernel counts them.
uint64_t BytesWritten()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "wchar:")
            return value;
    return 0;
}

// A central topic with one picture on each of its topics.
std::string PictureDocument(int pictures)
{
    std::string topics;
    for (int p = 0; p < pictures; ++p)
        topics +=
            "<ap:Topic><ap:Text PlainText=\"picture\"/><ap:OneImage><ap:Image><ap:ImageData><cor:Uri>"
            "mmarch://bin/p" +
            std::to_string(p) + ".png</cor:Uri></ap:ImageData></ap:Image></ap:OneImage></ap:Topic>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ap:Map xmlns:ap=\"urn:bench:map\" "
           "xmlns:cor=\"urn:bench:core\"><ap:OneTopic><ap:Topic><ap:Text PlainText=\"C\"/><ap:SubTopics>" +
           topics + "</ap:SubTopics></ap:Topic></ap:OneTopic></ap:Map>";
}

// The same topics straight into the tree of a sheet, without texts, then laid out.
void BM_MindManagerTreeInsert(benchmark::State& state)
{
    FilterBenchWorld& world = FilterBenchWorld::Get();
    const std::vector<int> parents = Parents(static_cast<int>(state.range(0)));
    FilterBenchWorld::TimeLaidOutBooks(state, [&] {
        CPlvBook* book = world.documents.NewBook();
        uint32_t cursor = book->_EnumSheet();
        CPlvRootNerve* root = book->_NextSheet(cursor)->_GetRootNerve();
        std::vector<CPlvNeuron*> topics{root->_GetHeadNeuron()};
        for (size_t i = 1; i < parents.size(); ++i) {
            CPlvNeuron* topic = root->_CreateNeuron();
            root->_GetTree()._Insert(root->_GetRootNerveCtx(), topics[static_cast<size_t>(parents[i])], topic, 2);
            topics.push_back(topic);
        }
        return book;
    });
}

// Pictures of 500 KB, each passed through a temporary file into the book's own copy:
// the bytes written per iteration, and per byte of the pictures (1 when each is written
// once).
void BM_MindManagerImportPictures(benchmark::State& state)
{
    constexpr size_t kLargePictureBytes = 500 * 1024;
    FilterBenchWorld& world = FilterBenchWorld::Get();
    const int pictures = static_cast<int>(state.range(0));
    const std::wstring path = Package("pictures.mmap", PictureDocument(pictures), pictures, kLargePictureBytes);
    CMindManagerItem item;
    uint64_t written = 0;
    FilterBenchWorld::TimeLaidOutBooks(state, [&] {
        CPlvBook* book = world.NewBook();
        const uint64_t before = BytesWritten();
        if (!item.ImportDirect(book, path.c_str(), L""))
            state.SkipWithError("import failed");
        written += BytesWritten() - before;
        return book;
    });
    const double perIteration = static_cast<double>(written) / static_cast<double>(state.iterations());
    state.counters["bytes_written"] = perIteration;
    state.counters["per_picture_byte"] = perIteration / static_cast<double>(pictures * kLargePictureBytes);
}

void BM_MindManagerImport(benchmark::State& state)
{
    Import(state, 3, 2);
}

// The same maps with items, relationships and pictures: against BM_MindManagerImport the
// cost of the items.
void BM_MindManagerImportItems(benchmark::State& state)
{
    Import(state, 3, 2, true);
}

// 500 topics, every one with a note of about 400 bytes: 200 KB of note XHTML.
void BM_MindManagerImportNotes(benchmark::State& state)
{
    Import(state, 100, 4);
}

}  // namespace

// As the text import's cases: each runs untimed first so every size meets a grown heap.
constexpr double kWarmUpSeconds = 0.5;

BENCHMARK(BM_MindManagerImport)->Arg(2000)->Arg(20000)->MinWarmUpTime(kWarmUpSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MindManagerTreeInsert)
    ->Arg(2000)
    ->Arg(20000)
    ->MinWarmUpTime(kWarmUpSeconds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MindManagerImportItems)
    ->Arg(2000)
    ->Arg(20000)
    ->MinWarmUpTime(kWarmUpSeconds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MindManagerImportPictures)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MindManagerImportNotes)->Arg(500)->MinWarmUpTime(kWarmUpSeconds)->Unit(benchmark::kMillisecond);
