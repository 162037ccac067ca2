/*
 * Gives a note its default form, lays its text out and measures it. _Formatting puts the whole
 * text on one very tall page, takes the note's height from the result and records paper, limit and
 * extent in m_ownerLayout. From that record _MakeOwnerPgnCtx rebuilds the same context, and
 * _IsOwnerExtentChanged detects a changed size. PlvFormatSomaNoteTextPage lays the same list out
 * page by page instead and drops the record.
 */
#include "engine/text/list/CPlvNoteList.h"

#include <utility>

#include "engine/format/PlvListFormatting.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/text/char/CKwzCharShape.h"
#include "engine/text/list/CPlvRectPgnCtx.h"
#include "engine/text/para/CKwzPara.h"

namespace {
// The kind of nerve whose layout a note belongs to.
constexpr uint32_t kLayoutNerve = 0x20;
}  // namespace

bool CPlvNoteList::_Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parentCtrl)
{
    if (!CPlvSubList::_Init(ctx, parentCtrl))
        return false;
    InitForm();
    _SetLineWrap(PLVLINEWRAP_AUTO);
    return true;
}

void CPlvNoteList::_InitWithoutPara(CPlvRootNerveCtx*, CPlvCtrl* parentCtrl)
{
    _SetParentCtrl(parentCtrl);
    _SetUpdateFlags(KWZ_LISTUPDATE_PARAINFO);
    InitForm();
    _SetLineWrap(PLVLINEWRAP_AUTO);
}

void CPlvNoteList::InitForm()
{
    for (int16_t& margin : m_margins)
        margin = PLVNOTE_DEFAULT_MARGIN;
    m_nWidth = PLVNOTE_DEFAULT_WIDTH;
    m_nHeight = PLVNOTE_DEFAULT_HEIGHT;
    // No width that _Formatting works out from the default form is -1, so its next run invalidates
    // the paragraphs.
    m_nLastWidth = -1;
    m_nLastHeight = -1;
}

bool CPlvNoteList::_GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins)
{
    *width = m_nWidth;
    *height = m_nHeight;
    if (margins != nullptr)
        _GetMargins(margins);
    return true;
}

void CPlvNoteList::_ResetPara(CKwzPara* para)
{
    _EmptyPara(para);
    InitForm();
}

void CPlvNoteList::_GetMargins(int32_t* margins) const
{
    for (int i = 0; i < 4; ++i)
        margins[i] = m_margins[i];
}

int32_t CPlvNoteList::_GetTextYS() const
{
    int32_t text = 0;
    // With a text direction set, the first character's height stands for the text. A list without
    // a head paragraph falls back to the content extent.
    if (_GetTextDirection() != 0 && _GetHeadPara() != nullptr) {
        text = static_cast<int32_t>(_GetHeadPara()->_GetCharShape(0)->_GetHeight());
    } else {
        text = _GetContentExtent(0);
    }
    return text + _CalcVertMargin();
}

void CPlvNoteList::_Formatting(bool force, const CKwzSize* size)
{
    int32_t w = m_nWidth;
    int32_t h = m_nHeight;
    int32_t limit = PLVNOTE_MAX_LINE - _CalcHorzMargin();
    if (size != nullptr) {
        // With the default margins (283 + 283), a requested width of 600 is raised to 1000 and
        // leaves a line limit of 434.
        w = size->cx < PLVNOTE_MIN_WIDTH ? PLVNOTE_MIN_WIDTH : static_cast<int32_t>(size->cx);
        limit = w - _CalcHorzMargin();
        m_nWidth = limit;
    }
    // Taken before the swap: the paper is built from the unswapped width, while the change test
    // below compares the swapped one for vertical text.
    const int32_t outerWidth = w;
    if (_GetIsVertText() != 0)
        std::swap(w, h);
    // A new height alone leaves the lines as they are: a note's single column does not
    // balance its text over the height.
    if (w != m_nLastWidth || force)
        _InvalidateParas(false);
    m_nLastWidth = w;
    m_nLastHeight = h;
    // Kept also when nothing is due: the next run, after an edit, lays the text out so.
    m_ownerLayout.m_bKnown = true;
    m_ownerLayout.m_nPaperWidth = outerWidth - _CalcHorzMargin();
    m_ownerLayout.m_nLimit = limit;
    if (_UpdateRequired()) {
        // The context is built from m_ownerLayout, so the fields above must be set first.
        const std::unique_ptr<CPlvUserPgnCtx> ctx = _MakeOwnerPgnCtx();
        PlvListFormatting(this, 0, -1, ctx.get(), nullptr);
        m_nHeight = _GetTextYS();
    }
    m_ownerLayout.m_nTextXS = _GetTextXS();
    m_ownerLayout.m_nTextYS = _GetTextYS();
}

std::unique_ptr<CPlvUserPgnCtx> CPlvNoteList::_MakeOwnerPgnCtx() const
{
    if (!m_ownerLayout.m_bKnown)
        return nullptr;
    // The context keeps a pointer to m_margins, so it must not outlive the list.
    return std::make_unique<CPlvNotePgnCtx>(_GetNerveAble(kLayoutNerve, 0), const_cast<CPlvNoteList*>(this),
                                            m_ownerLayout.m_nPaperWidth, PLVNOTE_PAGE_HEIGHT, m_margins,
                                            m_ownerLayout.m_nLimit);
}

bool CPlvNoteList::_IsOwnerExtentChanged() const
{
    return _GetTextXS() != m_ownerLayout.m_nTextXS || _GetTextYS() != m_ownerLayout.m_nTextYS;
}

int32_t PlvFormatSomaNoteTextPage(CPlvNoteList* list, bool continued, int32_t width, int32_t height, int32_t& page)
{
    if (list == nullptr)
        return PLVFORMAT_FAILED;
    const int32_t p = page;
    // A valid single-page layout of the same width is reused if it fits the free height; otherwise
    // the text is paginated below.
    if (!list->_UpdateRequired() && list->_GetColDesCount() == 1 && p == 0 &&
        list->_GetColDesPtr(0)->_GetWidth() == width) {
        const int32_t extent = list->_GetContentExtent(0);
        if (height >= extent) {
            page = -1;
            return extent;
        }
    }
    // An index of -1 marks a note that has already ended, so there is no page to lay out.
    if (p < 0)
        return PLVFORMAT_FAILED;
    // Laid out on the pages' paper, the note keeps no owner's context to repeat.
    list->m_ownerLayout.m_bKnown = false;
    CPlvSomaNoteTextPgnCtx ctx(list->_GetRootNerve(), list, width, height);
    list->_ResetPagination(static_cast<uint32_t>(p));
    const uint32_t mode = continued ? (PLVFORMAT_PAGE | PLVFORMAT_CONTINUED) : PLVFORMAT_PAGE;
    const int32_t result = PlvListFormatting(list, mode, p, &ctx, nullptr);
    if (result == PLVFORMAT_FAILED)
        return PLVFORMAT_FAILED;
    // The page index stays as it was, so the caller can ask for the same page again.
    if (result == PLVFORMAT_NOTHING_PLACED)
        return 0;
    // A page still invalid means text is left over: after page 0 the index becomes 1.
    page = list->_HasInvalidPage() ? p + 1 : -1;
    CPlvSomaNoteTextColDes* des = list->_GetColDesPtr(static_cast<uint32_t>(p));
    if (des == nullptr)
        return 0;
    // The shortcut at the top compares this width on a later call.
    des->_SetWidth(width);
    return list->_GetContentExtent(static_cast<uint32_t>(p));
}
