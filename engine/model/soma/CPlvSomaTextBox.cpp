/*
 * Holds a topic's text as one text list inside a box with margins, and formats, measures, draws
 * and stores it. The list is optional, so nearly every step first asks whether there is one; it is
 * released before it is dropped. Layout formats the list, scales the box to the text and, when the
 * topic has a note, adds the note's height below. Drawing, placement and the text record all shift
 * by the same two text offsets, which keeps the drawn text and the reported positions together.
 * Loading new text marks the size and placement invalid, and _Layout clears those marks when it is
 * done.
 */
#include "engine/model/soma/CPlvSomaTextBox.h"

#include <algorithm>
#include <new>

#include "drawing/DiagramRecords.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/PlvItemText.h"
#include "engine/text/char/CKwzCharShape.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
// Last-error code of a failed allocation.
constexpr uint32_t kErrorMemory = 2;
// Invalid-map flag of the topic.
constexpr uint32_t kInvalidMap = 0x100;
// The item id of the text box: its kind number.
constexpr uint32_t kTextBoxInstID = 1;
// Two millimetres below a title's text.
const int32_t kTextFoot = 2 * _IntMulDiv(1, 283465, 1000);

CPlvCtrl* MakeTextBox(const PLVCTRLINFO*)
{
    CPlvSomaTextBox* box = new (std::nothrow) CPlvSomaTextBox;
    return box != nullptr ? static_cast<CPlvSomaComponent*>(box) : nullptr;
}

// On failure the last error is set and null comes back; callers put the result straight into
// m_list and test it there.
CPlvSomaTextList* NewTextList()
{
    auto* list = new (std::nothrow) CPlvSomaTextList;
    if (list == nullptr)
        _IntSetLastError(kErrorMemory);
    return list;
}
}  // namespace

const PLVCTRLINFO* CPlvSomaTextBox::_ClassInfo()
{
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_TEXTBOX, MakeTextBox);
    return &info;
}

CPlvSomaTextBox::CPlvSomaTextBox()
{
    _SetItemID(kTextBoxInstID);
    // Creates the single layout record, the one for view 0, so the box has a result to write to
    // from the start.
    _CreateMappingData();
}

CPlvSomaTextBox::~CPlvSomaTextBox()
{
    // The null context is for a box destroyed with its list still in place; after _ReleaseCtrl the
    // pointer is empty and nothing is released twice.
    if (m_list != nullptr)
        m_list->_ReleaseList(nullptr);
}

bool CPlvSomaTextBox::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    // The base gets null in place of the set, because the set must be applied last: first the list
    // is initialised, then the defaults are laid down, then the set overrides them. Applied here,
    // its values would be overwritten by _SetDefault.
    if (!CPlvSoma::_InitCtrl(ctx, nullptr))
        return false;
    // A list that can't be initialised is released and dropped at once, so a failed box is left
    // without a list and not with a half-prepared one.
    if (m_list != nullptr && !m_list->_Init(ctx, this)) {
        m_list->_ReleaseList(ctx);
        m_list.reset();
        return false;
    }
    _SetDefault(ctx, set);
    if (set == nullptr)
        return true;
    CKwzParameterSet wrapper(set, true);
    return _SetProperty(wrapper);
}

void CPlvSomaTextBox::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    if (m_list != nullptr) {
        // The list goes before the base part, while the context and the box it belongs to are
        // still intact.
        m_list->_ReleaseList(ctx);
        m_list.reset();
    }
    CPlvSoma::_ReleaseCtrl(ctx);
}

