/*
 * Keeps one reference for each listed sheet: a new sheet gets its reference, container link and
 * initial state before it joins the list, and only then its id from the engine. Look-ups by id and
 * idle calls walk the list in order of creation, and the pointers found by id carry no added
 * reference. Removal drops the entry without releasing the sheet; the destructor releases what is
 * still listed.
 */
#include "engine/book/CPlvSheetContainer.h"

#include <algorithm>
#include <new>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/shell/IPlvEngine.h"
#include "foundation/BaseComObject.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzPlatform.h"

CPlvSheetContainer::~CPlvSheetContainer()
{
    std::vector<CPlvSheet*> sheets;
    // The member list is emptied before any Release, so a sheet calling back cannot disturb the
    // vector being walked.
    sheets.swap(m_sheets);
    for (CPlvSheet* sheet : sheets) {
        sheet->_SetSheetContainer(nullptr);
        sheet->Release();
    }
}

PRESULT CPlvSheetContainer::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

IPlvSheet* CPlvSheetContainer::NextSheet(uint32_t& cursor)
{
    return PlvNextAtCursor(m_sheets, cursor);
}

IPlvSheet* CPlvSheetContainer::GetSheet(uint32_t sheetID)
{
    for (CPlvSheet* sheet : m_sheets)
        if (sheet->GetSheetID() == sheetID)
            return sheet;
    return nullptr;
}

IPlvSheet* CPlvSheetContainer::NewSheet(IPlvBook* book)
{
    auto* owner = dynamic_cast<CPlvBook*>(book);
    if (owner == nullptr)
        return nullptr;
    auto* sheet = new (std::nothrow) BaseComObject<CPlvSheet>();
    if (sheet == nullptr) {
        _IntSetLastError(2);
        return nullptr;
    }
    sheet->AddRef();
    sheet->_SetSheetContainer(this);
    // A sheet that fails here was never listed, so this Release gives back the AddRef above.
    if (!sheet->_Init(owner)) {
        sheet->Release();
        return nullptr;
    }
    m_sheets.push_back(sheet);
    sheet->m_sheetID = m_engine != nullptr ? m_engine->_GetLastSheetID() : 0;
    if (PlvIsEqualGUID(sheet->_GetSheetUUID(), _GUID{}))
        sheet->_SetSheetUUID(PlvCreateGUID());
    return sheet;
}

void CPlvSheetContainer::OnIdle(int32_t code)
{
    for (CPlvSheet* sheet : m_sheets)
        sheet->_OnIdle(code);
}

void CPlvSheetContainer::_RemoveSheet(CPlvSheet* sheet)
{
    const auto found = std::find(m_sheets.begin(), m_sheets.end(), sheet);
    if (found == m_sheets.end())
        return;
    m_sheets.erase(found);
    if (m_engine != nullptr)
        m_engine->_OnRemoveSheet(sheet);
}
