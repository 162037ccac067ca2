/*
 * Walks a parameter tree depth first and hands each binary-data id it meets to the mapper.
 * ReportItem and the two public functions call each other, one level of calls for each level of
 * nesting, and items of other types are passed over.
 */
#include "params/sets/KwzParamEnumBinData.h"

#include "engine/files/IKwzShapeMapperCtx.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

void ReportItem(IKwzShapeMapperCtx* mapper, const tagKWZPARAM& item)
{
    switch (item.type) {
        case KWZ_PARAM_BINDATA: mapper->AddID(KWZ_IDMAP_BINDATA, item.GetBinData()); break;
        case KWZ_PARAM_SET: KwzParamSetEnumBinData(mapper, CKwzParameterSet(item.GetSet(), true)); break;
        case KWZ_PARAM_ARRAY: KwzParamArrayEnumBinData(mapper, CKwzParameterArray(item.GetArray(), true)); break;
        default: break;
    }
}

}  // namespace

void KwzParamSetEnumBinData(IKwzShapeMapperCtx* mapper, const CKwzParameterSet& set)
{
    if (!mapper || set.IsEmpty())
        return;
    KWZPOSITION position = set.EnumItem();
    // NextItem moves the position on and sets it to 0 after the last item, which ends the walk.
    while (position) {
        CKwzParam value;
        set.NextItem(position, value);
        ReportItem(mapper, value);
    }
}

void KwzParamArrayEnumBinData(IKwzShapeMapperCtx* mapper, const CKwzParameterArray& array)
{
    if (!mapper || array.IsEmpty())
        return;
    const int64_t count = array.GetCount();
    for (int64_t i = 0; i < count; ++i)
        ReportItem(mapper, *array.GetItemParam(i));
}