CPlvCtrl* CPlvSomaTextBox::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSoma::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    // Goes back down through CPlvSomaComponent, the same path MakeTextBox used on the way up.
    auto* copy = static_cast<CPlvSomaTextBox*>(static_cast<CPlvSomaComponent*>(ctrl));
    if (m_list != nullptr) {
        copy->m_list.reset(NewTextList());
        // If the list can't be made or copied, the half-built copy is released with the context
        // and deleted, and the caller gets null. The source box is not changed.
        if (copy->m_list == nullptr || !copy->m_list->_CopyFrom(ctx, m_list.get(), copy)) {
            copy->_ReleaseCtrl(ctx);
            delete copy;
            return nullptr;
        }
    }
    std::copy(std::begin(m_corners), std::end(m_corners), std::begin(copy->m_corners));
    return copy;
}

bool CPlvSomaTextBox::_SetProperty(CKwzParameterSet& set)
{
    CKwzParameterSet listSet;
    // The list takes its part first, and its refusal ends the call before the base sees the set. A
    // set without a text list item goes straight to the base.
    if (m_list != nullptr && set.GetItemSet(PLVSET_TEXT_LIST, listSet) && !m_list->_SetProperty(listSet))
        return false;
    return CPlvSoma::_SetProperty(set);
}

bool CPlvSomaTextBox::_GetProperty(CKwzParameterSet& set)
{
    if (m_list != nullptr) {
        CKwzParameterSet listSet;
        if (!set.CreateItemSet(PLVSET_TEXT_LIST, PLVSET_TEXT_LIST, listSet) || !m_list->_GetProperty(&listSet))
            return false;
    }
    return CPlvSoma::_GetProperty(set);
}

void CPlvSomaTextBox::_Archive(CKwzDataBlock& block, bool header)
{
    // Brought up to date before the base stores the header, so the flag matches the list that the
    // body pass will write.
    if (header && block.IsStoring())
        _SetHasTextList(m_list != nullptr);
    CPlvSoma::_Archive(block, header);
    if (header)
        return;
    // The list's records sit one level below the box's own. Both the storing and the reading path
    // lower the level again before leaving; a path that didn't would shift the level of whatever
    // follows.
    block.IncLevel();
    if (block.IsStoring()) {
        if (m_list != nullptr)
            m_list->_Archive(block, this);
        block.DecLevel();
        return;
    }
    _SetHasTextList(true);
    // A text box read on its own (not made by its topic) gets its list here, so that
    // the list's record is read where it stands.
    if (m_list == nullptr)
        _CreateList(false, 0, true, nullptr);
    if (m_list != nullptr)
        m_list->_Archive(block, this);
    block.DecLevel();
    // The text just read has not been measured, so the topic's map and the box's placement and
    // size all have to be worked out again.
    _InvalidateTopic(kInvalidMap);
    _SetHasInvalidPlacement(true);
    _SetHasInvalidSize(true);
}

void CPlvSomaTextBox::_XMLArchive(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        _SetHasTextList(m_list != nullptr);
        if (parent == nullptr)
            return;
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:textBox"));
        if (!element) {
            KwzRaiseError(kErrorMemory);
            return;
        }
        // The list's margins go in front of its "m:paraList", so the element is in
        // place before the list writes.
        parent->appendChild(element);
        // Base and list write into the block's current parent, so it is switched to the new
        // element for them and put back afterwards; otherwise later items would end up inside this
        // text box.
        block._SetParentElement(element);
        CPlvSoma::_XMLArchive(block);
        if (m_list != nullptr)
            m_list->_SerializePLVX(block, this);
        block._SetParentElement(parent);
        return;
    }
    CKwzComPtr<IKWZXMLElement> element(parent != nullptr ? CKwzXMLBlock::_FindChildElement(parent, L"m:textBox")
                                                         : nullptr);
    if (element) {
        block._SetParentElement(element);
        CPlvSoma::_XMLArchive(block);
        _SetHasTextList(true);
        // As with the binary form, a box that has no list yet gets one here, so that the stored
        // text has somewhere to go.
        if (m_list == nullptr)
            _CreateList(false, 0, true, nullptr);
        if (m_list != nullptr)
            m_list->_SerializePLVX(block, this);
        block._SetParentElement(parent);
    }
    // Runs on every read, also when no "m:textBox" was found.
    _InvalidateTopic(kInvalidMap);
    _SetHasInvalidPlacement(true);
    _SetHasInvalidSize(true);
}

