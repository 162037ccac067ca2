/*
 * Holds the twelve colours of a scheme as raw 64-bit values and carries them to and from parameter
 * sets, binary records, XML elements, archives and the registry. Each of these paths walks the
 * colours in index order, so the index ties together the item id, the attribute name, the registry
 * name and the place in a record. Readers that look colours up by item or registry name leave a
 * missing one as it was. The shared table at the end stores schemes by id, with the default scheme
 * made along with it.
 */
#include "engine/styles/colors/CPlvThemeColor.h"

#include "foundation/CKwzComPtr.h"
#include "params/PlvHostIds.h"
#include "params/registry/XMLRegistry.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {

// The names of each colour, in index order: document attribute and registry value. The
// registry keeps values as elements, whose names cannot hold a space, so the followed
// hyperlink goes without one.
struct ColorNames {
    // The same string serves for writing and for reading, so a changed spelling would no longer
    // match the attributes of documents already written.
    const wchar_t* attribute;
    const wchar_t* registry;
};
constexpr ColorNames kNames[PLV_THEME_COLOR_COUNT] = {
    {L"m:dark1", L"Dark1"},     {L"m:ligth1", L"Light1"},       {L"m:dark2", L"Dark2"},
    {L"m:light2", L"Light2"},   {L"m:accent1", L"Accent1"},     {L"m:accent2", L"Accent2"},
    {L"m:accent3", L"Accent3"}, {L"m:accent4", L"Accent4"},     {L"m:accent5", L"Accent5"},
    {L"m:accent6", L"Accent6"}, {L"m:hyperlink", L"Hyperlink"}, {L"m:followeHyperlink", L"FollowedHyperlink"},
};

// RGB raw colours, opaque: 0xFF in bits 48-55 and in bits 24-31.
constexpr uint64_t Opaque(uint32_t rgb)
{
    // For 0xF4B700 the result is 0x00FF0000FFF4B700. Bits 24-31 are already all set, so a stray
    // top byte in rgb would change nothing.
    return 0x00FF0000FF000000ull | rgb;
}

}  // namespace

CPlvThemeColor::CPlvThemeColor(const CPlvThemeColor& other) : CKwzShapeRefCnt(), IPlvThemeColor()
{
    _Assign(other);
}

PRESULT CPlvThemeColor::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvThemeColor::_Init(int)
{
    _SetDefault();
    return true;
}

void CPlvThemeColor::_SetDefault()
{
    static constexpr uint32_t kDefault[PLV_THEME_COLOR_COUNT] = {
        0x000000, 0xFFFFFF, 0xBFBFBF, 0xEEECE1, 0xF4B700, 0xF67631,
        0xF2372D, 0xF6E45A, 0xB6D730, 0xFABF7B, 0x0000FF, 0x800080,
    };
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        m_colors[i].Assign(Opaque(kDefault[i]), false);
}

bool CPlvThemeColor::_Assign(const CPlvThemeColor& other)
{
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        m_colors[i] = other.m_colors[i];
    return true;
}

bool CPlvThemeColor::_IsEqual(const CPlvThemeColor& other) const
{
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i) {
        // The whole 64-bit values are compared, so two colours with the same RGB part but
        // different upper bits make the schemes unequal.
        if (_GetRawColor(i) != other._GetRawColor(i))
            return false;
    }
    return true;
}

bool CPlvThemeColor::GetProperties(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    if (wrapper.IsEmpty()) {
        wrapper = KwzCreateParameterSet(PLVSET_THEME_COLOR);
        if (wrapper.IsEmpty())
            return false;
    }
    _GetParameterSet(wrapper);
    return true;
}

bool CPlvThemeColor::_GetParameterSet(CKwzParameterSet& set) const
{
    if (set.IsEmpty())
        return false;
    // The item id is the first id plus the index: accent 1, index 4, goes to item 16389.
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        set.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST + i, KWZ_PARAM_UINT64, _GetRawColor(i));
    return true;
}

