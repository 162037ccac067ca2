/*
 * Keeps a document's sheets, modified state, password and storage in step with one another. Moving
 * or deleting a sheet and setting the password go through _MarkChanged, while MarkSheetChanged
 * raises only m_modified, so that undoing a sheet's edits can make the book unmodified again. Data
 * lives in the book's own storage or in a temporary one borrowed from the engine, and the one in
 * use is released before the other takes over. Clear empties the sheets and then has _Reset cut
 * the book down to the first of them.
 */
#include "engine/book/CPlvBook.h"

#include <algorithm>
#include <new>

#include "engine/book/CPlvBinDataManager.h"
#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/PlvPasswordPrompt.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/undo/IPlvUndoManager.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzStrUtil.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/cfb/CKwzMainStorage.h"

CPlvBook::CPlvBook()
    : m_printInfo(std::make_unique<CPlvBookPrintInfo>()), m_storage(std::make_unique<CKwzMainStorage>())
{
    m_summary._SetOwner(this);
    m_printInfo->_SetOwner(this);
}

CPlvBook::~CPlvBook()
{
    for (CPlvSheet* sheet : m_sheets)
        sheet->Release();
    m_sheets.clear();
    _ReleaseStorage();
    _ReleaseXmlFileHandle();
    if (m_container != nullptr)
        m_container->_RemoveBook(this);
}

IPlvBookPrintInfo* CPlvBook::GetBookPrintInfo()
{
    return m_printInfo.get();
}

IPlvEngine* CPlvBook::_GetEngine() const
{
    return m_container != nullptr ? m_container->_GetEngine() : nullptr;
}

bool CPlvBook::_CreateParameterSet()
{
    m_params = KwzCreateParameterSet(PLVSET_BOOK);
    return m_params != nullptr;
}

// ---- Sheets ------------------------------------------------------------------------------

IPlvSheet* CPlvBook::NewSheet(IPlvSheetContainer* container)
{
    IPlvSheet* made = container != nullptr ? container->NewSheet(this) : nullptr;
    // The list holds only CPlvSheet objects, so for any other kind the reference the container
    // returned is given back. The reference of a sheet that is kept lasts until DeleteSheet or the
    // destructor releases it.
    auto* sheet = dynamic_cast<CPlvSheet*>(made);
    if (sheet == nullptr) {
        if (made != nullptr)
            made->Release();
        return nullptr;
    }
    if (m_sheets.empty())
        sheet->SetActive();
    m_sheets.push_back(sheet);
    return sheet;
}

CPlvSheet* CPlvBook::_FindSheet(uint32_t sheetID, size_t* index) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (m_sheets[i]->GetSheetID() == sheetID) {
            if (index != nullptr)
                *index = i;
            return m_sheets[i];
        }
    }
    return nullptr;
}

void CPlvBook::DeleteSheet(int32_t sheetID)
{
    if (m_sheets.empty())
        return;
    // -1 deletes all the sheets. They leave m_sheets before they are released, here and in the
    // single case below, so a sheet that calls back into the book while it goes is no longer found
    // there.
    if (sheetID == -1) {
        std::vector<CPlvSheet*> sheets;
        sheets.swap(m_sheets);
        for (CPlvSheet* sheet : sheets)
            sheet->Release();
    } else {
        size_t index = 0;
        CPlvSheet* sheet = _FindSheet(static_cast<uint32_t>(sheetID), &index);
        if (sheet == nullptr)
            return;
        m_sheets.erase(m_sheets.begin() + static_cast<std::ptrdiff_t>(index));
        sheet->Release();
    }
    _MarkChanged();
}

IPlvSheet* CPlvBook::NextSheet(uint32_t& cursor)
{
    return _NextSheet(cursor);
}

IPlvSheet* CPlvBook::GetSheet(uint32_t sheetID)
{
    return _FindSheet(sheetID, nullptr);
}

IPlvSheet* CPlvBook::GetSheetByUUID(const _GUID& uuid)
{
    for (CPlvSheet* sheet : m_sheets)
        if (PlvIsEqualGUID(sheet->_GetSheetUUID(), uuid))
            return sheet;
    return nullptr;
}

bool CPlvBook::MoveSheet(uint32_t target, uint32_t sheetID)
{
    size_t index = 0;
    if (m_sheets.empty() || target >= m_sheets.size() || _FindSheet(sheetID, &index) == nullptr)
        return false;
    // A sheet already in place counts as moved, but the book is not marked changed.
    if (index == target)
        return true;
    const auto from = m_sheets.begin() + static_cast<std::ptrdiff_t>(index);
    const auto to = m_sheets.begin() + static_cast<std::ptrdiff_t>(target);
    // Only the sheets between the two places shift, by one. With A B C D, moving index 0 to 2
    // gives B C A D, and moving index 3 to 1 gives A D B C.
    if (index < target)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    _MarkChanged();
    return true;
}

