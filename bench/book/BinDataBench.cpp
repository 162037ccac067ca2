// The binary-data manager at book scale: 2,000 pictures embedded (each added twice, found
// by path and compared), 100,000 references taken and released, and 2,000 items written
// and read as record 19 and as "m:content", beside a plain record pass of the same bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/book/CPlvBinDataManager.h"
#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPathVar.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/xml/CKWZXML.h"

namespace {

// The embedding, the reference and the item benchmarks each take one of these as the size of a
// round, and their item rates are worked out from it.
constexpr int kPictures = 2000;
constexpr int kReferences = 100000;
constexpr int kItems = 2000;

// A folder bound as "${Temp}" with kPictures small picture files, made once.
struct PictureFolder {
    PictureFolder()
    {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/plv_bench_bindata_XXXXXX";
        dir = mkdtemp(pattern);
        _IntSystemReleasePath();
        _IntAddPathVar(L"Temp", dir.wstring().c_str());
        for (int i = 0; i < kPictures; ++i) {
            const std::filesystem::path file = dir / ("picture" + std::to_string(i) + ".png");
            // Each file is 2,048 bytes of a single value. The cast keeps the low eight bits of i,
            // so contents repeat every 256 files: pictures 0 and 256 have equal bytes under
            // different paths. The temporary stream closes at the end of the statement, so the
            // file is complete before its path is listed.
            std::ofstream(file, std::ios::binary) << std::string(2048, static_cast<char>(i));
            paths.push_back(file.wstring());
        }
    }
    ~PictureFolder() { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::vector<std::wstring> paths;
};

// The folder is made on the first call and removed at program exit. A benchmark has to make that
// first call before its loop, or writing the 2,000 files would be timed.
PictureFolder& Pictures()
{
    static PictureFolder folder;
    return folder;
}

// A manager with a temporary storage of its own attached. The storage file has the same path each
// time, and the benchmarks keep one Manager alive at a time.
struct Manager {
    Manager()
    {
        temp.Create((Pictures().dir / "temp.cfb").wstring().c_str(), 0, false);
        manager._AttachTempStorage(&temp);
    }
    // Declared before the manager, so it is destroyed after it and the attached storage outlives
    // its user.
    CKwzMainStorage temp;
    CPlvBinDataManager manager;
};

void BM_EmbedPicturesTwice(benchmark::State& state)
{
    // Fetched ahead of the loop, which keeps the making of the folder out of the timing.
    const std::vector<std::wstring>& paths = Pictures().paths;
    for (auto _ : state) {
        // A new manager each round, so that the first add of a path never meets an embedding from
        // an earlier round. Creating and destroying its storage is part of the measured time.
        Manager m;
        for (const std::wstring& path : paths) {
            const uint32_t a = m.manager.AddEmbeddedFile(path.c_str(), 0);
            const uint32_t b = m.manager.AddEmbeddedFile(path.c_str(), 0);
            benchmark::DoNotOptimize(m.manager.FindByPath(path.c_str(), true));
            benchmark::DoNotOptimize(m.manager.IsEquivalent(a, b));
        }
    }
    // Counts pictures, not calls: one item stands for two adds, one search and one comparison.
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_EmbedPicturesTwice)->Unit(benchmark::kMillisecond);

// Takes kReferences references of one payload, then releases them all: every release
// frees an entry that the next registrations take back, lowest first.
void BM_ReferenceChurn(benchmark::State& state)
{
    Manager m;
    // Registered once and not released in the loop, so the entry that the references are taken
    // from lasts through all rounds.
    const uint32_t base = m.manager.AddLinkFile(L"/pictures/shared.png");
    // Allocated once and overwritten each round, which keeps the allocation out of the timing.
    std::vector<uint32_t> ids(kReferences);
    for (auto _ : state) {
        for (uint32_t& id : ids)
            id = m.manager.AddRefData(base);
        for (uint32_t id : ids)
            m.manager.ReleaseData(id);
    }
    // Taking and releasing count separately, so a round is 200,000 items.
    state.SetItemsProcessed(state.iterations() * kReferences * 2);
}
BENCHMARK(BM_ReferenceChurn)->Unit(benchmark::kMillisecond);

// Half embeddings with formats, half links.
std::vector<std::unique_ptr<CPlvBinDataItem>> MakeItems()
{
    std::vector<std::unique_ptr<CPlvBinDataItem>> items;
    // Even numbers become embeddings and odd ones links. Format and path are set on both kinds,
    // and the paths differ just in their number.
    for (int i = 0; i < kItems; ++i) {
        auto item = std::make_unique<CPlvBinDataItem>();
        item->_SetTypeWord(i % 2 == 0 ? PLVBINDATA_TYPE_EMBED : PLVBINDATA_TYPE_LINK);
        item->_SetFormat(L"png");
        item->_SetPath((L"/Users/someone/Pictures/holiday/picture" + std::to_wstring(i) + L".png").c_str());
        items.push_back(std::move(item));
    }
    return items;
}

// Writes the items one after another into a memory file and returns a copy of its bytes, which
// stays valid after the file is gone.
std::vector<uint8_t> WriteRecords(const std::vector<std::unique_ptr<CPlvBinDataItem>>& items)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CPlvDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    for (const auto& item : items)
        item->_Serialize(block);
    // Closed before the file's data and length are read, so that the copy is taken from a finished
    // stream.
    block.Close();
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file._GetLength());
}

