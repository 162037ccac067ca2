/*
 * Holds the margins and last layout width of a topic's or text box's text, and lays that text out
 * inside a box given by the owner. _Formatting decides whether the lines must be broken again,
 * records the box, limit and layout flag in m_ownerLayout, runs the formatter if an update is due
 * and then measures the text. _MakeOwnerPgnCtx and _IsOwnerExtentChanged work from that record.
 * The property and archive methods let the base class handle its share first, then add the
 * margins, and in files the width too.
 */
#include "engine/text/list/CPlvSomaTextList.h"

#include <cstddef>
#include <utility>

#include "engine/format/PlvListFormatting.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/char/CKwzCharShape.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/list/CPlvRectPgnCtx.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/CKwzComPtr.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
// Fills the bound columns of the table below: a margin is exchanged without a lower or upper
// limit.
constexpr int64_t N = KWZ_PF_NONE;
constexpr uint8_t NB = KWZ_PF_NOBIT;

uint64_t MarginOffset(int i)
{
    // Margins are two bytes each from the start of the array, so the bottom one (i = 3) lies 6
    // bytes after the left one.
    return offsetof(PLVSOMATEXTPROPS, m_margins) + sizeof(int16_t) * static_cast<size_t>(i);
}

// The kind of nerve whose layout a topic's text belongs to.
constexpr uint32_t kLayoutNerve = 0x20;
// Last-error code of a failed allocation.
constexpr uint32_t kErrorMemory = 2;
// The unit code of millimetres in length attributes.
constexpr int kUnitMM = 3;
const wchar_t* const kMarginNames[4] = {L"m:left", L"m:right", L"m:top", L"m:bottom"};
}  // namespace

// The four margins use consecutive item numbers, 0x4003 to 0x4006, in the order left, right, top,
// bottom. The layout width has no row, so parameter sets do not carry it; only the archives do.
// The KWZ_PF_END row closes the table.
const KWZPARAMFIELD CPlvSomaTextList::s_exchange[] = {
    {PLVSOMATEXT_ITEM_MARGIN_LEFT, N, MarginOffset(0), N, KWZ_PF_INT16, NB, NB, nullptr, nullptr},
    {PLVSOMATEXT_ITEM_MARGIN_LEFT + 1, N, MarginOffset(1), N, KWZ_PF_INT16, NB, NB, nullptr, nullptr},
    {PLVSOMATEXT_ITEM_MARGIN_LEFT + 2, N, MarginOffset(2), N, KWZ_PF_INT16, NB, NB, nullptr, nullptr},
    {PLVSOMATEXT_ITEM_MARGIN_LEFT + 3, N, MarginOffset(3), N, KWZ_PF_INT16, NB, NB, nullptr, nullptr},
    {0, N, 0, N, KWZ_PF_END, NB, NB, nullptr, nullptr},
};

bool CPlvSomaTextList::_Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parentCtrl)
{
    if (!CPlvSubList::_Init(ctx, parentCtrl))
        return false;
    for (int16_t& margin : m_props.m_margins)
        margin = 0;
    _SetVertAlign(PLVVERTALIGN_CENTER);
    _SetLineWrap(PLVLINEWRAP_AUTO);
    return true;
}

bool CPlvSomaTextList::_GetPaperInfo(int32_t page, int32_t* width, int32_t* height, int32_t* margins)
{
    *width = m_props.m_nMaxWidth;
    *height = m_nLayoutHeight;
    // An owning item overrides the sizes set above, which are those of the last layout.
    if (auto* owner = dynamic_cast<CPlvSomaComponent*>(_GetBaseCtrl())) {
        CKwzRect box = owner->_GetRect(0);
        CPlvSoma* item = owner->_GetSoma();
        CPlvNeuron* topic = item != nullptr ? item->_GetParentNeuron() : nullptr;
        // Page -1 keeps the item's own rectangle; any other page narrows the question to the
        // topic's text area, and only for a text box that sits in a topic.
        if (topic != nullptr && page != -1 && owner->_GetCtrlID() == PLVCTRLID_TEXTBOX)
            topic->_GetTextAlignBoundRect(&box, 0, false);
        *width = static_cast<int32_t>(box.Width());
        *height = static_cast<int32_t>(box.Height());
    }
    if (margins != nullptr)
        _GetMargins(margins);
    return true;
}