bool CPlvBook::IsEmpty()
{
    // No sheets means empty and two or more mean not empty, even if each of them is blank; only a
    // single sheet is asked about its content.
    if (m_sheets.size() != 1)
        return m_sheets.empty();
    return m_sheets.front()->IsEmpty();
}

IPlvSheet* CPlvBook::GetActiveSheet()
{
    for (CPlvSheet* sheet : m_sheets)
        if (sheet->IsActive())
            return sheet;
    return nullptr;
}

uint32_t CPlvBook::_GetActiveSheetIndex() const
{
    for (size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i]->IsActive())
            return static_cast<uint32_t>(i);
    return 0;
}

bool CPlvBook::ResetAllViews()
{
    bool all = true;
    // RefreshViews stands before the && so that the remaining sheets are still refreshed after one
    // has failed.
    for (CPlvSheet* sheet : m_sheets)
        all = sheet->RefreshViews() && all;
    return all;
}

// ---- Modified state and fields -----------------------------------------------------------

uint8_t CPlvBook::IsModified(bool askSheets)
{
    // The book's own state wins and is returned as it is, 1 to 3. The sheets are asked only when
    // it is 0, and one modified sheet then gives 1.
    if (m_modified != 0 || !askSheets)
        return m_modified;
    for (CPlvSheet* sheet : m_sheets)
        if (sheet->_IsModified() != 0)
            return 1;
    return 0;
}

void CPlvBook::SetModified(uint8_t state, bool propagate)
{
    // Two bits are kept, so 5 is taken as 1.
    state &= 0x3;
    // A state put back as it was is no change of the book's own.
    if (state == 0)
        m_changedItself = false;
    else if (state != m_modified)
        m_changedItself = true;
    m_modified = state;
    // State 2 stays with the book even when propagate is set. Other states go down to the sheets,
    // and each undo manager learns whether its present place is the saved one, which holds only
    // for state 0.
    if (state == 2 || !propagate)
        return;
    for (CPlvSheet* sheet : m_sheets) {
        sheet->_SetModifiedFlag(state);
        if (IPlvUndoManager* undo = sheet->_GetUndoManager())
            undo->SetSavedPlace(state == 0);
    }
}

void CPlvBook::SheetReturnedToSaved()
{
    // Undo in a sheet cannot take back a change of the book itself. After an edit and its undo
    // m_modified returns to 0, but if a sheet was also moved in between, m_changedItself keeps it
    // at 1.
    if (m_changedItself)
        return;
    for (const CPlvSheet* sheet : m_sheets)
        if (sheet->_IsModified() != 0)
            return;
    m_modified = 0;
}

void CPlvBook::SetPathName(const wchar_t* path)
{
    CommonMain::Util::StringUtil::Ustrlcpy(m_pathName, path != nullptr ? path : L"", PLV_BOOK_PATH_SIZE);
}

void CPlvBook::SetFilterName(const wchar_t* name)
{
    CommonMain::Util::StringUtil::Ustrlcpy(m_filterName, name != nullptr ? name : L"", PLV_BOOK_FILTER_SIZE);
}

void CPlvBook::SetPassword(const wchar_t* password)
{
    CommonMain::Util::StringUtil::Ustrlcpy(m_password, password != nullptr ? password : L"", PLV_BOOK_PASSWORD_SIZE);
    _MarkChanged();
}

void CPlvBook::ClearPasswordFlag(int32_t value)
{
    // Only 0 has an effect; any other value leaves the flag and the modified state alone.
    if (value != 0)
        return;
    m_passwordFlag = 0;
    _MarkChanged();
}

bool CPlvBook::SetParameterSet(IKwzParameterSet* set)
{
    CKwzParameterSet mine(m_params, true);
    // The given values are merged into the book's own set, so m_params stays the same object. The
    // book is marked changed even when set is null or the merge fails.
    const bool merged = set != nullptr && !mine.IsEmpty() && mine.Merge(CKwzParameterSet(set, true));
    _MarkChanged();
    return merged;
}

// ---- Substituted faces -------------------------------------------------------------------

bool CPlvBook::_IsSubstFace(uint32_t faceID) const
{
    return std::find(m_substFaces.begin(), m_substFaces.end(), faceID) != m_substFaces.end();
}

