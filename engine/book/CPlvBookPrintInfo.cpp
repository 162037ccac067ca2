/*
 * Holds a book's print settings and exchanges them with parameter set 543. Numbers and texts are
 * copied item by item, while the header and footer shapes are ids into a shared, counted table and
 * are changed here through _SetCharShapeID, which keeps the counts right. For files, _EnumShapeIDs
 * names the ids in use before a write, and _RemapCharShapeIDs turns the file ids into table ids
 * after a read.
 */
#include "engine/book/CPlvBookPrintInfo.h"

#include "engine/book/CPlvBook.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Items of set 543.
constexpr uint32_t kItemMethod = 0x4001;
constexpr uint32_t kItemWidth = 0x4002;
constexpr uint32_t kItemHeight = 0x4003;
constexpr uint32_t kItemOrientation = 0x4004;
// Four items in a row, 0x4005 to 0x4008, reached as this base plus the index into m_margins.
constexpr uint32_t kItemMargins = 0x4005;  // left, right, top, bottom
constexpr uint32_t kItemPagesAcross = 0x4009;
constexpr uint32_t kItemPagesDown = 0x400A;
constexpr uint32_t kItemZoom = 0x400B;
constexpr uint32_t kItemPrintHeader = 0x400E;
constexpr uint32_t kItemPrintFooter = 0x400F;
constexpr uint32_t kItemHeaderAlign = 0x4010;
constexpr uint32_t kItemFooterAlign = 0x4011;
constexpr uint32_t kItemHeaderShape = 0x4012;
constexpr uint32_t kItemFooterShape = 0x4013;
constexpr uint32_t kItemHeaderText = 0x4014;
constexpr uint32_t kItemFooterText = 0x4015;
constexpr uint32_t kItemFurther = 0x4017;  // three values

// Item type codes.
constexpr uint16_t kU8 = 6;
constexpr uint16_t kU16 = 7;
constexpr uint16_t kI32 = 4;
constexpr uint16_t kU32 = 9;

// The defaults: an A4 portrait page with half-inch margins, one page, full zoom.
constexpr int32_t kDefaultWidth = 59529;
// Half an inch is 3600 units, so an inch is 7200: 59529 / 7200 is 8.268 inches or 210 mm, and
// 84188 / 7200 is 11.693 inches or 297 mm.
constexpr int32_t kDefaultHeight = 84188;
constexpr int32_t kDefaultMargin = 3600;
constexpr uint32_t kDefaultZoom = 10000;

// The shared character-shape table.
CKwzShapeTbl<CPlvCharShape>* CharShapes()
{
    return KwzShapeTblOf(static_cast<const CPlvCharShape*>(nullptr));
}

}  // namespace

CPlvBookPrintInfo::CPlvBookPrintInfo()
{
    Clear();
}

CPlvBookPrintInfo::~CPlvBookPrintInfo()
{
    _SetCharShapeID(true, PLVPRINT_NO_SHAPE);
    _SetCharShapeID(false, PLVPRINT_NO_SHAPE);
}

PRESULT CPlvBookPrintInfo::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

void CPlvBookPrintInfo::Clear()
{
    m_method = PLVPRINT_NORMAL;
    m_height = kDefaultHeight;
    m_width = kDefaultWidth;
    for (int32_t& margin : m_margins)
        margin = kDefaultMargin;
    m_orientation = 1;
    m_pagesAcross = 1;
    m_pagesDown = 1;
    m_zoom = kDefaultZoom;
    m_printHeader = 0;
    m_printFooter = 0;
    m_headerAlign = 1;
    m_footerAlign = 1;
    // Goes through the method instead of a plain assignment, so that shapes held before the reset
    // give back their counts.
    _SetCharShapeID(true, PLVPRINT_NO_SHAPE);
    _SetCharShapeID(false, PLVPRINT_NO_SHAPE);
    m_headerText.Empty();
    m_footerText.Empty();
    m_headerFileID = -1;
    m_footerFileID = -1;
    for (int32_t& value : m_further)
        value = 0;
}

// ---- Character shapes --------------------------------------------------------------------------