bool CPlvSomaTextList::_SetProperty(CKwzParameterSet& set)
{
    if (!CPlvSubList::_SetProperty(set))
        return false;
    // The last argument gives the direction: false takes values from the set, true in _GetProperty
    // writes them into it.
    KwzParamExchange(set, &m_props, s_exchange, false);
    return true;
}

bool CPlvSomaTextList::_GetProperty(CKwzParameterSet* set)
{
    if (!CPlvSubList::_GetProperty(set))
        return false;
    if (set != nullptr)
        KwzParamExchange(*set, &m_props, s_exchange, true);
    return true;
}

bool CPlvSomaTextList::_CopyProperty(CPlvRootNerveCtx* ctx, const CPlvList* source, CPlvCtrl* parentCtrl)
{
    if (!CPlvSubList::_CopyProperty(ctx, source, parentCtrl))
        return false;
    // Only the margins are taken over. The layout width and the owner's record describe this
    // list's own last layout and stay.
    if (const auto* text = dynamic_cast<const CPlvSomaTextList*>(source))
        for (int i = 0; i < 4; ++i)
            m_props.m_margins[i] = text->m_props.m_margins[i];
    return true;
}

bool CPlvSomaTextList::_CaretExit(bool forward, CPlvListPos& pos, bool stopAtCtrls)
{
    return pos._SetCaretLocatable(forward, this, stopAtCtrls);
}

void CPlvSomaTextList::_ArchiveProperty(CKwzDataBlock& block, CPlvCtrl* parentCtrl)
{
    CPlvSubList::_ArchiveProperty(block, parentCtrl);
    // Without a parent control nothing is stored or read here, so a block must be read under the
    // same condition it was written, or the following fields fall out of step.
    if (parentCtrl == nullptr)
        return;
    if (block.IsStoring()) {
        // The four margins come first and the width after them; the reading half below must keep
        // this order.
        for (int16_t margin : m_props.m_margins)
            block << margin;
        block << m_props.m_nMaxWidth;
        return;
    }
    for (int16_t& margin : m_props.m_margins)
        block >> margin;
    block >> m_props.m_nMaxWidth;
    // Until the next _Formatting, _GetPaperInfo reports a height of -1 for a list without an
    // owning item.
    m_nLayoutHeight = -1;
}

void CPlvSomaTextList::_XMLArchiveProperty(CKwzXMLBlock& block, CPlvCtrl* parentCtrl)
{
    CPlvSubList::_XMLArchiveProperty(block, parentCtrl);
    IKWZXMLElement* paraList = block._GetParentElement();
    if (parentCtrl == nullptr || paraList == nullptr)
        return;
    // Holds the parent node while owner, a plain pointer to the same object, is in use.
    CKwzComPtr<IKWZXMLNode> up(paraList->getParentNode());
    auto* owner = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(up));
    if (block.IsStoring()) {
        if (owner == nullptr)
            return;
        block.SetAttributeUNIT(owner, L"m:maxWidth", m_props.m_nMaxWidth, kUnitMM);
        CKwzComPtr<IKWZXMLElement> margins(block.CreateElementNS(L"m:textMargin"));
        if (!margins) {
            KwzRaiseError(kErrorMemory);
            return;
        }
        for (int side = 0; side < 4; ++side)
            block.SetAttributeUNIT(margins, kMarginNames[side], m_props.m_margins[side], kUnitMM);
        // paraList is a child of owner, which makes it a valid reference point for the insertion.
        owner->insertBefore(margins, paraList);
        return;
    }
    if (owner != nullptr) {
        // Both ends 0: the width is taken as written.
        block.GetAttributeUNIT(owner, L"m:maxWidth", m_props.m_nMaxWidth, 0, 0);
        CKwzComPtr<IKWZXMLElement> margins(CKwzXMLBlock::_FindChildElement(owner, L"m:textMargin"));
        // An element missing from the file leaves the margins as they are.
        if (margins) {
            for (int side = 0; side < 4; ++side)
                block.GetAttributeUNIT(margins, kMarginNames[side], m_props.m_margins[side], int16_t{0}, int16_t{0});
        }
    }
    m_nLayoutHeight = -1;
}

