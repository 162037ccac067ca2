/*
 * Measures, frames and draws an item whose text is composed from signs, while the derived class
 * keeps the signs and answers for them through virtual hooks. The derived class hands its string
 * to _SetShownText, which drops the old measure; _Layout then has the list formatted and stores
 * the bare text size in m_extent. The room around the text is added in _GetRect, from which layout
 * and drawing take their box. _Clone counts the copy's sign uses and _ReleaseCtrl gives them back,
 * so an item needs _ReleaseCtrl with its context before it is deleted.
 */
#include "engine/model/sign/CPlvSignTextItem.h"

#include <algorithm>
#include <cwchar>

#include "drawing/DiagramRecords.h"
#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/PlvItemSigns.h"
#include "engine/styles/IPlvMapMasterManager.h"
#include "foundation/UnionMaxRect.h"

namespace {
constexpr uint32_t kInvalidMap = 0x100;
// The diagram of a framed text, and its flags.
constexpr uint32_t kDiagramKind = 402;
constexpr uint32_t kDiagramFlags = 0x10101;
// Where the text starts inside the frame, beyond the list's margins.
constexpr int32_t kTextInsetX = 200;
// The insets are half of the 400 and 100 that _GetRect adds, so with zero list margins a text as
// large as the extent has 200 free on its left and right and 50 above and below.
constexpr int32_t kTextInsetY = 50;
// The least side of the component.
constexpr int64_t kLeastSide = 10;
}  // namespace

CPlvSignTextItem::CPlvSignTextItem(uint32_t itemID)
{
    _SetItemID(itemID);
    _CreateMappingData();
}

CPlvSignTextItem::~CPlvSignTextItem()
{
    // No sign use is given back here: the derived part with its signs is already gone, and there
    // is no context to reach the catalogue through.
    m_list._ReleaseList(nullptr);
}

CPlvList* CPlvSignTextItem::_GetSubList(int index)
{
    return index == 0 ? &m_list : CPlvSoma::_GetSubList(index);
}

// ---- Life cycle ---------------------------------------------------------------------------------

bool CPlvSignTextItem::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    if (!m_list._Init(ctx, this))
        return false;
    return _InitCtrlWithDefaults(ctx, set);
}

void CPlvSignTextItem::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    if (ctx != nullptr)
        _RefSigns(ctx->_GetRootNerve(), PLVSIGNREF_RELEASE);
    m_list._ReleaseList(ctx);
    CPlvSoma::_ReleaseCtrl(ctx);
}

CPlvCtrl* CPlvSignTextItem::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSoma::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    auto* copy = static_cast<CPlvSignTextItem*>(static_cast<CPlvSomaComponent*>(ctrl));
    _CopyContentTo(*copy);
    if (_HasSignRefs()) {
        IPlvSignManager* from = PlvSignsOf(PlvSheetOfItem(*this));
        if (from == nullptr)
            return copy;
        IPlvSheetMap* target = ctx != nullptr ? ctx->_GetSheet() : nullptr;
        // Only a different catalogue needs signs copied, and they must be there before the copy
        // counts its uses in the target.
        if (IPlvSignManager* to = PlvSignsOf(target); to != nullptr && to != from) {
            const CPlvSheetSignHandler handler(target);
            if (handler._Get() == nullptr)
                return copy;
            _CopySignsTo(from, target, *handler._Get());
        }
        if (ctx != nullptr)
            copy->_RefSigns(ctx->_GetRootNerve(), PLVSIGNREF_ADD);
    }
    if (!_CopyTextTo(ctx, *copy)) {
        // Releasing with the same context takes back the uses added above; deleting alone would
        // leave them counted.
        copy->_ReleaseCtrl(ctx);
        delete copy;
        return nullptr;
    }
    return copy;
}

int64_t CPlvSignTextItem::_StepCursor(uint32_t* cursor, size_t count)
{
    if (cursor == nullptr)
        return -1;
    // For a count of 3, cursor 1 gives entry 0 and becomes 2, and cursor 3 gives entry 2 and
    // becomes 0. Cursors 0 and 4 both give -1, so a loop that starts at 1 ends once the cursor is
    // 0.
    const uint32_t at = *cursor;
    if (at < 1 || at > count) {
        *cursor = 0;
        return -1;
    }
    *cursor = at == count ? 0 : at + 1;
    return at - 1;
}

