/*
 * Supplies the note bundle list with its column definition, paper size and display name, empties
 * it for reuse, and creates it on demand for a sheet. The sheet keeps the created list, so later
 * requests get the same object until the sheet drops it.
 */
#include "engine/model/notes/CPlvNoteBundleList.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

#include "engine/model/nerve/IPlvSheetMap.h"

#include "engine/text/para/CKwzPara.h"
#include "foundation/KwzPlatform.h"

namespace {
constexpr wchar_t kDisplayName[] = L"Note Edit";
}  // namespace

CPlvColDef* CPlvNoteBundleList::_GetColDef(CKwzPara*)
{
    return PlvGetDefaultColDef();
}

bool CPlvNoteBundleList::_GetPaperInfo(int32_t page, int32_t* width, int32_t* height, int32_t* margins)
{
    m_pageDef._GetContentSize(page, width, height, margins, false);
    return true;
}

void CPlvNoteBundleList::_GetUserDesc(wchar_t* buffer, uint32_t capacity)
{
    if (buffer == nullptr || capacity == 0)
        return;
    // One place is kept for the terminator: capacity 5 yields "Note", and capacity 10 or more
    // yields all nine characters.
    const uint32_t length =
        std::min<uint32_t>({capacity - 1, PLVNOTEBUNDLE_MAX_DESC, static_cast<uint32_t>(std::size(kDisplayName) - 1)});
    std::copy_n(kDisplayName, length, buffer);
    buffer[length] = L'\0';
}

void CPlvNoteBundleList::_Reset(CPlvRootNerveCtx* ctx)
{
    if (CKwzPara* head = _GetHeadPara()) {
        // The paragraphs form a ring, so the head is alone once its next is itself. The head is
        // kept and only emptied.
        while (head->_GetNext() != head)
            _DeletePara(ctx, head->_GetNext(), true);
        _ResetPara(head);
    }
    _LeaveListChain();
    _SetParentCtrl(nullptr);
    // Layouts are dropped while the count still covers their pages; after it becomes 0 this loop
    // would reach none of them.
    for (uint32_t i = 0; i < _GetColDesCount(); ++i)
        _GetColDesPtr(i)->_DropLayoutFrom(0);
    _SetColDesCount(0);
}

CPlvNoteBundleList* PlvGetNoteBundleList(IPlvSheetMap* sheet)
{
    if (sheet == nullptr)
        return nullptr;
    if (sheet->_GetNoteBundleList() == nullptr) {
        std::shared_ptr<CPlvNoteBundleList> list(new (std::nothrow) CPlvNoteBundleList, [](CPlvNoteBundleList* made) {
            made->_ReleaseList(nullptr);
            delete made;
        });
        if (list == nullptr) {
            _IntSetLastError(2);
            return nullptr;
        }
        sheet->_SetNoteBundleList(std::move(list));
    }
    return sheet->_GetNoteBundleList();
}
