/*
 * Moves packed 64-bit colours between memory and their table, raw and XML forms, and adjusts the
 * reference counts of the colour records they name. When storing, the record id in bits 32-47 is
 * swapped for the mapper's stored index before the value is written; when loading, the index is
 * turned back into a live id and the result goes into a holder, which counts it. The overloads for
 * plain fields pass through a temporary holder, so the field itself ends up uncounted. The raw
 * form skips both the mapper and the counting.
 */
#include "drawing/records/PresentColorValue.h"

#include <cwchar>

#include "drawing/RawColorUtil.h"
#include "drawing/records/CPresentColor.h"
#include "drawing/records/PresentRecordIO.h"
#include "drawing/records/PresentRecordTables.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {

// The position in this array is the palette index kept in a scheme colour's low byte, so the order
// is part of the format: accent1 stands at 4, and 0x05FF000000000004 is written under that name.
constexpr const wchar_t* kSchemeNames[] = {L"dk1",     L"lt1",     L"dk2",     L"lt2",     L"accent1", L"accent2",
                                           L"accent3", L"accent4", L"accent5", L"accent6", L"hlink",   L"folHlink"};
constexpr uint32_t kSchemeCount = sizeof kSchemeNames / sizeof kSchemeNames[0];

// Takes bits 56-59 only. The flags of the none, auto and don't-care values lie above them, so
// those values give 0 here, the same as RGB.
uint32_t Kind(uint64_t value)
{
    return static_cast<uint32_t>(value >> 56) & 0xF;
}

uint64_t ToStored(IKwzShapeMapperCtx* mapper, uint64_t value)
{
    const uint32_t id = PresentColorRecordID(value);
    // Id 0 means that no record is named, so the value bypasses the mapper and stays bit for bit
    // the same.
    return id == 0 ? value : PresentWithColorRecordID(value, PresentToStoredIndex(mapper, PRESENT_TBL_COLOR, id));
}

uint64_t ToLive(IKwzShapeMapperCtx* mapper, uint64_t value)
{
    const uint32_t index = PresentColorRecordID(value);
    return index == 0 ? value : PresentWithColorRecordID(value, PresentToLiveID(mapper, PRESENT_TBL_COLOR, index));
}

void WriteColorElement(CKwzXMLBlock& block, IKWZXMLElement* parent, uint64_t value)
{
    // Whole values are compared before the kind is looked at, because Kind would report these
    // three as RGB.
    if (value == PRESENT_COLOR_DONTCARE || value == PRESENT_COLOR_AUTO || value == PRESENT_COLOR_NONE) {
        const wchar_t* name = value == PRESENT_COLOR_DONTCARE ? L"m:dontcareClr"
                              : value == PRESENT_COLOR_AUTO   ? L"m:autoClr"
                                                              : L"m:noneClr";
        PresentAppendElement(block, parent, name);
        return;
    }
    const int64_t opacity = static_cast<int64_t>((value >> 48) & 0xFF);
    const int64_t id = PresentColorRecordID(value);
    if (Kind(value) == PRESENT_COLOR_KIND_SCHEME) {
        CKwzComPtr<IKWZXMLElement> element = PresentAppendElement(block, parent, L"m:schemeClr");
        const uint32_t index = static_cast<uint32_t>(value & 0xFF);
        // An index beyond the twelve names leaves m:val out, and such an element reads back as
        // index 0.
        if (index < kSchemeCount)
            block.SetAttributeNS(element, L"m:val", kSchemeNames[index]);
        // The tint is the signed 16-bit number in bits 8-23: 0xFF9C there is written as -100, and
        // the reader's 0xFFFF mask restores the same bits.
        PresentSetDecimal(block, element, L"m:tint", static_cast<int16_t>(value >> 8));
        PresentSetDecimal(block, element, L"m:opacity", opacity);
        PresentSetDecimal(block, element, L"m:effectShapeID", id);
        return;
    }
    // RGB as it stands; other kinds as the RGB colour they draw.
    const uint64_t plain = PresentWithColorRecordID(value, 0) & ~(0xFull << 60);
    CKwzComPtr<IKWZXMLElement> element = PresentAppendElement(block, parent, L"m:srgbClr");
    // The conversion gets the value without its record id and top flag bits; opacity and id follow
    // as attributes of their own, taken from the full value.
    PresentSetDecimal(block, element, L"m:val", Present::Util::RawColorUtil::ToCOLORREF(plain, nullptr));
    PresentSetDecimal(block, element, L"m:opacity", opacity);
    PresentSetDecimal(block, element, L"m:effectShapeID", id);
}

// Opacity (missing: opaque) and colour-record id (missing: none) of a colour element.
uint64_t ReadOpacityAndID(IKWZXMLElement* element)
{
    int64_t opacity = 255;
    int64_t id = 0;
    // A missing attribute leaves the preset default untouched, which is how 255 and 0 survive
    // these calls.
    PresentGetDecimal(element, L"m:opacity", opacity);
    PresentGetDecimal(element, L"m:effectShapeID", id);
    return (static_cast<uint64_t>(opacity & 0xFF) << 48) | (static_cast<uint64_t>(id & 0xFFFF) << 32);
}

