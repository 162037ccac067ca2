// Feeds arbitrary bytes to a load of the presentation shape part: the first byte picks
// the XML part "map/shape/presentShape.xml" (read through SerializeTablesPLVX) or the
// compound form's counts and tables, the rest is the input. Whatever was read is saved
// again by a second mapper and loaded by a third, which must read as many records of
// each table. After each run every mapper is gone, and every table's counts and the
// image ids held are what they were before the load.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/PlvXmlFuzzDoc.h"
#include "fuzz/support/PresentRecordFuzz.h"
#include "storage/archive/CKwzDataBlock.h"
#include "tests/storage/support/RecordBlockBytes.h"

namespace {

constexpr uint32_t kCountsRecord = 18;

// Saves what a load read (every record of its lists) as a part and loads it again.
void SaveAgain(TestMainMapper& loaded)
{
    TestMainMapper save;
    for (uint32_t index = 0; index < CKwzFilePresentationShapeMapper::kLists; ++index) {
        const uint32_t table = PRESENT_TBL_GRADIENT + index;
        if (table == PRESENT_TBL_SHAPE)
            continue;
        for (uint32_t id : loaded.sub._GetList(index))
            save.sub.AddID(table, id);
    }
    save.sub.EndCollect();
    PlvXmlFuzzDoc out;
    out.block.SetShapeMapperCtx(&save);
    save.sub.SerializeTablesPLVX(&out.block);
    out.block.SetAccessMode(1);
    TestMainMapper again;
    out.block.SetShapeMapperCtx(&again);
    again.sub.SerializeTablesPLVX(&out.block);
    for (uint32_t index = 0; index < CKwzFilePresentationShapeMapper::kLists; ++index)
        FuzzRecordCheck(again.sub._GetList(index).size() == save.sub._GetList(index).size());
}

void LoadXml(const uint8_t* data, size_t size)
{
    PlvXmlFuzzDoc in(data, size);
    if (!in.Ok())
        return;
    TestMainMapper load;
    in.block.SetShapeMapperCtx(&load);
    load.sub.SerializeTablesPLVX(&in.block);
    SaveAgain(load);
}

void LoadCompound(const uint8_t* data, size_t size)
{
    BlockReader reader(Bytes(data, data + size));
    CKwzDataBlock& block = *reader;
    TestMainMapper load;
    block.SetShapeMapperCtx(&load);
    if (block.ReadRecord(kCountsRecord) != kCountsRecord)
        return;
    load.sub.SerializeCounts(&block);
    block.EndRecord();
    load.sub.SerializeTables(&block);
    SaveAgain(load);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzRecordEnv::Get().Run([data, size] {
        if (data[0] % 2 == 0)
            LoadXml(data + 1, size - 1);
        else
            LoadCompound(data + 1, size - 1);
    });
    return 0;
}
