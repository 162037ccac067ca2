/*
 * Fills, copies, compares and hashes a colour record and moves it to and from parameter sets,
 * binary archives and XML, so that a shared table can keep it. The record's state is the single
 * struct m_fields, and static tables describe its layout: kExchange drives parameter sets, kProps
 * drives comparison and hashing, and kModNames drives XML. A new field therefore has to be entered
 * in the tables as well as in the serializers. The accessor at the end creates the colour table on
 * first use and initialises it once.
 */
#include "drawing/records/CPresentColor.h"

#include <array>
#include <cstddef>

#include "drawing/records/PresentRecordIO.h"
#include "drawing/records/PresentRecordProps.h"
#include "drawing/records/PresentRecordTables.h"
#include "foundation/KwzStrUtil.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {

// Short names for the columns that a kExchange row leaves without a value.
constexpr int64_t N = KWZ_PF_NONE;
constexpr uint8_t NB = KWZ_PF_NOBIT;
constexpr uint64_t kMods = offsetof(PRESENTCOLORFIELDS, mods);

// Row for modulation k. Item id and byte offset advance together because mods is an array of
// int16_t: Mod(3) gives id 0x7004 and an offset 6 bytes past the start of mods.
constexpr KWZPARAMFIELD Mod(uint32_t k)
{
    return {0x7001 + k, N, kMods + 2 * k, N, KWZ_PF_UINT16, NB, NB, nullptr, nullptr};
}

// Mod(0) to Mod(15) take ids 0x7001 to 0x7010, so complement carries on at 0x7011. The KWZ_PF_END
// row closes the list and must stay last.
const KWZPARAMFIELD kExchange[] = {
    {0x7000, N, offsetof(PRESENTCOLORFIELDS, type), N, KWZ_PF_UINT8, NB, NB, nullptr, nullptr},
    Mod(0),
    Mod(1),
    Mod(2),
    Mod(3),
    Mod(4),
    Mod(5),
    Mod(6),
    Mod(7),
    Mod(8),
    Mod(9),
    Mod(10),
    Mod(11),
    Mod(12),
    Mod(13),
    Mod(14),
    Mod(15),
    {0x7011, N, offsetof(PRESENTCOLORFIELDS, complement), N, KWZ_PF_UINT8, NB, NB, nullptr, nullptr},
    {0x7012, N, offsetof(PRESENTCOLORFIELDS, gray), N, KWZ_PF_UINT8, NB, NB, nullptr, nullptr},
    {0x7013, N, offsetof(PRESENTCOLORFIELDS, inverse), N, KWZ_PF_UINT8, NB, NB, nullptr, nullptr},
    {0, N, 0, N, KWZ_PF_END, NB, NB, nullptr, nullptr},
};

// Indexed by PresentColorMod. Writing and reading both pick the name by position, so the order
// here must follow the enum.
constexpr const wchar_t* kModNames[kColorModCount] = {
    L"m:alphaMod",     L"m:alphaOffset",     L"m:redMod", L"m:redOffset", L"m:greenMod",      L"m:greenOffset",
    L"m:blueMod",      L"m:blueOffset",      L"m:hueMod", L"m:Offset",    L"m:saturationMod", L"m:saturationOffset",
    L"m:luminanceMod", L"m:luminanceOffset", L"m:shade",  L"m:tint"};

// The entry with a null name ends the list.
const tagENUMLIST kColorTypes[] = {{0, L"None"}, {1, L"Custom"}, {0, nullptr}};

// Every field, for equality and hashing.
constexpr std::array<PRESENTPROP, 4 + kColorModCount> kProps = [] {
    // Naming the fields one by one keeps the struct's padding bytes out of equality and hash.
    std::array<PRESENTPROP, 4 + kColorModCount> props{};
    props[0] = {offsetof(PRESENTCOLORFIELDS, type), 1, 0};
    for (uint32_t k = 0; k < kColorModCount; ++k)
        props[1 + k] = {static_cast<uint16_t>(kMods + 2 * k), 2, 0};
    // The modulations fill rows 1 to 16, which leaves 17, 18 and 19 of the 20 rows for the three
    // flags.
    props[1 + kColorModCount] = {offsetof(PRESENTCOLORFIELDS, complement), 1, 0};
    props[2 + kColorModCount] = {offsetof(PRESENTCOLORFIELDS, gray), 1, 0};
    props[3 + kColorModCount] = {offsetof(PRESENTCOLORFIELDS, inverse), 1, 0};
    return props;
}();

