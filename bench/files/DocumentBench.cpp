// Document packages at book scale: a book of 10 sheets of 2,000 topics with 20 embedded
// pictures saved (with and without thumbnails) and opened, beside the zip layer alone
// writing and reading the same entries; the collection of 50,000 distinct character
// shapes beside a sort of the same ids; and the open of a package holding a 50 MB
// attachment beside extracting that entry alone, with the bytes the load leaves in the
// temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/files/CPlvFileShapeMapper.h"
#include "engine/files/CPlvxDocumentLoad.h"
#include "engine/files/CPlvxDocumentSave.h"
#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/SharedFontServices.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/zip/PVXMLStorage.h"
#include "storage/zip/ZipResolver.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

// Measures the document layer by pairing each costly operation with a plainer one on the same
// data. Function-local statics build the large book, the shape ids and the attachment package on
// first use, ahead of the timed loop, and later benchmarks reuse them. Save and Load carry the
// package work, and Load hands back a payload id that its caller releases. The book benchmarks
// share one package path, so those that read it save it again first and do not depend on which
// benchmarks ran before.
constexpr int kSheets = 10;
constexpr int kTopics = 2000;
constexpr int kPictures = 20;
constexpr int kShapes = 50000;
// 50 << 20 is 52,428,800 bytes, which BigAttachment writes as 50 blocks of 1 << 20.
constexpr size_t kAttachmentBytes = size_t{50} << 20;

bool Save(CPlvBook* book, const std::wstring& path, const wchar_t* options)
{
    // The && chain stops at the first step that fails, so no package is written after a failed
    // Process, and the result is false.
    CPlvxDocumentSave saver(book);
    return saver.AttachXMLFactory() && saver.Process(path.c_str(), options) && saver._SavePackage(path.c_str());
}

// A load that keeps the first payload's data id, so its local copy outlives the load.
struct Reader : CPlvxDocumentLoad {
    using CPlvxDocumentLoad::CPlvxDocumentLoad;
    uint32_t payload = 0;
    void ProcessBody() override
    {
        // The base body runs first, so the mapper is asked for id 1 only after the load has gone
        // through the body. Until then payload stays 0.
        CPlvxDocumentLoad::ProcessBody();
        payload = _GetShapeMapper().GetID(KWZ_IDMAP_BINDATA, 1);
    }
};

uint32_t Load(CPlvBook* book, const std::wstring& path)
{
    Reader reader(book);
    // Any failing step ends the load with 0. Otherwise the id outlives the reader, and the caller
    // has to give it back with ReleaseData.
    if (!reader.AttachXMLFactory() || !reader._OpenPackage(path.c_str()) || !reader.Process(path.c_str(), L""))
        return 0;
    return reader.payload;
}

// A book of kSheets sheets of kTopics topics (50 branches of 39 subtopics under the
// central topic) naming kPictures payloads of 32 KB.
CPlvBook* LargeBook(DocumentFuzzWorld& world)
{
    CPlvBook* book = world.NewBook();
    // Starts at 1 because the new book's own sheet counts as the first of the ten.
    for (int s = 1; s < kSheets; ++s)
        book->NewSheet(&world.sheets);
    for (uint32_t s = 0; s < book->GetSheetCount(); ++s) {
        CPlvRootNerve* root = book->_GetSheet(s)->_GetRootNerve();
        CPlvRootNerveCtx* ctx = root->_GetRootNerveCtx();
        auto& tree = root->_GetTree();
        while (tree._GetNeuronCount() < static_cast<size_t>(kTopics)) {
            CPlvNeuron* branch = root->_CreateNeuron();
            tree._Insert(ctx, root->_GetHeadNeuron(), branch, 2);
            // A full branch adds 1 + 39 = 40 topics. The count is tested here too, so the last
            // branch stops at the limit: from a count of 1, 49 branches give 1,961, and the
            // fiftieth gets 38 subtopics to end at exactly 2,000.
            for (int i = 0; i < 39 && tree._GetNeuronCount() < static_cast<size_t>(kTopics); ++i)
                tree._Insert(ctx, branch, root->_CreateNeuron(), 2);
        }
    }
    book->_CreateParameterSet();
    CKwzParameterSet set(book->GetParameterSet(), true);
    for (int i = 0; i < kPictures; ++i) {
        const std::filesystem::path file = world.folder.Path() / ("picture" + std::to_string(i) + ".png");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before AddEmbeddedFile is given its path. Each file repeats one letter, from
        // 'a' for i = 0 to 't' for i = 19, so no two payloads are equal.
        std::ofstream(file, std::ios::binary) << std::string(32 << 10, static_cast<char>('a' + i));
        const uint32_t id = world.manager.AddEmbeddedFile(file.wstring().c_str(), 0);
        // Payload numbers in the set start at 1, so i = 0 becomes 1, the number Reader looks up
        // after a load.
        set.SetBinData(static_cast<uint32_t>(i + 1), id, &world.manager);
        // Gives back the id obtained from AddEmbeddedFile, but only after the set has been handed
        // it. From here on the later saves rely on the book's set.
        world.manager.ReleaseData(id);
    }
    return book;
}

