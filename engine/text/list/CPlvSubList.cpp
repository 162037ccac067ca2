/*
 * Keeps text direction, line wrap and vertical alignment packed in one property word, and moves
 * that word between parameter sets, binary and XML archives and snapshots. Changes that affect
 * line breaking invalidate the paragraphs, while the alignment only shifts finished text through
 * _GetVertAlignOffset. Derived lists call these methods first and add their own fields, and use
 * _EmptyPara to clear a paragraph.
 */
#include "engine/text/list/CPlvSubList.h"

#include <cstddef>

#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/para/CPlvPara.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {
constexpr int64_t N = KWZ_PF_NONE;
// Every row of the table addresses this one word; shift and bit count tell the fields apart. The
// direction has three bits at shift 0, so a value of 9 is kept as 1.
constexpr uint64_t kWord = offsetof(PLVSUBLISTPROPS, m_nProperty);
}  // namespace

// The direction keeps any value's low three bits; wrap and alignment take only their
// named values.
const KWZPARAMFIELD CPlvSubList::s_exchange[] = {
    {PLVSUBLIST_ITEM_DIRECTION, N, kWord, N, KWZ_PF_UINT32, 0, 3, nullptr, nullptr},
    {PLVSUBLIST_ITEM_LINEWRAP, 0, kWord, 2, KWZ_PF_UINT32, kLineWrapShift, 2, nullptr, nullptr},
    {PLVSUBLIST_ITEM_VERTALIGN, 0, kWord, 2, KWZ_PF_UINT32, kVertAlignShift, 2, nullptr, nullptr},
    {0, N, 0, N, KWZ_PF_END, KWZ_PF_NOBIT, KWZ_PF_NOBIT, nullptr, nullptr},
};

int32_t CPlvSubList::_GetVertAlignOffset(int32_t n)
{
    const CPlvCtrl* base = _GetBaseCtrl();
    if (n == -1 && base != nullptr && base->_GetCtrlID() == PLVCTRLID_TEXTBOX)
        return 0;
    const uint32_t align = _GetVertAlign();
    if (align == PLVVERTALIGN_TOP)
        return 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    _GetPaperInfo(n, &width, &height, margins);
    // With a height of 3000 and an extent of 1000, centred text moves down 1000 and bottom text
    // 2000. The subtraction is done in 64 bits so that it cannot overflow.
    const int64_t free = int64_t{height} - _GetContentExtent(static_cast<uint32_t>(n));
    // Text that fills or exceeds the height starts at the top, whatever the alignment.
    if (free <= 0)
        return 0;
    return static_cast<int32_t>(align == PLVVERTALIGN_CENTER ? free / 2 : free);
}

bool CPlvSubList::_SetProperty(CKwzParameterSet& set)
{
    _InvalidateColDes(0, nullptr, true);
    // Compares the set with the present values, so it must run before the exchange overwrites
    // them. A change of alignment alone does not invalidate the paragraphs.
    if (set.IsChanged(PLVSUBLIST_ITEM_DIRECTION, _GetTextDirection()) ||
        set.IsChanged(PLVSUBLIST_ITEM_LINEWRAP, _GetLineWrap()))
        _InvalidateParas(false);
    KwzParamExchange(set, &m_props, s_exchange, false);
    return true;
}

bool CPlvSubList::_GetProperty(CKwzParameterSet* set)
{
    if (set != nullptr)
        KwzParamExchange(*set, &m_props, s_exchange, true);
    return true;
}

bool CPlvSubList::_CopyProperty(CPlvRootNerveCtx* ctx, const CPlvList* source, CPlvCtrl* parentCtrl)
{
    if (!CPlvList::_CopyProperty(ctx, source, parentCtrl))
        return false;
    // Every kind that copies from another copies from its own kind.
    m_props = static_cast<const CPlvSubList*>(source)->m_props;
    return true;
}

void CPlvSubList::_ArchiveProperty(CKwzDataBlock& block, CPlvCtrl* parentCtrl)
{
    CPlvList::_ArchiveProperty(block, parentCtrl);
    // Storing and reading both skip the word without a parent control, so both must run under the
    // same condition.
    if (parentCtrl == nullptr)
        return;
    if (block.IsStoring())
        block << m_props.m_nProperty;
    else
        block >> m_props.m_nProperty;
}

