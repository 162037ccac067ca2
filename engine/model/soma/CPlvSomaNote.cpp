/*
 * Keeps a topic's note: a small item with its own text list, a temporary flag, a number and the
 * text size of the last format. A new note binds its list first, then takes the small item's
 * defaults, the map master's text style and the creation set, in that order, so that later steps
 * override earlier ones. Both stored forms let the base class go first and then the list, and end
 * a load with at least one paragraph in place. For display, the parent topic supplies the width
 * and offset, and the formatted list gives back the text's size and position. Without a parent
 * topic the layout methods do nothing but give a fallback answer.
 */
#include "engine/model/soma/CPlvSomaNote.h"

#include <cstddef>
#include <new>

#include "drawing/DiagramRecords.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaTextBox.h"
#include "engine/model/soma/PlvItemText.h"
#include "engine/styles/IPlvMapMasterManager.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzCharClass.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
// Last-error code of a failed allocation.
constexpr uint32_t kErrorMemory = 2;
// The item id of a note: its kind number.
constexpr uint32_t kNoteInstID = 10;
// The sign a note shows: the built-in note sign.
constexpr _GUID kNoteSign{5, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// KwzParamExchange walks this table in both directions, for _SetProperty and for _GetProperty, so
// one row serves reading and writing. The KWZ_PF_END row closes the table and has to stay last.
const KWZPARAMFIELD kNoteTable[] = {
    {PLVSOMANOTE_ITEM_TEMPORARY, 0, offsetof(PLVSOMANOTEPROPS, m_nTemporary), 1, KWZ_PF_INT32, KWZ_PF_NOBIT,
     KWZ_PF_NOBIT, nullptr, nullptr},
    {0, 0, 0, 0, KWZ_PF_END, 0, 0, nullptr, nullptr},
};

CPlvCtrl* MakeNote(const PLVCTRLINFO*)
{
    // Allocation does not throw: a failure comes back as null and the caller has to test for it.
    // The pointer becomes a CPlvCtrl by way of CPlvSomaComponent, the same path _Clone takes back
    // down.
    CPlvSomaNote* note = new (std::nothrow) CPlvSomaNote;
    return note != nullptr ? static_cast<CPlvSomaComponent*>(note) : nullptr;
}

// The map master manager of the sheet a topic's map belongs to.
IPlvMapMasterManager* MastersOf(IPlvSheetMap* sheet)
{
    return sheet != nullptr ? sheet->_GetMapMasterManager() : nullptr;
}
}  // namespace

const PLVCTRLINFO* CPlvSomaNote::_ClassInfo()
{
    // Built on the first call and kept for the life of the program, so the returned address stays
    // the same for each caller.
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_NOTE, MakeNote);
    return &info;
}

CPlvSomaNote::CPlvSomaNote() : CPlvSomaKind(kNoteSign)
{
    _SetItemID(kNoteInstID);
}

CPlvSomaNote::~CPlvSomaNote()
{
    // Covers a note destroyed without _ReleaseCtrl. After _ReleaseCtrl, as on the failure path of
    // _Clone, this is a second release, so _ReleaseList has to accept a list that is already
    // released.
    m_list._ReleaseList(nullptr);
}

// ---- Life cycle ---------------------------------------------------------------------------------

bool CPlvSomaNote::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    // The list comes first because _ApplyNoteTextShape, reached through _InitFromDefaults, needs a
    // head paragraph to style.
    if (!m_list._Init(ctx, this))
        return false;
    // A list that already has a GUID keeps it; an all-zero one is replaced by a new one.
    if (PlvIsEqualGUID(m_list._GetListUUID(), _GUID{}))
        m_list._SetListUUID(PlvCreateGUID());
    return _InitFromDefaults(ctx, set);
}

bool CPlvSomaNote::_Reinit(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    // Unlike _InitCtrl, this creates no GUID and leaves the paragraphs in place, so the default
    // steps that follow restyle the existing text.
    m_list._InitWithoutPara(ctx, this);
    return _InitFromDefaults(ctx, set);
}

bool CPlvSomaNote::_InitFromDefaults(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    // The base is started without the creation set. The set is applied at the very end through
    // _SetProperty, so its values win over both the defaults and the master's style.
    if (!CPlvSomaMini::_InitCtrl(ctx, nullptr))
        return false;
    CPlvSomaMini::_SetDefault(ctx, set);
    _ApplyNoteTextShape(ctx);
    if (set == nullptr)
        return true;
    CKwzParameterSet wrapper(set, true);
    return _SetProperty(wrapper);
}