bool CPlvSomaTextBox::_CreateList(bool testOnly, int kind, bool create, CPlvRootNerveCtx* ctx)
{
    // Besides other kinds, this refuses requests that would change nothing: creating when a list
    // exists, and removing when there is none. It also proves that m_list is set when the removal
    // below uses it.
    if (kind != 0 || create == (m_list != nullptr))
        return false;
    // A test answers here, before anything has been created or released.
    if (testOnly)
        return true;
    if (!create) {
        m_list->_ReleaseList(ctx);
        m_list.reset();
        return true;
    }
    m_list.reset(NewTextList());
    if (m_list == nullptr)
        return false;
    // Each new list gets a fresh GUID. It is not initialised here; _InitCtrl does that for a list
    // already in place.
    m_list->_SetListUUID(PlvCreateGUID());
    return true;
}

CPlvList* CPlvSomaTextBox::_GetSubList(int index)
{
    return index == 0 ? m_list.get() : CPlvSoma::_GetSubList(index);
}

int32_t CPlvSomaTextBox::_TextOffsetX() const
{
    // Entry 0 of both margin arrays is used for x and entry 2 for y. With 100 in the box's margins
    // and 500 in the list's, the text starts 600 in from the box's edge.
    return m_somaMargins[0] + (m_list != nullptr ? m_list->_GetMargin(0) : 0);
}

int32_t CPlvSomaTextBox::_TextOffsetY() const
{
    return m_somaMargins[2] + (m_list != nullptr ? m_list->_GetMargin(2) : 0);
}

CPlvList* CPlvSomaTextBox::_CalcPlacement(CPlvList* list, int view, IPlvMarkerCore* marker, int* level, int64_t* dx,
                                          int64_t* dy)
{
    CPlvList* answer = CPlvSoma::_CalcPlacement(list, view, marker, level, dx, dy);
    // The base has already added its part, so the text offset goes on top. Either pointer may be
    // null when the caller wants one axis.
    if (m_list != nullptr) {
        if (dx != nullptr)
            *dx += _TextOffsetX();
        if (dy != nullptr)
            *dy += _TextOffsetY();
    }
    return answer;
}

CPlvNerve* CPlvSomaTextBox::_CalcPlacementAt(CPlvNerve* nerve, IPlvMarkerCore* marker, int64_t* dx, int64_t* dy)
{
    CPlvNerve* answer = CPlvSoma::_CalcPlacementAt(nerve, marker, dx, dy);
    // Works with view 0, whichever view the caller has in mind.
    if (dx != nullptr || dy != nullptr)
        _OnPlacementChanged(0, dx, dy);
    return answer;
}

void CPlvSomaTextBox::_OnPlacementChanged(int view, int64_t* dx, int64_t* dy)
{
    if (dx == nullptr && dy == nullptr)
        return;
    CKwzPoint offset(0, 0);
    // A box without a topic has no layout position to count, so it adds the text offset alone. The
    // sums are added to the caller's values, not written over them.
    PLVMAPPINGDATA* result = _GetParentNeuron() != nullptr ? _GetMappingData(view) : nullptr;
    if (result != nullptr)
        offset = CKwzPoint(result->GetHorzOffset(), result->GetVertOffset());
    if (dx != nullptr)
        *dx += offset.x + _TextOffsetX();
    if (dy != nullptr)
        *dy += offset.y + _TextOffsetY();
}

int CPlvSomaTextBox::_SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    const int answer = CPlvSoma::_SetDefault(ctx, set);
    std::fill(std::begin(m_corners), std::end(m_corners), CKwzPoint(0, 0));
    return answer;
}