bool CPlvSignTextItem::_CopyOut(const std::wstring& text, wchar_t* buffer, int length)
{
    // length must be at least 1, which GetText checks first: at 0 the subtraction wraps to the
    // largest size_t and no longer limits the copy. With length 5 and a text of 7 characters, 4
    // are copied and the terminator goes to index 4.
    const size_t count = std::min(text.size(), static_cast<size_t>(length) - 1);
    std::wmemcpy(buffer, text.c_str(), count);
    buffer[count] = L'\0';
    return true;
}

// ---- Text ---------------------------------------------------------------------------------------

bool CPlvSignTextItem::_InitList(CPlvRootNerveCtx* ctx)
{
    if (ctx == nullptr || !m_list._Init(ctx, this))
        return false;
    IPlvSheetMap* sheet = ctx->_GetSheet();
    if (IPlvMapMasterManager* masters = sheet != nullptr ? sheet->_GetMapMasterManager() : nullptr)
        masters->_ApplyTextMarkerMaster(this);
    return true;
}

bool CPlvSignTextItem::_SetShownText(const std::wstring& text)
{
    if (m_list._GetHeadPara() == nullptr) {
        CPlvNeuron* topic = _GetParentNeuron();
        CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
        if (nerve == nullptr || !_InitList(nerve->_GetRootNerveCtxOf()))
            return false;
    }
    if (!PlvSetHeadText(m_list, text))
        return false;
    // The old measure does not belong to the new text; the item needs a layout before its
    // rectangle means anything again.
    m_extent = CKwzSize(0, 0);
    return true;
}

bool CPlvSignTextItem::_CopyTextTo(CPlvRootNerveCtx* ctx, CPlvSignTextItem& copy)
{
    copy.m_extent = m_extent;
    // A source without a head paragraph has no text to copy, which counts as success.
    return m_list._GetHeadPara() == nullptr || copy.m_list._CopyFrom(ctx, &m_list, &copy);
}

void CPlvSignTextItem::_InvalidateLayout()
{
    _InvalidateTopic(kInvalidMap);
    _SetHasInvalidPlacement(true);
    _SetHasInvalidSize(true);
}

IPlvSheetMap* CPlvSignTextItem::_ReadingSheet(CKwzDataBlock& block)
{
    auto* document = dynamic_cast<CPlvDataBlock*>(&block);
    return document != nullptr ? document->_GetCurrentSheet() : nullptr;
}

IPlvSheetMap* CPlvSignTextItem::_ReadingSheet(CKwzXMLBlock& block)
{
    auto* document = dynamic_cast<CPlvXMLBlock*>(&block);
    return document != nullptr ? document->_GetCurrentSheet() : nullptr;
}

// ---- Size ---------------------------------------------------------------------------------------

int CPlvSignTextItem::_SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    CPlvSoma::_SetDefault(ctx, set);
    m_extent = CKwzSize(PLVSIGNTEXT_SIZE, PLVSIGNTEXT_SIZE);
    _SetWidth(PLVSIGNTEXT_SIZE);
    _SetHeight(PLVSIGNTEXT_SIZE);
    IPlvSheetMap* sheet = ctx != nullptr ? ctx->_GetSheet() : nullptr;
    if (IPlvMapMasterManager* masters = sheet != nullptr ? sheet->_GetMapMasterManager() : nullptr)
        masters->_ApplyTextMarkerMaster(this);
    _UpdateComponentSize();
    return 0;
}

void CPlvSignTextItem::_UpdateComponentSize()
{
    // An empty text still gives a component of 10 × 10, while 1400 stays 1400; the upper bound
    // keeps the cast to 32 bits from wrapping.
    _InitSize(static_cast<uint32_t>(std::clamp<int64_t>(m_extent.cx, kLeastSide, UINT32_MAX)),
              static_cast<uint32_t>(std::clamp<int64_t>(m_extent.cy, kLeastSide, UINT32_MAX)));
    _ClearRenderCache();
    _SetTranslateFactor(CKwzPoint(0, 0));
}