// Hands read a block placed at the start of the records. The block and its file are locals, so
// read must not keep a reference to the block.
template <class Read>
void ReadRecords(const std::vector<uint8_t>& bytes, Read read)
{
    // The file works on a copy of its own, so bytes stays unchanged and can be read again next
    // round. The copying is timed in both record benchmarks.
    void* copy = std::malloc(bytes.size());
    std::memcpy(copy, bytes.data(), bytes.size());
    CKwzMemFile file(copy, static_cast<uint32_t>(bytes.size()));
    CPlvDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    read(block);
}

void BM_ContentRecords(benchmark::State& state)
{
    const auto items = MakeItems();
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = WriteRecords(items);
        ReadRecords(bytes, [](CPlvDataBlock& block) {
            for (int i = 0; i < kItems; ++i) {
                CPlvBinDataItem item;
                // The same call wrote the items in WriteRecords; here the block is attached to
                // existing bytes, so it fills the empty item instead. One call takes one record,
                // hence exactly kItems calls.
                item._Serialize(block);
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ContentRecords)->Unit(benchmark::kMillisecond);

// The reference: the same records passed through the block as raw bodies.
void BM_ContentRecordsRawPass(benchmark::State& state)
{
    // Written once before the loop, so serialising the items is not part of the reference.
    const std::vector<uint8_t> bytes = WriteRecords(MakeItems());
    for (auto _ : state) {
        std::vector<uint8_t> bodies;
        ReadRecords(bytes, [&bodies](CPlvDataBlock& block) {
            // Stops at the first answer that is not this tag, so no count of records is needed.
            while (block.ReadRecord(PLV_TAG_BINDATA) == PLV_TAG_BINDATA) {
                // The old size is where this body starts. It is noted before the resize, and the
                // address is worked out after it, because growing may move the buffer.
                const size_t at = bodies.size();
                bodies.resize(at + block.GetRecordSize());
                block._Read(bodies.data() + at, block.GetRecordSize());
                block.EndRecord();
            }
        });
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        CPlvDataBlock block;
        block.Attach(&file, CKwzDataBlock::kReadAheadSize);
        const size_t body = bodies.size() / kItems;
        for (size_t at = 0; at < bodies.size(); at += body) {
            block.BeginRecord(PLV_TAG_BINDATA);
            block._Write(bodies.data() + at, static_cast<uint32_t>(body));
            block.EndRecord();
        }
        block.Close();
        benchmark::DoNotOptimize(file._GetLength());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ContentRecordsRawPass)->Unit(benchmark::kMillisecond);

void BM_ContentElements(benchmark::State& state)
{
    const auto items = MakeItems();
    for (auto _ : state) {
        // A new document each round: with a kept one, the root would gain another 2,000 children
        // every time and the read loop would grow with it.
        CKwzComPtr<IKWZXMLDocument> document(
            GetXMLFactory()->GetDOMImplementation()->createDocument(nullptr, nullptr, nullptr));
        CKwzComPtr<IKWZXMLElement> root(document->createElement(L"m:ContentList"));
        document->appendChild(root);
        CPlvXMLBlock block;
        block._SetXMLDoc(document);
        block.SetAccessMode(2);
        // While writing, the root is the parent of all items. While reading, the parent is moved
        // to each child in turn, so that an item finds its own element.
        block._SetParentElement(root);
        for (const auto& item : items)
            item->_SerializePLVX(block);
        // The direction must change between the loops, because both make the same _SerializePLVX
        // call: the first fills the document from the items, the second fills new items from the
        // document.
        block.SetAccessMode(1);
        for (CKwzComPtr<IKWZXMLNode> node(root->getFirstChild()); node; node = node->getNextSibling()) {
            block._SetParentElement(dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node)));
            CPlvBinDataItem item;
            item._SerializePLVX(block);
        }
    }
    // An item counts once for its write and read together, as in the record benchmarks, so the
    // rates can be compared.
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ContentElements)->Unit(benchmark::kMillisecond);

}  // namespace