bool CPlvBook::_AddSubstFace(uint32_t faceID)
{
    try {
        // Duplicates are kept: a face added twice is still listed after one _DelSubstFace.
        m_substFaces.push_back(static_cast<uint16_t>(faceID));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void CPlvBook::_DelSubstFace(uint32_t faceID)
{
    if (faceID == 0xFFFFFFFF) {
        m_substFaces.clear();
        return;
    }
    const auto found = std::find(m_substFaces.begin(), m_substFaces.end(), faceID);
    if (found != m_substFaces.end())
        m_substFaces.erase(found);
}

// ---- Storage and the package file ----------------------------------------------------------

CKwzStorage* CPlvBook::_GetStorage() const
{
    return m_attached != nullptr ? m_attached : m_storage.get();
}

void CPlvBook::_ReleaseStorage()
{
    // The attached storage belongs to the engine, so it is only forgotten here, never closed.
    if (m_attached != nullptr) {
        m_attached = nullptr;
        return;
    }
    if (m_storage->_GetIStorage() != nullptr) {
        // The manager must let go of the file's binary data before Close, while the storage can
        // still be read.
        if (CPlvBinDataManager* manager = PlvBinMan())
            manager->_ReleaseFileStorage(m_storage.get());
        m_storage->Close();
    }
}

void CPlvBook::_AttachTempStorage()
{
    if (m_attached != nullptr)
        return;
    // With nothing attached, this closes the book's own storage. If there is no engine, m_attached
    // stays null and _GetStorage goes on returning that closed storage.
    _ReleaseStorage();
    IPlvEngine* engine = _GetEngine();
    m_attached = engine != nullptr ? engine->_GetTempStorage() : nullptr;
}

bool CPlvBook::_SetStorage(CKwzMainStorage* file)
{
    if (file == nullptr || file->_GetIStorage() == nullptr)
        return false;
    // Bound already: releasing would move the binary data out of the file for nothing.
    if (m_attached == nullptr && m_storage->_GetIStorage() == file->_GetIStorage())
        return true;
    // This also drops an attached temporary storage; otherwise _GetStorage would go on preferring
    // it to the file's.
    _ReleaseStorage();
    return m_storage->AttachFrom(*file);
}

bool CPlvBook::_RequestPassword(const wchar_t* path)
{
    const PLVPASSWORDPROMPT prompt = PlvPasswordPrompt::Get();
    if (prompt == nullptr)
        return false;
    wchar_t entered[PLV_BOOK_PASSWORD_SIZE] = {};
    bool given = prompt(path != nullptr ? path : L"", entered, PLV_BOOK_PASSWORD_SIZE);
    // A prompt that filled the whole buffer still gives a terminated text.
    entered[PLV_BOOK_PASSWORD_SIZE - 1] = L'\0';
    // An empty answer counts as a refusal, so the password the book already has stays as it was.
    given = given && entered[0] != L'\0';
    if (given)
        SetPassword(entered);
    // The local copy is wiped whether or not a password was given, so that it does not linger on
    // the stack.
    KwzWipeText(entered, PLV_BOOK_PASSWORD_SIZE);
    return given;
}

void CPlvBook::_CreateXmlFileHandle(const wchar_t* path, bool skip)
{
    // A handle that is already open is kept whatever the new path is; _ReleaseXmlFileHandle must
    // come first to switch files.
    if (m_packageFile != KWZ_INVALID_FILE_HANDLE || skip)
        return;
    m_packageFile = _IntCreateFile(path, KWZ_GENERIC_READ, 0, nullptr, KWZ_OPEN_EXISTING, 0);
}

void CPlvBook::_ReleaseXmlFileHandle()
{
    if (m_packageFile != KWZ_INVALID_FILE_HANDLE)
        _IntFileClose(&m_packageFile);
    m_packageFile = KWZ_INVALID_FILE_HANDLE;
}

// ---- Clearing ----------------------------------------------------------------------------

void CPlvBook::Clear()
{
    for (CPlvSheet* sheet : m_sheets)
        sheet->Clear();
    _Reset();
}

void CPlvBook::_ResetFields()
{
    // The fields are written directly because SetPassword and ClearPasswordFlag would mark the
    // book changed.
    m_bookFlags = 0;
    m_password[0] = L'\0';
    m_filterName[0] = L'\0';
    m_pathName[0] = L'\0';
    m_binaryFormat = 0;
    m_passwordFlag = 0;
    m_modified = 0;
    m_signatureFlag = 0;
}

void CPlvBook::_Reset()
{
    m_substFaces.clear();
    CKwzParameterSet(m_params, true).RemoveAll(PLVSET_BOOK);
    _AttachTempStorage();
    _ReleaseXmlFileHandle();
    _ResetFields();
    if (CPlvBinDataManager* manager = PlvBinMan())
        manager->_ClearHeldID();
    m_summary.Clear();
    m_printInfo->Clear();
    if (m_sheets.empty())
        return;
    m_sheets.front()->_Clear();
    // Emptying the map marked the book changed; only the sheets that go count.
    m_modified = 0;
    // Deleting from the back leaves the first sheet in place. Each DeleteSheet marks the book
    // changed: a book of three sheets ends with m_modified at 1, a book of one sheet with 0.
    while (m_sheets.size() > 1)
        DeleteSheet(static_cast<int32_t>(m_sheets.back()->GetSheetID()));
}