void CPlvSomaTextBox::_Reset(CPlvRootNerveCtx* ctx)
{
    // The list is emptied but not released, so a reset box still owns its list and can take text
    // again.
    if (m_list != nullptr)
        PlvEmptyToHead(ctx, *m_list);
    CPlvSoma::_Reset(ctx);
}

bool CPlvSomaTextBox::_FormatText(int32_t width, CKwzSize* size, bool keepSize)
{
    if (m_list == nullptr)
        return keepSize;
    CKwzSize s = *size;
    const int32_t indent = _GetTextIndentX();
    // From here s is measured without the indent, as the list measures its text; the indent is
    // added back when a width is handed out. A size of 5000 with an indent of 400 is formatted as
    // 4600, and text that comes out 5200 wide gives 5600.
    s.cx -= indent;
    bool wrap = false;
    if (CPlvNeuron* topic = _GetParentNeuron()) {
        // A user-defined layout takes its width from the topic's text area and passes by the
        // automatic wrap, which applies to other topics whose main extent is wider than the wrap
        // width.
        if (topic->_GetUserDefinedLayout()) {
            wrap = _WrapInUserArea(topic, indent, width);
        } else if (topic->_GetAutoTextWrap() &&
                   topic->_CalcMainSomaExtent(PLVNEURON_SHEET_FLAGS).cx > topic->_GetTextWrapWidth() - indent) {
            width = topic->_GetTextWrapWidth() - indent;
            wrap = true;
        }
    }
    m_list->_Formatting(width, s, _GetHasInvalidSize(), wrap);
    // With keepSize the text is formatted all the same, but the caller's size stays untouched.
    if (keepSize)
        return true;
    if (m_list->_GetTextXS() != s.cx)
        size->cx = m_list->_GetTextXS() + indent;
    if (m_list->_GetTextYS() != s.cy)
        size->cy = m_list->_GetTextYS();
    return true;
}

bool CPlvSomaTextBox::_WrapInUserArea(CPlvNeuron* topic, int32_t indent, int32_t& width)
{
    CKwzRect area;
    topic->_GetTextAlignBoundRect(&area, 0);
    // An area without width leaves the caller's width as it was and asks for no wrapping.
    if (area.Width() <= 0)
        return false;
    width = static_cast<int32_t>(area.Width()) - indent;
    return true;
}

void CPlvSomaTextBox::_WidenForNote(CKwzSize& s)
{
    CPlvNeuron* topic = _GetParentNeuron();
    CKwzRect area;
    topic->_GetTextAlignBoundRect(&area, 0);
    const int64_t inside = topic->_CalcHorzInsideMargin();
    const int64_t room = std::min<int64_t>(area.Width(), topic->_GetInternalZoneSize().cx);
    // Widens and never narrows. With room 8000, an inside margin of 600 and a width of 5000 the
    // result is max(8000, 5600) - 600 = 7400; a width of 9000 gives 9600 - 600 and stays 9000.
    s.cx = std::max<int64_t>(room, s.cx + inside) - inside;
}

bool CPlvSomaTextBox::_LayoutText(int32_t, int32_t, CKwzSize* size)
{
    if (m_list == nullptr)
        return false;
    CKwzSize s = *size;
    const int32_t indent = _GetTextIndentX();
    s.cx -= indent;
    auto width = static_cast<int32_t>(s.cx);
    bool wrap = false;
    if (CPlvNeuron* topic = _GetParentNeuron()) {
        // The cases exclude one another in this order: user-defined area, topic with a note,
        // automatic wrap. A topic with a note is widened here and not wrapped.
        if (topic->_GetUserDefinedLayout()) {
            wrap = _WrapInUserArea(topic, indent, width);
        } else if (topic->_GetSomaNote(true) != nullptr) {
            _WidenForNote(s);
        } else if (topic->_GetAutoTextWrap() && s.cx > topic->_GetTextWrapWidth() - indent) {
            s.cx = topic->_GetTextWrapWidth() - indent;
            wrap = true;
        }
    }
    m_list->_Formatting(width, s, _GetHasInvalidSize(), wrap);
    // The answer tells the caller whether the text came out at another size than the one passed
    // in; size is written in just those dimensions that differ.
    bool changed = false;
    if (m_list->_GetTextXS() != s.cx) {
        size->cx = m_list->_GetTextXS() + indent;
        changed = true;
    }
    if (m_list->_GetTextYS() != s.cy) {
        size->cy = m_list->_GetTextYS();
        changed = true;
    }
    return changed;
}