void CPlvSomaTextList::_ResetPara(CKwzPara* para)
{
    // Unlike a note's reset, this leaves the margins and the layout width alone.
    _EmptyPara(para);
}

void CPlvSomaTextList::_GetMargins(int32_t* margins) const
{
    for (int i = 0; i < 4; ++i)
        margins[i] = m_props.m_margins[i];
}

int32_t CPlvSomaTextList::_GetTextYS() const
{
    // A content extent of 1200 with top and bottom margins of 100 and 150 gives 1450. With a text
    // direction set, the first character's height replaces the extent, provided there is a head
    // paragraph.
    int32_t text = _GetContentExtent(0);
    if (_GetTextDirection() != 0 && _GetHeadPara() != nullptr)
        text = static_cast<int32_t>(_GetHeadPara()->_GetCharShape(0)->_GetHeight());
    return text + _CalcVertMargin();
}

void CPlvSomaTextList::_Formatting(int32_t limit, const CKwzSize& size, bool force, bool fixedLayout)
{
    // Keeps the box unswapped, since the paper recorded below is measured from it even for
    // vertical text.
    const CKwzSize outer = size;
    int64_t width = size.cx;
    int64_t height = size.cy;
    // For vertical text the box height becomes the width tested below. Growing a box from 5000 x
    // 2000 to 5000 x 3000 thus keeps horizontal lines but breaks vertical ones again.
    if (_GetIsVertText() != 0)
        std::swap(width, height);
    // A new height alone leaves the lines as they are: a single column does not
    // balance its text over the height. A new wrap limit breaks them again (a topic
    // sized narrower by hand wraps its title).
    if (width != m_props.m_nMaxWidth || force || limit != m_ownerLayout.m_nLimit ||
        fixedLayout != m_ownerLayout.m_bFixedLayout)
        _InvalidateParas(false);
    m_props.m_nMaxWidth = static_cast<int32_t>(width);
    m_nLayoutHeight = static_cast<int32_t>(height);
    // Kept also when nothing is due: the next run, after an edit, lays the text out so.
    m_ownerLayout.m_bKnown = true;
    // The paper is the box less its margins: 5000 wide with 100 on either side gives 4800. These
    // fields are overwritten only after the test above has compared the old limit and flag.
    m_ownerLayout.m_nPaperWidth = static_cast<int32_t>(outer.cx - _CalcHorzMargin());
    m_ownerLayout.m_nPaperHeight = static_cast<int32_t>(outer.cy - _CalcVertMargin());
    m_ownerLayout.m_nLimit = limit;
    m_ownerLayout.m_bFixedLayout = fixedLayout;
    if (_UpdateRequired()) {
        // Must follow the record above, which supplies the context's paper, limit and flag.
        const std::unique_ptr<CPlvUserPgnCtx> ctx = _MakeOwnerPgnCtx();
        PlvListFormatting(this, 0, -1, ctx.get(), nullptr);
    }
    // Measured even when no layout was due, so that _IsOwnerExtentChanged compares later edits
    // with the present extent.
    m_ownerLayout.m_nTextXS = _GetTextXS();
    m_ownerLayout.m_nTextYS = _GetTextYS();
}

std::unique_ptr<CPlvUserPgnCtx> CPlvSomaTextList::_MakeOwnerPgnCtx() const
{
    if (!m_ownerLayout.m_bKnown)
        return nullptr;
    // The context points at the list's own margins and does not copy them, so it must be gone
    // before the list is.
    return std::make_unique<CPlvRectPgnCtx>(_GetNerveAble(kLayoutNerve, 0), const_cast<CPlvSomaTextList*>(this),
                                            m_ownerLayout.m_nPaperWidth, m_ownerLayout.m_nPaperHeight,
                                            m_props.m_margins, m_ownerLayout.m_nLimit, m_ownerLayout.m_bFixedLayout);
}

bool CPlvSomaTextList::_IsOwnerExtentChanged() const
{
    return _GetTextXS() != m_ownerLayout.m_nTextXS || _GetTextYS() != m_ownerLayout.m_nTextYS;
}