void CPlvSomaNote::_ApplyNoteTextShape(CPlvRootNerveCtx* ctx)
{
    // A missing context, sheet or master manager ends in a null here, and the paragraphs then keep
    // the shapes they have.
    IPlvMapMasterManager* masters = MastersOf(ctx != nullptr ? ctx->_GetSheet() : nullptr);
    uint32_t charShape = 0;
    uint32_t paraShape = 0;
    CKwzPara* head = m_list._GetHeadPara();
    if (masters == nullptr || head == nullptr || !masters->_GetNoteTextShape(&charShape, &paraShape))
        return;
    CKwzPara* para = head;
    // The paragraphs form a ring, so the walk ends when it is back at the head rather than at a
    // null. Testing at the bottom lets a list of one paragraph be styled too.
    do {
        para->_SetCharShapeID(0, para->_GetCharCount(), charShape, true, true);
        static_cast<CPlvPara*>(para)->_SetParaShapeID(paraShape);
        para = para->_GetNext();
    } while (para != head);
}

void CPlvSomaNote::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    m_list._ReleaseList(ctx);
    CPlvSomaMini::_ReleaseCtrl(ctx);
}

CPlvCtrl* CPlvSomaNote::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSomaMini::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    // The cast is unchecked: it relies on the base clone having created an object of this same
    // class. Just the list is copied here, not m_props, the note number or the text size.
    auto* copy = static_cast<CPlvSomaNote*>(static_cast<CPlvSomaComponent*>(ctrl));
    if (!copy->m_list._CopyFrom(ctx, &m_list, copy)) {
        // The half-made copy is released with the context before it is deleted, since the
        // destructor has no context to hand to the list.
        copy->_ReleaseCtrl(ctx);
        delete copy;
        return nullptr;
    }
    return copy;
}

void CPlvSomaNote::_Reset(CPlvRootNerveCtx* ctx)
{
    PlvEmptyToHead(ctx, m_list);
    CPlvSomaMini::_Reset(ctx);
}

// ---- Properties and stored forms ------------------------------------------------------------------

bool CPlvSomaNote::_SetProperty(CKwzParameterSet& set)
{
    CKwzParameterSet listSet;
    // A set without the nested list set skips this step. A nested set that the list refuses stops
    // the method before the flag and the base properties are touched.
    if (set.GetItemSet(PLVSET_TEXT_LIST, listSet) && !m_list._SetProperty(listSet))
        return false;
    KwzParamExchange(set, &m_props, kNoteTable, false);
    return CPlvSomaMini::_SetProperty(set);
}

bool CPlvSomaNote::_GetProperty(CKwzParameterSet& set)
{
    CKwzParameterSet listSet;
    // If the nested set cannot be created, the list's properties are left out and the remaining
    // ones are still written.
    if (set.CreateItemSet(PLVSET_TEXT_LIST, PLVSET_TEXT_LIST, listSet) && !m_list._GetProperty(&listSet))
        return false;
    KwzParamExchange(set, &m_props, kNoteTable, true);
    return CPlvSomaMini::_GetProperty(set);
}

CPlvList* CPlvSomaNote::_GetSubList(int index)
{
    return index == 0 ? &m_list : CPlvSomaMini::_GetSubList(index);
}

void CPlvSomaNote::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSomaMini::_Archive(block, header);
    // A header pass ends with the base's part; the list belongs to the full pass.
    if (header)
        return;
    if (block.IsStoring()) {
        if (!IsTemporary())
            _CountSaved(block);
    } else {
        // When loading, the defaults are set after the base has read its records and before the
        // list reads its own. _XMLArchive keeps the same order.
        CPlvSomaMini::_SetDefault(nullptr, nullptr);
    }
    // The level has to be lowered again after the list, or records that follow the note would be
    // placed one level too deep.
    block.IncLevel();
    m_list._Archive(block, this);
    block.DecLevel();
    // Other methods look for a head paragraph, so a list loaded without one is initialised here,
    // though no GUID is made for it as _InitCtrl does.
    if (!block.IsStoring() && m_list._GetHeadPara() == nullptr)
        m_list._Init(nullptr, this);
}

