// Fields in text as the editing controller keeps them: their update mode, the text
// between two places and of a field's result, the unmatched marks of field begins and
// ends, and the names of named controls.
#include <algorithm>
#include <cstring>

#include "engine/book/IPlvBook.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPath.h"
#include "foundation/KwzPlatform.h"

namespace {

// The file extension of a template document.
constexpr wchar_t kTemplateExtension[] = L".qdmt";

bool IsTemplatePath(const wchar_t* path)
{
    // One more character than the extension: a longer extension does not fit and fails.
    wchar_t ext[sizeof(kTemplateExtension) / sizeof(wchar_t) + 1] = {};
    if (!_IntSplitPath_s(path, nullptr, 0, nullptr, 0, nullptr, 0, ext, sizeof(ext) / sizeof(ext[0])))
        return false;
    for (wchar_t& ch : ext)
        if (ch >= L'A' && ch <= L'Z')
            ch = static_cast<wchar_t>(ch - L'A' + L'a');
    return std::wcscmp(ext, kTemplateExtension) == 0;
}

// The paragraphs from first (null: the head) to last (null: the last one) that hold a
// control of the mask, handed to visit in order.
template <class Visit>
bool ForEachParaWithCtrls(CPlvList* list, CKwzPara* first, CKwzPara* last, uint32_t mask, Visit visit)
{
    if (list == nullptr)
        return false;
    list->_UpdateParaInfo();
    CKwzPara* para = first != nullptr ? first : list->_GetHeadPara();
    if (last == nullptr)
        last = list->_GetLastPara();
    bool found = false;
    while (para != nullptr) {
        if (para->_CtrlExistMask(mask) != 0) {
            found = true;
            if (!visit(static_cast<CPlvPara*>(para)))
                return found;
        }
        if (para == last || para->_IsLast())
            break;
        para = para->_GetNext();
    }
    return found;
}

}  // namespace

uint32_t CPlvMarker::_GetFieldUpdateMode(uint32_t flags)
{
    if ((flags & PLVFIELD_MODE_TEMPLATE) != 0)
        return flags;
    IPlvBook* book = _GetBook();
    const wchar_t* path = book != nullptr ? book->GetPathName() : nullptr;
    if (path != nullptr && IsTemplatePath(path))
        return flags | PLVFIELD_MODE_TEMPLATE;
    return flags & ~PLVFIELD_MODE_TEMPLATE;
}

bool CPlvMarker::_AppendBufText(CKwzStringW& text, const CKwzParaPos& pos, uint32_t count, uint32_t limit)
{
    const long length = text.GetLength();
    if (limit != 0 && length >= static_cast<long>(limit))
        return false;
    if (count == 0)
        return true;
    if (pos._GetPara() == nullptr || count > pos._GetPos())
        return false;
    const uint32_t* cells = pos._GetPara()->_GetTextBuf(pos._GetPos() - count);
    // Under a limit the run's first cells are what fits.
    if (limit != 0)
        count = std::min<uint32_t>(count, static_cast<uint32_t>(limit - length));
    // Doubling the room keeps a text collected run by run linear in its length.
    const long need = length + static_cast<long>(count);
    const long room = need > text.GetAllocLength() ? std::max(need, 2 * text.GetAllocLength()) : need;
    wchar_t* buffer = text.GetBuffer(room);
    if (buffer == nullptr)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        buffer[length + static_cast<long>(i)] = static_cast<wchar_t>(cells[i]);
    text.ReleaseBuffer(need);
    return true;
}

bool CPlvMarker::_GetRangeText(const CPlvListPos& from, const CPlvListPos& to, CKwzStringW& text)
{
    if (from._IsNull() || from._GetList() != to._GetList())
        return false;
    from._GetList()->_UpdateParaInfo();
    CKwzPara* para = from._GetPara();
    uint32_t index = from._GetPos();
    for (;;) {
        const bool lastPara = para == to._GetPara() || para->_IsLast();
        const uint32_t end = para == to._GetPara() ? to._GetPos() : para->_GetCharCount();
        uint32_t run = 0;
        while (index < end) {
            const uint32_t cell = para->_GetChar(index);
            if (cell >= 32) {
                ++run;
                ++index;
                continue;
            }
            if (!_AppendBufText(text, CKwzParaPos(para, index), run, 0))
                return false;
            run = 0;
            if ((cell == KWZ_CH_PARAEND && !(text += L"\r\n")) || (cell == KWZ_CH_TAB && !(text += L'\t')))
                return false;
            index += KwzCellGroupSize(cell);
        }
        if (!_AppendBufText(text, CKwzParaPos(para, std::min(index, end)), run, 0))
            return false;
        if (lastPara)
            return true;
        para = para->_GetNext();
        index = 0;
    }
}

wchar_t* CPlvMarker::_GetFieldText(CPlvFieldCtrl* field)
{
    CPlvListPos begin;
    CPlvListPos end;
    if (!begin._GetFieldRange(field, end))
        return nullptr;
    CKwzStringW text;
    if (!_GetRangeText(begin, end, text))
        return nullptr;
    return _IntWcsdup(text);
}

void CPlvMarker::_RefreshCtrlLinks()
{
    if (m_root != nullptr)
        m_root->_UpdateLink();
}

bool CPlvMarker::_ClearUnmatched(CPlvList* list, CKwzPara* first, CKwzPara* last, uint32_t mask)
{
    return ForEachParaWithCtrls(list, first, last, mask, [](CPlvPara* para) {
        for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
            const uint32_t cell = para->_GetChar(i);
            if (cell == KWZ_CH_FIELDEND) {
                CPlvFieldEnd(*para->_GetCtrlCh(i))._SetUnmatched(false);
            } else if (cell == KWZ_CH_FIELDBEGIN) {
                if (auto* field = dynamic_cast<CPlvFieldCtrl*>(para->_GetCtrl(i)))
                    field->_SetUnmatched(false);
            }
        }
        return true;
    });
}

bool CPlvMarker::_IsUniqueCtrlName(CPlvCtrl* ctrl)
{
    const wchar_t* name = ctrl != nullptr ? ctrl->GetName() : nullptr;
    if (name == nullptr || name[0] == L'\0')
        return false;
    for (CPlvCtrl* other = _GetFirstCtrl(); other != nullptr; other = other->_GetChainNext()) {
        if (other == ctrl || (other->_GetPropertyFlag() & PLVCTRL_PROP_NAMED) == 0)
            continue;
        const wchar_t* otherName = other->GetName();
        if (otherName != nullptr && std::wcscmp(otherName, name) == 0)
            return false;
    }
    return true;
}