void CPlvSubList::_XMLArchiveProperty(CKwzXMLBlock& block, CPlvCtrl* parentCtrl)
{
    CPlvList::_XMLArchiveProperty(block, parentCtrl);
    IKWZXMLElement* element = block._GetParentElement();
    if (parentCtrl == nullptr || element == nullptr)
        return;
    // These names are what the file holds; changing one would make existing files unreadable for
    // that value. The null name ends each table.
    static const tagENUMLIST kWraps[] = {
        {PLVLINEWRAP_NORMAL, L"Normal"}, {PLVLINEWRAP_GRIP, L"Grip"}, {PLVLINEWRAP_AUTO, L"Auto"}, {0, nullptr}};
    static const tagENUMLIST kAligns[] = {
        {PLVVERTALIGN_TOP, L"Top"}, {PLVVERTALIGN_CENTER, L"Center"}, {PLVVERTALIGN_BOTTOM, L"Bottom"}, {0, nullptr}};
    if (block.IsStoring()) {
        block.SetAttribute(element, L"m:wrap", kWraps, _GetLineWrap());
        block.SetAttribute(element, L"m:vertAlign", kAligns, _GetVertAlign());
        // Direction 0 is left out, and reading takes a missing attribute as 0.
        if (_GetTextDirection() != 0)
            block.SetAttribute(element, L"m:direction", _GetTextDirection());
        return;
    }
    uint32_t value = 0;
    _SetTextDirection(block.GetAttribute(element, L"m:direction", value, 0u, 0u) ? value : 0);
    // Seeded with the current value: unlike the direction, a missing wrap or alignment leaves the
    // list's setting unchanged.
    value = _GetLineWrap();
    if (block.GetAttribute(element, L"m:wrap", kWraps, value))
        _SetLineWrap(value);
    value = _GetVertAlign();
    if (block.GetAttribute(element, L"m:vertAlign", kAligns, value))
        _SetVertAlign(value);
}

void CPlvSubList::_GetUserDesc(wchar_t* buffer, uint32_t capacity)
{
    if (buffer == nullptr || capacity == 0)
        return;
    // Zeroed, so a list without an owning control yields an empty string.
    wchar_t desc[PLVCTRL_USERDESC_SIZE] = {};
    if (CPlvCtrl* owner = _GetBaseCtrl())
        owner->GetUserDesc(desc);
    uint32_t i = 0;
    // One place is kept for the terminator: a capacity of 4 copies at most three characters, a
    // capacity of 1 none.
    for (; i + 1 < capacity && i < PLVCTRL_USERDESC_SIZE && desc[i] != L'\0'; ++i)
        buffer[i] = desc[i];
    buffer[i] = L'\0';
}

void CPlvSubList::_SaveSnapshot(CKwzArchive& archive, CKwzParameterSet*) const
{
    archive << m_props.m_nProperty;
}

void CPlvSubList::_RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet*)
{
    archive >> m_props.m_nProperty;
    // The restored word may bring another direction or wrap, and no comparison is made, so every
    // restore invalidates the paragraphs.
    _InvalidateParas(false);
}

void CPlvSubList::_EmptyPara(CKwzPara* para)
{
    const uint32_t begin = para->_GetBufBegin();
    // Keeps what lies before begin and the final character. With 10 characters and begin at 2,
    // seven are deleted and three remain; a count of begin + 1 has nothing to delete.
    if (para->_GetCharCount() > begin + 1)
        _DeleteTextBuf(para, begin, para->_GetCharCount() - begin - 1);
    para->_RemoveRangeTag(0);
    // The count is read again after the deletion, so shape 0 covers just the characters that
    // remain.
    para->_SetCharShapeID(0, para->_GetCharCount(), 0, true, true);
    // The cast is unchecked: the paragraph passed in must be a CPlvPara.
    static_cast<CPlvPara*>(para)->_SetParaShapeID(0);
    para->_SetParaStyle(0);
}