void CPlvSomaNote::_XMLArchive(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        if (parent == nullptr)
            return;
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:note"));
        if (!element) {
            KwzRaiseError(kErrorMemory);
            return;
        }
        // The base and the list find their place through the block's parent element, so it points
        // at "m:note" while they write and is put back before the element is appended.
        block._SetParentElement(element);
        CPlvSomaMini::_XMLArchive(block);
        m_list._SerializePLVX(block, this);
        block._SetParentElement(parent);
        parent->appendChild(element);
        if (!IsTemporary())
            _CountSaved(block);
        return;
    }
    // With no parent or no "m:note" child the element stays null; nothing is read and the fallback
    // at the end supplies the paragraph.
    CKwzComPtr<IKWZXMLElement> element(parent != nullptr ? CKwzXMLBlock::_FindChildElement(parent, L"m:note")
                                                         : nullptr);
    if (element) {
        block._SetParentElement(element);
        CPlvSomaMini::_XMLArchive(block);
        CPlvSomaMini::_SetDefault(nullptr, nullptr);
        m_list._SerializePLVX(block, this);
        block._SetParentElement(parent);
    }
    // A note read without its text has the one empty paragraph a new note has.
    if (m_list._GetHeadPara() == nullptr)
        m_list._Init(nullptr, this);
}

// ---- Numbering, placement and layout ------------------------------------------------------------

bool CPlvSomaNote::_ValidateID(PLVCTRLLINKINFO* info)
{
    // The base's answer is returned unchanged; numbering does not affect it. With the counter at
    // 7, a committed note takes 7 and leaves 8, while a draft leaves 7 for the next note.
    const bool answer = CPlvSomaMini::_ValidateID(info);
    // A draft is not numbered: the notes around it keep their numbers.
    if (info != nullptr && !IsTemporary())
        m_nNoteID = info->m_nNoteCounter++;
    return answer;
}

CPlvList* CPlvSomaNote::_CalcPlacement(CPlvList* list, int view, IPlvMarkerCore* marker, int* level, int64_t* dx,
                                       int64_t* dy)
{
    CPlvList* answer = CPlvSomaMini::_CalcPlacement(list, view, marker, level, dx, dy);
    // Either pointer may be null when the caller wants one axis. Margin 0 shifts x and margin 2
    // shifts y.
    if (dx != nullptr)
        *dx += m_list._GetMargin(0);
    if (dy != nullptr)
        *dy += m_list._GetMargin(2);
    return answer;
}

CPlvNerve* CPlvSomaNote::_CalcPlacementAt(CPlvNerve* nerve, IPlvMarkerCore* marker, int64_t* dx, int64_t* dy)
{
    CPlvNerve* answer = CPlvSomaMini::_CalcPlacementAt(nerve, marker, dx, dy);
    // _OnPlacementChanged adds to what the base has put in dx and dy, or sets both to 0 when the
    // text is not shown, which discards the base's values as well.
    if (dx != nullptr || dy != nullptr)
        _OnPlacementChanged(0, dx, dy);
    return answer;
}

int32_t CPlvSomaNote::_HalfLine(CPlvNeuron* topic)
{
    // Integer division drops the odd unit: a line width of 5 gives 2.
    return topic->_GetPresentLineWidth(0) / 2;
}

void CPlvSomaNote::_OnPlacementChanged(int, int64_t* dx, int64_t* dy)
{
    if (dx == nullptr && dy == nullptr)
        return;
    CPlvNeuron* topic = _GetParentNeuron();
    int32_t x = 0;
    int32_t y = 0;
    // The tests run left to right, so the topic is known to exist before it is asked, and x and y
    // are used just when _GetNoteOffset succeeds.
    if (topic == nullptr || !topic->_GetNoteUnrollWithEngineState() || !topic->_GetNoteOffset(&x, &y, this)) {
        if (dx != nullptr)
            *dx = 0;
        if (dy != nullptr)
            *dy = 0;
        return;
    }
    // Widening x first makes the whole sum 64-bit. With dx 100, x 40, line width 10 and left
    // margin 20, dx becomes 100 + 40 + 5 + 20 = 165.
    if (dx != nullptr)
        *dx += int64_t{x} + _HalfLine(topic) + m_list._GetMargin(0);
    if (dy != nullptr)
        *dy += int64_t{y} + m_list._GetMargin(2);
}

int64_t CPlvSomaNote::_FormatForTopic(CPlvNeuron* topic, const CKwzSize& size)
{
    // With cx 5000, inside margins 600 and indent 200, the list is formatted at 5400. The paper
    // height passed is 0; callers read the resulting height from the list.
    const int64_t width = size.cx + topic->_CalcHorzInsideMargin() - _GetTextIndentX();
    const CKwzSize paper(width, 0);
    m_list._Formatting(_GetHasInvalidSize(), &paper);
    return width;
}