// The kinds are tried in a fixed order and the first one found wins, whatever their order in the
// document. The search goes to any depth, so parent should enclose a single colour. A null parent
// finds nothing and gives 0.
uint64_t ReadColorElement(IKWZXMLElement* parent)
{
    if (CKwzComPtr<IKWZXMLElement> scheme = PresentFindElement(parent, L"m:schemeClr", 0)) {
        uint64_t index = 0;
        if (const wchar_t* name = scheme->getAttribute(L"m:val")) {
            for (uint32_t i = 0; i < kSchemeCount; ++i) {
                // Names must match exactly, including case; a missing or unknown name keeps index
                // 0, which is dk1.
                if (std::wcscmp(name, kSchemeNames[i]) == 0)
                    index = i;
            }
        }
        int64_t tint = 0;
        PresentGetDecimal(scheme, L"m:tint", tint);
        return (uint64_t{PRESENT_COLOR_KIND_SCHEME} << 56) | ReadOpacityAndID(scheme) |
               (static_cast<uint64_t>(tint & 0xFFFF) << 8) | index;
    }
    if (CKwzComPtr<IKWZXMLElement> rgb = PresentFindElement(parent, L"m:srgbClr", 0)) {
        int64_t colorRef = 0;
        PresentGetDecimal(rgb, L"m:val", colorRef);
        // The attribute holds red in its lowest byte, while the packed value holds blue there, so
        // the channels are taken apart and put back in the other order. Opacity goes into bits
        // 24-31 as well as 48-55: m:val 255 with opacity 255 and no id becomes 0x00FF0000FFFF0000.
        const uint64_t red = static_cast<uint64_t>(colorRef) & 0xFF;
        const uint64_t green = (static_cast<uint64_t>(colorRef) >> 8) & 0xFF;
        const uint64_t blue = (static_cast<uint64_t>(colorRef) >> 16) & 0xFF;
        const uint64_t opacityAndID = ReadOpacityAndID(rgb);
        const uint64_t alpha = (opacityAndID >> 48) & 0xFF;
        return opacityAndID | alpha << 24 | red << 16 | green << 8 | blue;
    }
    if (PresentFindElement(parent, L"m:noneClr", 0))
        return PRESENT_COLOR_NONE;
    if (PresentFindElement(parent, L"m:autoClr", 0))
        return PRESENT_COLOR_AUTO;
    if (PresentFindElement(parent, L"m:dontcareClr", 0))
        return PRESENT_COLOR_DONTCARE;
    return 0;
}

}  // namespace

void PresentColorAddRef(uint64_t value)
{
    if (const uint32_t id = PresentColorRecordID(value); id != 0)
        GetPresentColorTbl()->_Inc(static_cast<int32_t>(id));
}

void PresentColorRelease(uint64_t value)
{
    if (const uint32_t id = PresentColorRecordID(value); id != 0)
        GetPresentColorTbl()->_Dec(static_cast<int32_t>(id));
}

void PresentCollectColorIds(IKwzShapeMapperCtx& collector, uint64_t value)
{
    if (const uint32_t id = PresentColorRecordID(value); id != 0)
        collector.AddID(PRESENT_TBL_COLOR, id);
}

void PresentSerializeColorTable(CKwzDataBlock& block, CPresentColorHolder& holder)
{
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    if (block.IsStoring()) {
        block._WriteQWord(ToStored(mapper, holder.Get()));
        return;
    }
    // Assign counts the loaded record and then gives back the one held before, so the holder may
    // be reused for several loads.
    holder.Assign(ToLive(mapper, block._ReadQWord()));
}

void PresentSerializeColorTable(CKwzDataBlock& block, uint64_t& value)
{
    if (block.IsStoring()) {
        block._WriteQWord(ToStored(PresentRecordMapper(block.GetShapeMapperCtx()), value));
        return;
    }
    // The temporary holder gives its reference back on return, so the field leaves here uncounted;
    // whoever keeps it in a table entry must take a reference of its own.
    CPresentColorHolder holder;
    PresentSerializeColorTable(block, holder);
    value = holder.Get();
}

void PresentSerializeColorRaw(CKwzArchive& archive, uint64_t& value)
{
    if (archive.IsStoring())
        archive._WriteQWord(value);
    else
        value = archive._ReadQWord();
}

void PresentSerializeColorXml(CKwzXMLBlock& block, CPresentColorHolder& holder, const wchar_t* name)
{
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    IKWZXMLElement* current = block._GetParentElement();
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> named;
        if (name)
            named = PresentAppendElement(block, current, name);
        WriteColorElement(block, name ? static_cast<IKWZXMLElement*>(named) : current, ToStored(mapper, holder.Get()));
        return;
    }
    CKwzComPtr<IKWZXMLElement> named;
    if (name) {
        named = PresentFindElement(current, name, 0);
        if (!named) {
            // Without the named child the holder is emptied rather than left with its former
            // colour, which also gives back its former reference.
            holder.Assign(0);
            return;
        }
    }
    holder.Assign(ToLive(mapper, ReadColorElement(name ? static_cast<IKWZXMLElement*>(named) : current)));
}

void PresentSerializeColorXml(CKwzXMLBlock& block, uint64_t& value, const wchar_t* name)
{
    CPresentColorHolder holder;
    // Only storing needs the field's value in the holder. When loading, the holder starts empty
    // and the field's old value is simply overwritten, since it owned no reference.
    if (block.IsStoring())
        holder.Assign(value);
    PresentSerializeColorXml(block, holder, name);
    value = holder.Get();
}