struct LargeBookFixture {
    LargeBookFixture() : book(LargeBook(DocumentFuzzWorld::Get())) {}
    CPlvBook* book;
    const std::wstring path = DocumentFuzzWorld::Get().folder.WideFile("large.qdm");
};

LargeBookFixture& Large()
{
    static LargeBookFixture fixture;
    return fixture;
}

void BM_SaveBook(benchmark::State& state)
{
    LargeBookFixture& large = Large();
    const wchar_t* options = state.range(0) != 0 ? L"prvimage" : L"";
    for (auto _ : state)
        benchmark::DoNotOptimize(Save(large.book, large.path, options));
    // The size is read after the loop, so it belongs to the last save with this argument's
    // options.
    state.counters["package_bytes"] = static_cast<double>(std::filesystem::file_size(large.path));
}
BENCHMARK(BM_SaveBook)->Arg(0)->Arg(1)->ArgName("thumbnails")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenBook(benchmark::State& state)
{
    LargeBookFixture& large = Large();
    // Rewrites the package without thumbnails, so the timed loads read the same kind of file even
    // if BM_SaveBook last saved it with them.
    Save(large.book, large.path, L"");
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    for (auto _ : state) {
        // Creating the book, releasing the payload and releasing the book all count in the
        // measured time, along with the load.
        CPlvBook* book = world.NewBook();
        const uint32_t payload = Load(book, large.path);
        benchmark::DoNotOptimize(payload);
        world.manager.ReleaseData(payload);
        DocumentFuzzWorld::Release(book);
    }
}
BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the zip layer writing the saved package's entries from memory, and
// reading them all back.
void BM_ZipSameEntries(benchmark::State& state)
{
    LargeBookFixture& large = Large();
    Save(large.book, large.path, L"");
    // Holds every entry unpacked in memory, so the timed loop does not include reading the
    // original package.
    std::vector<std::pair<std::wstring, std::vector<uint8_t>>> entries;
    {
        ZipResolver zip;
        zip.Open(large.path.c_str());
        for (const ZipEntryInfo& entry : zip.GetEntries()) {
            std::vector<uint8_t> bytes(entry.uncompressedSize);
            zip.ExtractToMemory(entry.name, bytes.data(), entry.uncompressedSize);
            entries.emplace_back(static_cast<const wchar_t*>(entry.name), std::move(bytes));
        }
    }
    const std::wstring copy = DocumentFuzzWorld::Get().folder.WideFile("copy.qdm");
    for (auto _ : state) {
        PVXMLStorage out;
        // The names and bytes belong to entries, which outlives out, so the pointers passed here
        // stay valid through Save.
        for (const auto& [name, bytes] : entries)
            out.AddMemoryItem(name.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size()));
        benchmark::DoNotOptimize(out.Save(copy.c_str()));
        ZipResolver in;
        in.Open(copy.c_str());
        std::vector<uint8_t> buffer;
        for (const ZipEntryInfo& entry : in.GetEntries()) {
            // The buffer is shared by all entries of an iteration and allocates only when one
            // exceeds its capacity. data() is taken after the resize because growing may move the
            // storage.
            buffer.resize(entry.uncompressedSize);
            in.ExtractToMemory(entry.name, buffer.data(), entry.uncompressedSize);
        }
    }
}
BENCHMARK(BM_ZipSameEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

struct ShapeIds {
    ShapeIds() : tables(SharedFontServices())
    {
        // A copy, not a reference into the table, so adding shapes below cannot disturb the base.
        CPlvCharShape base(*GetPlvCharShapeTbl()->_Get(0));
        for (int i = 0; i < kShapes; ++i) {
            CPlvCharShape shape(base);
            // Heights run from 100 to 50,099, so every shape differs from the others made here in
            // at least this field.
            shape._SetHeight(static_cast<uint32_t>(100 + i));
            ids.push_back(static_cast<uint32_t>(GetPlvCharShapeTbl()->_New(shape)));
        }
        // The order in which a map's paragraphs name them.
        std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    }
    // Declared before ids and set up in the initializer list, so the tables are ready when the
    // constructor body asks for them, and they live as long as the ids taken from them.
    ParaShapeEnv tables;
    std::vector<uint32_t> ids;
};

ShapeIds& Shapes()
{
    static ShapeIds shapes;
    return shapes;
}

void BM_CollectCharShapes(benchmark::State& state)
{
    ShapeIds& shapes = Shapes();
    for (auto _ : state) {
        // A new mapper for each iteration, so every pass collects from empty. Its construction and
        // destruction are timed too.
        CPlvFileShapeMapper mapper;
        for (uint32_t id : shapes.ids)
            mapper.AddID(KWZ_IDMAP_CHARSHAPE, id);
        mapper._UpdateIDMapCounts();
        benchmark::DoNotOptimize(mapper.GetIDMapCount(KWZ_IDMAP_CHARSHAPE));
    }
}
BENCHMARK(BM_CollectCharShapes)->Unit(benchmark::kMillisecond);

// The reference: the same ids sorted and freed of repeats.
void BM_SortSameIds(benchmark::State& state)
{
    ShapeIds& shapes = Shapes();
    for (auto _ : state) {
        // Sorting a copy keeps shapes.ids shuffled for the next iteration and for
        // BM_CollectCharShapes. The copy is part of the measured time.
        std::vector<uint32_t> ids = shapes.ids;
        std::sort(ids.begin(), ids.end());
        // unique drops only adjacent repeats, hence the sort before it, and erase cuts off the
        // leftover tail.
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(BM_SortSameIds)->Unit(benchmark::kMillisecond);

struct BigAttachment {
    BigAttachment()
    {
        DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
        const std::filesystem::path file = world.folder.Path() / "attachment.bin";
        {
            // The inner scope closes the stream, so all bytes are in the file before it is
            // embedded.
            std::ofstream out(file, std::ios::binary);
            std::mt19937 random(3);
            std::string block(1 << 20, '\0');
            for (size_t written = 0; written < kAttachmentBytes; written += block.size()) {
                // Each byte keeps 6 random bits, giving values 0 to 63. Lossless packing can
                // therefore save at most about a quarter: 52,428,800 bytes hold roughly 39,321,600
                // bytes of information, so unpacking remains real work.
                for (char& c : block)
                    c = static_cast<char>(random() & 0x3F);
                out << block;
            }
        }
        CPlvBook* book = world.NewBook();
        book->_CreateParameterSet();
        const uint32_t id = world.manager.AddEmbeddedFile(file.wstring().c_str(), 0);
        CKwzParameterSet(book->GetParameterSet(), true).SetBinData(1, id, &world.manager);
        world.manager.ReleaseData(id);
        // Saved while the book still holds the payload. The book and the source file go
        // afterwards, since the benchmarks read only the package.
        Save(book, path, L"");
        DocumentFuzzWorld::Release(book);
        std::filesystem::remove(file);
        ZipResolver zip;
        zip.Open(path.c_str());
        // rfind with position 0 can match only at the start, which makes it a prefix test. The
        // name is copied into entryName because zip ends with the constructor, and if several
        // entries matched, the last would win.
        for (const ZipEntryInfo& entry : zip.GetEntries())
            if (std::wstring(entry.name).rfind(L"map/content/", 0) == 0)
                entryName = static_cast<const wchar_t*>(entry.name);
    }
    // This initializer runs before the constructor body, so the path is already set when Save uses
    // it, although it is declared further down.
    const std::wstring path = DocumentFuzzWorld::Get().folder.WideFile("attachment.qdm");
    std::wstring entryName;
};

BigAttachment& Attachment()
{
    static BigAttachment attachment;
    return attachment;
}

void BM_OpenBigAttachment(benchmark::State& state)
{
    BigAttachment& attachment = Attachment();
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    double kept = 0;
    for (auto _ : state) {
        CPlvBook* book = world.NewBook();
        const uint32_t payload = Load(book, attachment.path);
        wchar_t file[1024] = {};
        // The file is looked up and measured before ReleaseData, while the payload id is still
        // held. The counter reports the last iteration, or 0 when no file is found.
        kept = world.manager.GetFile(payload, file) ? static_cast<double>(std::filesystem::file_size(file)) : 0;
        world.manager.ReleaseData(payload);
        DocumentFuzzWorld::Release(book);
    }
    state.counters["temp_bytes_kept"] = kept;
}
BENCHMARK(BM_OpenBigAttachment)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the attachment's entry extracted alone.
void BM_ExtractBigAttachment(benchmark::State& state)
{
    BigAttachment& attachment = Attachment();
    const std::wstring target = DocumentFuzzWorld::Get().folder.WideFile("extracted.bin");
    for (auto _ : state) {
        // Opening the package is timed in each iteration, as it is in the full load this is
        // compared with.
        ZipResolver zip;
        zip.Open(attachment.path.c_str());
        benchmark::DoNotOptimize(zip.ExtractToFile(attachment.entryName.c_str(), target.c_str()));
    }
    std::filesystem::remove(target);
}
BENCHMARK(BM_ExtractBigAttachment)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