CKwzRect CPlvSignTextItem::_GetRect(int)
{
    // Only the corner comes from the base; the far sides follow from the text, so an extent of
    // 1400 × 1400 gives a rectangle of 1800 × 1500.
    CKwzRect rect = CPlvSoma::_GetRect(0);
    rect.right = rect.left + m_extent.cx + PLVSIGNTEXT_PAD_X;
    rect.bottom = rect.top + m_extent.cy + PLVSIGNTEXT_PAD_Y;
    return rect;
}

bool CPlvSignTextItem::_FormatText(int32_t width, CKwzSize* size, bool)
{
    if (!_HasContent() || (PlvShowHideOf(*this) & _GetHideFlag()) != 0 || m_list._GetHeadPara() == nullptr) {
        // Only the height goes: the width is kept, and _GetRect still adds its 100 to the zero
        // height.
        m_extent.cy = 0;
    } else {
        const int32_t indent = _GetTextIndentX();
        // The extent's width includes the indent and the list's does not, so it is taken off here
        // and put back below. With a width of 1400 and an indent of 200 the list gets 1200; if it
        // then reports 1500, the width becomes 1700.
        const int64_t w = m_extent.cx - indent;
        const int64_t h = m_extent.cy;
        m_list._Formatting(width, CKwzSize(w, h), _GetHasInvalidSize(), false);
        if (m_list._GetTextXS() != w)
            m_extent.cx = m_list._GetTextXS() + indent;
        if (m_list._GetTextYS() != h)
            m_extent.cy = m_list._GetTextYS();
    }
    if (size != nullptr)
        *size = m_extent;
    return true;
}

bool CPlvSignTextItem::_Layout(CPlvSomaPlacement*, int32_t, int32_t limit, CKwzSize* size, bool protect, void*)
{
    _FormatText(limit, size, protect);
    // The matrix is scaled to the bare text first and _GetRect then adds the room, so a text of
    // 1700 × 600 answers 2100 × 700. size must not be null here, although _FormatText accepts
    // null.
    _FitToSize(size);
    const CKwzRect box = _GetRect(0);
    *size = CKwzSize(box.Width(), box.Height());
    _UpdateComponentSize();
    // The flags are cleared last, because _FormatText passes the size flag on to the list.
    _SetHasInvalidPlacement(false);
    _SetHasInvalidSize(false);
    return true;
}

// ---- Drawing ------------------------------------------------------------------------------------

void CPlvSignTextItem::_CreateMappingData()
{
    auto record = std::make_unique<PLVMAPPINGDATA>();
    PLVMAPPINGDATA::MappingDataInit(record.get(), &m_diagrams, 0, 0, 0);
    m_mappingData.push_back(std::move(record));
}

void CPlvSignTextItem::_CreateDiagram(IPresentCanvas* canvas, int view)
{
    _CreateItemDiagram(canvas, view, kDiagramKind, kDiagramFlags);
}

void CPlvSignTextItem::_UnionDrawRect(CKwzRect& rect, int view)
{
    PLVMAPPINGDATA* result = _GetMappingData(view);
    if (result == nullptr || result->IsFlag(PLVMAPPING_DRAGGED))
        return;
    CKwzRect box = _GetRect(0);
    CPlvNeuron* topic = _GetParentNeuron();
    CKwzPoint origin = topic != nullptr ? topic->_GetOffset(view) : CKwzPoint(0, 0);
    origin.Offset(result->GetHorzOffset(), result->GetVertOffset());
    box.OffsetRect(origin);
    UnionMaxRect(rect, box);
}

int64_t CPlvSignTextItem::_GetSketchShift(int)
{
    return 0;
}

bool CPlvSignTextItem::_UpdateDiagram(IPresentCanvas* canvas, int view)
{
    const CKwzRect box = _GetRect(0);
    TextData text;
    text.m_list = &m_list;
    text.m_x = static_cast<int32_t>(box.left) + m_list._GetMargin(0) + kTextInsetX;
    text.m_y = static_cast<int32_t>(box.top) + m_list._GetMargin(2) + kTextInsetY;
    // The shift hook is asked only when the view's mapping data is valid; otherwise the shift is
    // 0.
    const int64_t shift = _IsValidateMappingData(view) ? _GetSketchShift(view) : 0;
    return _SketchItem(canvas, view, static_cast<int32_t>(box.Width()), static_cast<int32_t>(box.Height()), &text,
                       shift);
}