bool CPlvSomaTextBox::_Layout(CPlvSomaPlacement*, int32_t, int32_t limit, CKwzSize* size, bool protect, void*)
{
    CPlvNeuron* topic = _GetParentNeuron();
    CPlvSoma* note = topic != nullptr ? topic->_GetSomaNote(true) : nullptr;
    CKwzSize r = *size;
    // The box found by the first pass can alter the width that the text is given, so a second pass
    // formats again from it. One pass is enough when the size is protected or the box already
    // equals the size passed in.
    for (int pass = 0; pass < 2; ++pass) {
        if (topic != nullptr) {
            const int32_t wrapWidth = topic->_GetTextWrapWidth() - _GetTextIndentX();
            if (note != nullptr && topic->_GetUserDefinedLayout()) {
                if (topic->_GetAutoTextWrap() && r.cx < wrapWidth)
                    r.cx = wrapWidth;
            } else if (note != nullptr) {
                _WidenForNote(r);
                if (topic->_GetAutoTextWrap() && r.cx != wrapWidth)
                    limit = wrapWidth;
            } else if (!topic->_GetUserDefinedLayout() && topic->_GetAutoTextWrap() && r.cx != wrapWidth) {
                limit = wrapWidth;
            }
        }
        _FormatText(limit, &r, protect);
        _ScaleToSize(&r, nullptr, nullptr);
        // The result is read back from the box after scaling, not taken from the text's own
        // measure.
        const CKwzRect box = _GetRect(0);
        r = CKwzSize(box.Width(), box.Height());
        if (protect || (r.cx == size->cx && r.cy == size->cy))
            break;
    }
    // A note can't be found without a topic, so topic is not null anywhere in this block.
    if (note != nullptr) {
        const int64_t inside = topic->_CalcHorzInsideMargin();
        CKwzSize zone = topic->_GetInternalZoneSize();
        zone.cx -= topic->_GetPresentLineWidth(0);
        const int32_t wrapWidth = topic->_GetTextWrapWidth() - _GetTextIndentX();
        if (!topic->_GetUserDefinedLayout()) {
            // With automatic wrap the zone is capped at the wrap width; without it the zone is at
            // least as wide as the box, so the note gets no narrower column than the text above
            // it.
            if (topic->_GetAutoTextWrap() && zone.cx > wrapWidth)
                zone.cx = wrapWidth;
            else if (!topic->_GetAutoTextWrap() && zone.cx < r.cx)
                zone.cx = r.cx;
        }
        CKwzSize text = zone;
        note->_FormatText(static_cast<int32_t>(r.cx + inside), &text, false);
        // The widest of box, note and zone sets the width, while the heights add up. A box of 5000
        // by 1200 with a note of 5500 by 800 and a zone of 4000 gives 5500 by 2000 plus the gap.
        r.cx = std::max({r.cx, text.cx, zone.cx});
        r.cy += text.cy + PLVTEXTBOX_NOTE_GAP;
    }
    *size = r;
    _SetHasInvalidPlacement(false);
    // Cleared after the passes, because _FormatText hands the invalid-size mark on to the list
    // while it formats.
    _SetHasInvalidSize(false);
    return true;
}