bool CPlvSomaNote::_FormatText(int32_t, CKwzSize* size, bool keepSize)
{
    CPlvNeuron* topic = _GetParentNeuron();
    if (topic == nullptr)
        return keepSize;
    _FormatForTopic(topic, *size);
    // Reverses the sum in _FormatForTopic, turning the list's width back into the topic's measure:
    // 5400 + 200 - 600 = 5000.
    m_nTextWidth = int64_t{m_list._GetTextXS()} + _GetTextIndentX() - topic->_CalcHorzInsideMargin();
    m_nTextHeight = m_list._GetTextYS();
    *size = CKwzSize(m_nTextWidth, m_nTextHeight);
    return true;
}

bool CPlvSomaNote::_LayoutText(int32_t, int32_t, CKwzSize* size)
{
    CPlvNeuron* topic = _GetParentNeuron();
    if (topic == nullptr)
        return false;
    const int64_t width = _FormatForTopic(topic, *size);
    bool changed = false;
    // The text width is compared with the width it was formatted at, not with the incoming cx.
    // When they differ, cx takes the list's own width, without the indent and margin conversion of
    // _FormatText. The result tells whether either dimension was altered.
    if (m_list._GetTextXS() != width) {
        size->cx = m_list._GetTextXS();
        changed = true;
    }
    if (m_list._GetTextYS() != size->cy) {
        size->cy = m_list._GetTextYS();
        changed = true;
    }
    return changed;
}

bool CPlvSomaNote::_IsEmptyNote()
{
    const auto* head = static_cast<const CPlvPara*>(m_list._GetHeadPara());
    if (!m_list._IsEmpty())
        return false;
    if (head == nullptr)
        return true;
    const uint32_t charShape = head->_GetCharShapeID(0);
    const uint32_t paraShape = head->_GetParaShapeID();
    // Shape ids of 0 count as unstyled, which settles the answer without looking for the map
    // master.
    if (charShape == 0 && paraShape == 0)
        return true;
    CPlvNeuron* topic = _GetParentNeuron();
    // The master is reached through topic, nerve and sheet, any of which may be null; the styled
    // note then counts as not empty. If the master gives shapes 3 and 4, a head with 3 and 4 is
    // empty, one with 3 and 5 is not.
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    IPlvMapMasterManager* masters = MastersOf(nerve != nullptr ? nerve->_GetSheet() : nullptr);
    uint32_t masterChar = 0;
    uint32_t masterPara = 0;
    return masters != nullptr && masters->_GetNoteTextShape(&masterChar, &masterPara) && charShape == masterChar &&
           paraShape == masterPara;
}

// ---- Bundle pages and drawing -------------------------------------------------------------------

void CPlvSomaNote::_MakePlaced(uint32_t column, uint32_t page)
{
    // A column the list has no description for is ignored, and _GetPlacedPage reports such a
    // column as unplaced.
    if (CPlvSomaNoteTextColDes* des = m_list._GetColDesPtr(column))
        des->_SetPlacedPage(page);
}

void CPlvSomaNote::_MakeUnplaced(uint32_t first, uint32_t)
{
    for (uint32_t i = first; i < m_list._GetColDesCount(); ++i)
        m_list._GetColDesPtr(i)->_SetPlacedPage(PLVSOMANOTE_UNPLACED);
}

uint32_t CPlvSomaNote::_GetPlacedPage(uint32_t column) const
{
    const CPlvSomaNoteTextColDes* des = m_list._GetColDesPtr(column);
    return des != nullptr ? des->_GetPlacedPage() : PLVSOMANOTE_UNPLACED;
}

void CPlvSomaNote::_GetTextData(TextData& record, int32_t x, int32_t y)
{
    // The record points at the live list, so the note has to outlive the record's use.
    record.m_list = &m_list;
    record.m_x = x + m_list._GetMargin(0);
    record.m_y = y + m_list._GetMargin(2);
    CPlvNeuron* topic = _GetParentNeuron();
    if (topic == nullptr)
        return;
    record.m_x += _HalfLine(topic);
    CPlvSomaComponent* main = topic->_GetMainSoma();
    // A main item that is missing or is not a text box adds no margins. With x 100, list margin
    // 20, line width 10 and title margin 30, m_x is 100 + 20 + 5 + 30 = 155.
    if (auto* title = dynamic_cast<CPlvSomaTextBox*>(main)) {
        record.m_x += title->_GetSomaMargin(0);
        record.m_y += title->_GetSomaMargin(2);
    }
}
