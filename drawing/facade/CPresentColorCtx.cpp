/*
 * Reaches colour records by id and moves packed colours through parameter sets, archives and XML.
 * A packed colour may carry a record id, which has meaning only within a table, so SerializeColor
 * takes the mapped route where the archive is a record block, and SerializeColorSelf writes the
 * record's fields along with the value.
 */
#include "drawing/facade/CPresentColorCtx.h"

#include "drawing/records/CPresentColor.h"
#include "drawing/records/PresentRecordTables.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/archive/CKwzDataBlock.h"

namespace {

constexpr uint32_t kNoID = 0xFFFFFFFF;

}  // namespace

bool CPresentColorCtx::ColorFromParameterSet(uint32_t& id, IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    CPresentColor color;
    color._Init(0);
    if (!color._SetParameterSet(set))
        return false;
    // The caller's id is written only after _New succeeds; on a failure it stays as it was.
    const int32_t found = GetPresentColorTbl()->_New(color);
    if (found == -1)
        return false;
    id = static_cast<uint32_t>(found);
    return true;
}

bool CPresentColorCtx::ColorToParameterSet(uint32_t id, IKwzParameterSet* set)
{
    IPresentColor* color = GetColor(id);
    return color && color->GetParameterSet(set);
}

IPresentColor* CPresentColorCtx::GetColor(uint32_t id)
{
    // 0 and 0xFFFFFFFF both stand for no record and are turned away before the table is asked.
    if (id == 0 || id == kNoID)
        return nullptr;
    return GetPresentColorTbl()->_Get(static_cast<int32_t>(id));
}

void CPresentColorCtx::CollectColor(IKwzShapeMapperCtx& collector, uint64_t color)
{
    PresentCollectColorIds(collector, color);
}

void CPresentColorCtx::SerializeColor(CKwzArchive& archive, uint64_t& color)
{
    // Only a record block carries the id mapper that translates colour-record ids.
    if (auto* block = dynamic_cast<CKwzDataBlock*>(&archive)) {
        PresentSerializeColorTable(*block, color);
        return;
    }
    PresentSerializeColorRaw(archive, color);
}

void CPresentColorCtx::SerializeColorXml(CKwzXMLBlock& block, const wchar_t* name, uint64_t& color)
{
    PresentSerializeColorXml(block, color, name);
}

bool CPresentColorCtx::SerializeColorSelf(CKwzArchive& archive, uint64_t& color)
{
    uint64_t value = color;
    PresentSerializeColorRaw(archive, value);
    const uint32_t id = PresentColorRecordID(value);
    // Id 0 means the value is already complete, so no record fields follow it in the archive.
    if (id == 0) {
        color = value;
        return true;
    }
    // The record's fields follow, still inside the caller's record.
    if (archive.IsStoring()) {
        CPresentColor* record = GetPresentColorTbl()->_Get(static_cast<int32_t>(id));
        if (!record)
            return false;
        record->_SerializeFields(archive);
        return true;
    }
    CPresentColor read;
    read._SerializeFields(archive);
    const int32_t stored = GetPresentColorTbl()->_New(read);
    if (stored == -1)
        return false;
    // The id read from the archive belongs to the table it was saved from, so the id under which
    // this table stored the record takes its place.
    color = PresentWithColorRecordID(value, static_cast<uint32_t>(stored));
    m_lastRead.Assign(color);
    // Gives up the count from _New only after m_lastRead holds its own, otherwise the record could
    // go at once. The caller must add its reference before the next such read replaces the
    // holder's.
    GetPresentColorTbl()->_Dec(stored);
    return true;
}