void CPlvSomaTextBox::_OnSizeChanged()
{
    if (std::any_of(std::begin(m_somaMargins), std::end(m_somaMargins), [](int32_t m) { return m != 0; })) {
        const CKwzRect box = _GetRect(0);
        // The indents are read before the margins are zeroed below. The box shrinks to what lies
        // inside them: 6000 wide with an indent of 400 becomes 5600. With four zero margins there
        // is nothing to take off.
        CKwzSize inner(box.Width() - _GetTextIndentX(), box.Height() - _GetTextIndentY());
        _ScaleToSize(&inner, nullptr, nullptr);
    }
    std::fill(std::begin(m_somaMargins), std::end(m_somaMargins), 0);
}

void CPlvSomaTextBox::_CreateMappingData()
{
    auto record = std::make_unique<PLVMAPPINGDATA>();
    // The record is given a pointer to m_diagrams, which belongs to the box, so it must not
    // outlive the box; m_mappingData owns it.
    PLVMAPPINGDATA::MappingDataInit(record.get(), &m_diagrams, 0, 0, 0);
    m_mappingData.push_back(std::move(record));
}

int32_t CPlvSomaTextBox::_GetEmptyTextHeight()
{
    CKwzPara* head = m_list != nullptr ? m_list->_GetHeadPara() : nullptr;
    if (head == nullptr)
        return PLVTEXTBOX_EMPTY_HEIGHT;
    // An empty list has no text height to measure, so the first character shape of the head
    // paragraph stands in for it, plus a fixed extra.
    if (m_list->_IsEmpty())
        return static_cast<int32_t>(head->_GetCharShape(0)->_GetHeight()) + PLVTEXTBOX_EMPTY_EXTRA;
    const CKwzRect box = _GetRect(0);
    // With text, the height is the box less its indent and the list's margins, plus the foot: 3000
    // - 200 - 300 + 566 = 3066.
    return static_cast<int32_t>(box.Height()) - _GetTextIndentY() - m_list->_CalcVertMargin() + kTextFoot;
}

bool CPlvSomaTextBox::_DrawTextList(IPresentCalligraphy* canvas, int64_t x, int64_t y)
{
    if (m_list == nullptr)
        return false;
    // x and y are the box's corner; the offsets move the drawing to where the text starts.
    return m_list->_DrawColumn(canvas, x + _TextOffsetX(), y + _TextOffsetY(), -1, nullptr, 0);
}

bool CPlvSomaTextBox::_DrawEmptyText(IPresentCalligraphy* canvas, int64_t x, int64_t y)
{
    if (m_list != nullptr && !m_list->_IsEmpty())
        _DrawTextList(canvas, x, y);
    // True even when there was no text to draw or no list at all.
    return true;
}

void CPlvSomaTextBox::_SetSomaMargins(const int32_t margins[4])
{
    for (int side = 0; side < 4; ++side)
        m_somaMargins[side] = static_cast<int16_t>(margins[side]);
}

void CPlvSomaTextBox::_SetCorners(const CKwzPoint corners[4])
{
    std::copy(corners, corners + 4, std::begin(m_corners));
    const CKwzRect bound(m_corners, 4);
    // The corners are kept as given, while the box itself starts at the origin with the size of
    // their bounding rectangle: corners from (100, 100) to (1100, 600) make a box of 1000 by 500.
    _MoveTo(0, 0);
    _InitSize(static_cast<uint32_t>(bound.Width()), static_cast<uint32_t>(bound.Height()));
    // A scale kept from the old size would leave the box and its size apart.
    _ClearRenderCache();
    // Comes after _MoveTo, so the factor is set from the new position and not the old one.
    _SetTranslateFactor(_GetPosition());
}

void CPlvSomaTextBox::_GetTextData(TextData& record, int32_t x, int32_t y)
{
    // The record gets a plain pointer, null without a list; the box stays the owner, so the record
    // is good for as long as the list is.
    record.m_list = m_list.get();
    record.m_x = x + _TextOffsetX();
    record.m_y = y + _TextOffsetY();
}