// True means only that the wrapper holds a set: one without a single colour item changes nothing
// and still answers true.
bool CPlvThemeColor::_SetParameterSet(const CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i) {
        const uint32_t id = PLV_THEMECOLOR_ITEM_FIRST + i;
        if (set.ItemExist(id))
            m_colors[i].Assign(set.GetUInt64(id), true);
    }
    return true;
}

bool CPlvThemeColor::_Serialize(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        block.BeginRecord(PLV_THEMECOLOR_RECORD);
        // No index is written beside a colour, so the order of m_colors is part of the stored form
        // and must stay the same for reading.
        for (CPlvRawColor& color : m_colors)
            color._Serialize(block);
        return block.EndRecord();
    }
    // A different record is refused before any colour is touched, so the scheme keeps its values.
    if (block.ReadRecord(PLV_THEMECOLOR_RECORD) != PLV_THEMECOLOR_RECORD)
        return false;
    for (CPlvRawColor& color : m_colors)
        color._Serialize(block);
    return block.EndRecord();
}

void CPlvThemeColor::_SerializePLVX(CKwzXMLBlock& block, uint32_t position)
{
    // The block's parent element is remembered because both directions replace it for a while: the
    // colours work on the scheme's own element. It is put back afterwards, so that the next scheme
    // written becomes a sibling and not a child of this one.
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:themecolor"));
        if (!element || parent == nullptr)
            return;
        block.SetAttribute(element, L"m:id", position);
        block._SetParentElement(element);
        for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
            m_colors[i]._SerializePLVX(block, kNames[i].attribute);
        block._SetParentElement(parent);
        parent->appendChild(element);
        return;
    }
    IKWZXMLNodeList* list = block._GetNodeList();
    // Positions count from 0, so one equal to the length is already past the end. The scheme then
    // keeps the colours it had.
    if (list == nullptr || position >= list->getLength())
        return;
    CKwzComPtr<IKWZXMLNode> node(list->item(static_cast<int32_t>(position)));
    // A node that is not an element gives null here and is left unread.
    auto* element = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node));
    if (element == nullptr)
        return;
    block._SetParentElement(element);
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        m_colors[i]._SerializePLVX(block, kNames[i].attribute);
    block._SetParentElement(parent);
}

bool CPlvThemeColor::_Serialize2(CKwzArchive& archive)
{
    // The colours follow each other without a record header or a count from this method, so reader
    // and writer must agree on twelve colours in this order.
    for (CPlvRawColor& color : m_colors)
        color._Serialize2(archive);
    return true;
}

bool CPlvThemeColor::_WriteRegistry(CommonMain::XMLRegistry& key) const
{
    bool written = true;
    // SetULong stands before the && so that it still runs after an earlier failure: one value that
    // cannot be written does not stop the rest.
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        written = key.SetULong(kNames[i].registry, _GetRawColor(i)) && written;
    return written;
}

bool CPlvThemeColor::_ReadRegistry(const CommonMain::XMLRegistry& key)
{
    bool all = true;
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i) {
        unsigned long value = 0;
        // Each colour found is taken at once. With ten of the twelve present, ten are replaced,
        // two keep their values and the answer is false, so false does not mean that the scheme is
        // unchanged.
        if (key.QueryULong(kNames[i].registry, value))
            m_colors[i].Assign(value, true);
        else
            all = false;
    }
    return all;
}

CKwzShapeTbl<CPlvThemeColor>* GetPlvThemeColorTbl()
{
    // Made on first use, so static initialisers elsewhere may reach it safely; the
    // default scheme takes id 0 as the table is made. Its type is the id mapper's kind
    // of theme colours.
    static CKwzShapeTbl<CPlvThemeColor>* table = [] {
        static CKwzShapeTbl<CPlvThemeColor> made(1);
        // This runs inside the initialiser of the outer static, so no caller gets the table before
        // it is done, and later calls skip it. Code reached from here must not call
        // GetPlvThemeColorTbl, since entering the initialiser of a static again is undefined.
        made._Init();
        return &made;
    }();
    return table;
}

// The argument is not read; its type alone selects the overload, so a null pointer will do.
CKwzShapeTbl<CPlvThemeColor>* KwzShapeTblOf(const CPlvThemeColor*)
{
    return GetPlvThemeColorTbl();
}