void CPlvBookPrintInfo::_SetCharShapeID(bool header, uint32_t id)
{
    uint32_t& held = header ? m_headerShape : m_footerShape;
    CKwzShapeTbl<CPlvCharShape>* table = CharShapes();
    // The new id is counted before the old one is let go. When both are the same entry with a
    // count of 1, it goes 1, 2, 1 and does not touch 0 in between.
    if (id != PLVPRINT_NO_SHAPE)
        table->_Inc(static_cast<int32_t>(id));
    if (held != PLVPRINT_NO_SHAPE)
        table->_Dec(static_cast<int32_t>(held));
    held = id;
}

const CPlvCharShape* CPlvBookPrintInfo::_GetCharShape(bool header) const
{
    const uint32_t id = _GetCharShapeID(header);
    return id != PLVPRINT_NO_SHAPE ? CharShapes()->_Get(static_cast<int32_t>(id)) : nullptr;
}

bool CPlvBookPrintInfo::_SetCharShape(bool header, const CPlvCharShape& shape)
{
    const int32_t id = CharShapes()->_New(shape);
    // A negative id means the table took no entry; the shape held so far stays.
    if (id < 0)
        return false;
    _SetCharShapeID(header, static_cast<uint32_t>(id));
    // Gives back the count that came with _New, since _SetCharShapeID has just added the one this
    // object keeps.
    CharShapes()->_Dec(id);
    return true;
}

void CPlvBookPrintInfo::_RemapCharShapeIDs(IKwzShapeMapperCtx* mapper)
{
    // A file id of -1 means none was read, and the shape held is then left as it is.
    if (m_headerFileID != -1)
        _SetCharShapeID(true, KwzFromFileID(mapper, KWZ_IDMAP_CHARSHAPE, static_cast<uint32_t>(m_headerFileID)));
    if (m_footerFileID != -1)
        _SetCharShapeID(false, KwzFromFileID(mapper, KWZ_IDMAP_CHARSHAPE, static_cast<uint32_t>(m_footerFileID)));
}

void CPlvBookPrintInfo::_EnumShapeIDs(IKwzShapeMapperCtx* mapper) const
{
    if (mapper == nullptr)
        return;
    for (const uint32_t id : {m_headerShape, m_footerShape})
        if (id != PLVPRINT_NO_SHAPE)
            mapper->AddID(KWZ_IDMAP_CHARSHAPE, id);
}

// ---- Parameter set 543 ---------------------------------------------------------------------------

namespace {

// A nested set 515 describing the shape, under the item; nothing without a shape.
bool PutShape(CKwzParameterSet& set, uint32_t item, const CPlvCharShape* shape)
{
    // A missing shape counts as success, so GetParameterSet does not fail for a header or footer
    // without one.
    if (shape == nullptr)
        return true;
    CKwzParameterSet nested;
    const CPlvCharShapeCtx ctx(*shape);
    return set.CreateItemSet(item, PLVSET_CHAR_SHAPE, nested) && ctx._GetParameterSet(nested);
}

}  // namespace

bool CPlvBookPrintInfo::GetParameterSet(IKwzParameterSet* target)
{
    if (target == nullptr)
        return false;
    CKwzParameterSet set(target, true);
    // A set of another type is emptied and retyped, so no foreign items stay among those written;
    // one already of type 543 is written over in place.
    if (set.GetSetID() != PLVSET_PRINT_INFO)
        set.RemoveAll(PLVSET_PRINT_INFO);
    // The chain stops at the first item the set refuses and the loops below test ok too, so a
    // false result can leave the set partly filled.
    bool ok = set.SetUInt(kItemMethod, kU8, m_method) && set.SetInt(kItemWidth, kI32, m_width) &&
              set.SetInt(kItemHeight, kI32, m_height) && set.SetUInt(kItemOrientation, kU16, m_orientation) &&
              set.SetUInt(kItemPagesAcross, kU8, m_pagesAcross) && set.SetUInt(kItemPagesDown, kU8, m_pagesDown) &&
              set.SetUInt(kItemZoom, kU32, m_zoom) && set.SetInt(kItemPrintHeader, kI32, m_printHeader) &&
              set.SetInt(kItemPrintFooter, kI32, m_printFooter) && set.SetInt(kItemHeaderAlign, kI32, m_headerAlign) &&
              set.SetInt(kItemFooterAlign, kI32, m_footerAlign) && set.SetString(kItemHeaderText, m_headerText) &&
              set.SetString(kItemFooterText, m_footerText);
    for (uint32_t i = 0; i < 4 && ok; ++i)
        ok = set.SetInt(kItemMargins + i, kI32, m_margins[i]);
    for (uint32_t i = 0; i < 3 && ok; ++i)
        ok = set.SetInt(kItemFurther + i, kI32, m_further[i]);
    return ok && PutShape(set, kItemHeaderShape, _GetCharShape(true)) &&
           PutShape(set, kItemFooterShape, _GetCharShape(false));
}