// A missing attribute counts as false, and so does any text other than "true" in whatever letter
// case, "1" included.
bool IsTrue(IKWZXMLElement* element, const wchar_t* name)
{
    const wchar_t* text = element->getAttribute(name);
    return text && _IntWcsicmp(text, L"true") == 0;
}

}  // namespace

bool CPresentColor::GetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    // The last argument gives the direction: true moves the fields into the set, while
    // _SetParameterSet passes false to read them back through the same table.
    return KwzParamExchange(held, &m_fields, kExchange, true);
}

bool CPresentColor::_SetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    return KwzParamExchange(held, &m_fields, kExchange, false);
}

bool CPresentColor::_Init(int kind)
{
    m_fields = PRESENTCOLORFIELDS{};
    if (kind != 0) {
        for (uint32_t k = 0; k < kColorModCount; ++k) {
            // Below kShade the even slots are modulations and the odd ones offsets, so modulations
            // start at 1000 (100.0%) and offsets stay 0. The second test is needed for kTint,
            // whose index 15 is odd but which also starts at 1000.
            if (k % 2 == 0 || k >= kShade)
                m_fields.mods[k] = 1000;
        }
    }
    return true;
}

bool CPresentColor::_Assign(const CPresentColor& other)
{
    m_fields = other.m_fields;
    return true;
}

bool CPresentColor::_IsEqual(const CPresentColor& other) const
{
    return PresentPropsEqual(&m_fields, &other.m_fields, kProps);
}

// Walks the same kProps as _IsEqual, so equal records hash alike. A field added to one but not the
// other would break that.
uint64_t CPresentColor::_Hash() const
{
    return PresentPropsHash(&m_fields, kProps);
}

void CPresentColor::_SerializeFields(CKwzArchive& archive)
{
    // Both branches must keep the same field order, because values are matched by position alone.
    if (archive.IsStoring()) {
        archive << m_fields.type;
        for (int16_t mod : m_fields.mods)
            archive << mod;
        archive << m_fields.complement << m_fields.gray << m_fields.inverse;
    } else {
        archive >> m_fields.type;
        for (int16_t& mod : m_fields.mods)
            archive >> mod;
        archive >> m_fields.complement >> m_fields.gray >> m_fields.inverse;
    }
}

bool CPresentColor::_Serialize(CKwzDataBlock& block)
{
    if (!PresentBeginRecord(block, PRESENT_TAG_COLOR))
        return false;
    _SerializeFields(block);
    return PresentEndRecord(block);
}

void CPresentColor::_SerializePLVX(CKwzXMLBlock& block, uint32_t index)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = PresentAppendElement(block, parent, L"m:presentColor");
        block.SetAttribute(element, L"m:id", static_cast<int32_t>(index));
        block.SetAttribute(element, L"m:type", kColorTypes, m_fields.type);
        for (uint32_t k = 0; k < kColorModCount; ++k)
            PresentSetTenths(block, element, kModNames[k], m_fields.mods[k], L"%");
        block.SetAttribute(element, L"m:complement", m_fields.complement != 0);
        block.SetAttribute(element, L"m:gray", m_fields.gray != 0);
        block.SetAttribute(element, L"m:inverse", m_fields.inverse != 0);
        return;
    }
    CKwzComPtr<IKWZXMLElement> element = PresentFindRecordElement(block, L"m:presentColor", index);
    if (!element)
        return;
    const uint32_t type = CKwzXMLBlock::_GetEnumListItemId(kColorTypes, element->getAttribute(L"m:type"));
    // A type name that is not in kColorTypes falls back to 0, None.
    m_fields.type = type == KWZ_ENUMLIST_NO_ID ? 0 : static_cast<uint8_t>(type);
    for (uint32_t k = 0; k < kColorModCount; ++k)
        PresentGetTenths(element, kModNames[k], m_fields.mods[k]);
    // The flags are overwritten on each read, so an absent attribute clears its flag.
    m_fields.complement = IsTrue(element, L"m:complement");
    m_fields.gray = IsTrue(element, L"m:gray");
    m_fields.inverse = IsTrue(element, L"m:inverse");
}

CKwzShapeTbl<CPresentColor>* GetPresentColorTbl()
{
    static CKwzShapeTbl<CPresentColor> table(PRESENT_TBL_COLOR, PRESENT_TBL_MAX_ID, KwzShapeRecordEnd::Drop);
    // A second static makes _Init run once, during the first call and after the table is
    // constructed; later calls skip it.
    static const bool seeded = table._Init();
    (void)seeded;
    return &table;
}

// The parameter is unnamed and only its type counts: it selects this overload, so a null pointer
// will do.
CKwzShapeTbl<CPresentColor>* KwzShapeTblOf(const CPresentColor*)
{
    return GetPresentColorTbl();
}