namespace {

template <class Field>
void TakeNumber(const CKwzParameterSet& set, uint32_t item, Field& field)
{
    // A missing item leaves the field alone, so a set may carry just the settings to change. The
    // value is cast to the field's type with no range check: 257 for an 8-bit field is stored as
    // 1.
    if (set.ItemExist(item))
        field = static_cast<Field>(set.GetInt(item));
}

}  // namespace

void CPlvBookPrintInfo::_TakeShape(const CKwzParameterSet& set, uint32_t item, bool header)
{
    if (!set.ItemExist(item))
        return;
    CKwzParameterSet nested;
    // An item that is present but holds no nested set takes the shape away, unlike a missing item,
    // which keeps it.
    if (!set.GetItemSet(item, nested)) {
        _SetCharShapeID(header, PLVPRINT_NO_SHAPE);
        return;
    }
    const CPlvCharShape* base = _GetCharShape(header);
    // With no shape held, entry 0 of the table is the base the nested set is applied to; without
    // that entry too, nothing changes.
    if (base == nullptr)
        base = CharShapes()->_Get(0);
    if (base == nullptr)
        return;
    // Works on a copy because table entries are shared by id: _SetCharShape finds or adds an entry
    // for the result, and other users of the old entry keep theirs.
    CPlvCharShape shape(*base);
    CPlvCharShapeCtx ctx;
    if (ctx._SetParameterSet(nested)) {
        ctx._ApplyTo(shape);
        _SetCharShape(header, shape);
    }
}

bool CPlvBookPrintInfo::SetParameterSet(IKwzParameterSet* source)
{
    if (source == nullptr)
        return false;
    const CKwzParameterSet set(source, true);
    // Tested before the first field is taken, so a refused set changes nothing.
    if (set.GetSetID() != PLVSET_PRINT_INFO)
        return false;
    TakeNumber(set, kItemMethod, m_method);
    TakeNumber(set, kItemWidth, m_width);
    TakeNumber(set, kItemHeight, m_height);
    TakeNumber(set, kItemOrientation, m_orientation);
    for (uint32_t i = 0; i < 4; ++i)
        TakeNumber(set, kItemMargins + i, m_margins[i]);
    TakeNumber(set, kItemPagesAcross, m_pagesAcross);
    TakeNumber(set, kItemPagesDown, m_pagesDown);
    TakeNumber(set, kItemZoom, m_zoom);
    TakeNumber(set, kItemPrintHeader, m_printHeader);
    TakeNumber(set, kItemPrintFooter, m_printFooter);
    TakeNumber(set, kItemHeaderAlign, m_headerAlign);
    TakeNumber(set, kItemFooterAlign, m_footerAlign);
    for (uint32_t i = 0; i < 3; ++i)
        TakeNumber(set, kItemFurther + i, m_further[i]);
    if (set.ItemExist(kItemHeaderText))
        m_headerText = set.GetString(kItemHeaderText);
    if (set.ItemExist(kItemFooterText))
        m_footerText = set.GetString(kItemFooterText);
    _TakeShape(set, kItemHeaderShape, true);
    _TakeShape(set, kItemFooterShape, false);
    // The owner is null until _SetOwner is called. The book is marked even when the set held none
    // of the items.
    if (m_owner != nullptr)
        m_owner->_MarkChanged();
    return true;
}
