// The document: one open map file with its sheets in tab order, its properties,
// statistics and print settings, its path, the filter it was read with, an optional
// password, a compound storage for the binary form and a two-bit modified state that
// every edit of a sheet raises. The object made is a BaseComObject<CPlvBook>, created and
// numbered by the book container; opening and saving hand the format work to the
// engine's filter manager.
//
// The maps reach their book through the accessors of this header; what the book owns
// beyond them is held through pointers, so that this header needs nothing of the folders
// that implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/book/CPlvBookStatistics.h"
#include "engine/book/CPlvDocSummaryInfo.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvSubstFaces.h"
#include "engine/book/PlvCursor.h"
#include "foundation/BaseComObject.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzFile.h"

class CKwzMainStorage;
class CKwzStorage;
class CPlvBookContainer;
class CPlvBookPrintInfo;
class CPlvSheet;

class CPlvBook : public BaseComObjectRoot, public IPlvBook, public IPlvSubstFaces {
public:
    CPlvBook();
    // Releases the sheets and the storage and leaves the container's list.
    ~CPlvBook() override;
    CPlvBook(const CPlvBook&) = delete;
    CPlvBook& operator=(const CPlvBook&) = delete;

    // ---- IPlvBook ----------------------------------------------------------------------
    IPlvSheet* NewSheet(IPlvSheetContainer* container) override;
    void DeleteSheet(int32_t sheetID) override;
    uint32_t GetSheetCount() override { return static_cast<uint32_t>(m_sheets.size()); }
    uint32_t EnumSheet() override { return _EnumSheet(); }
    IPlvSheet* NextSheet(uint32_t& cursor) override;
    IPlvSheet* GetSheet(uint32_t sheetID) override;
    IPlvSheet* GetSheetByUUID(const _GUID& uuid) override;
    bool MoveSheet(uint32_t target, uint32_t sheetID) override;
    bool IsEmpty() override;
    uint8_t IsModified(bool askSheets) override;
    void SetModified(uint8_t state, bool propagate) override;
    void MarkSheetChanged() override { m_modified = 1; }
    void SheetReturnedToSaved() override;
    IPlvEngine* GetEngine() override { return _GetEngine(); }
    void Clear() override;
    bool ResetAllViews() override;
    uint32_t GetBookID() override { return m_bookID; }
    bool Open(const wchar_t* path, wchar_t* filterID, const wchar_t* options) override;
    bool Save(const wchar_t* path, const wchar_t* filterID, const wchar_t* options) override;
    const wchar_t* GetPathName() override { return m_pathName; }
    void SetPathName(const wchar_t* path) override;
    IPlvBookStatistics* GetBookStatistics() override { return &m_statistics; }
    IPlvDocSummaryInfo* GetDocSummaryInfo() override { return &m_summary; }
    IPlvBookPrintInfo* GetBookPrintInfo() override;
    IKwzParameterSet* GetParameterSet() override { return m_params; }
    bool SetParameterSet(IKwzParameterSet* set) override;
    const wchar_t* GetFilterName() override { return m_filterName; }
    void SetFilterName(const wchar_t* name) override;
    const wchar_t* GetPassword() override { return m_password; }
    void SetPassword(const wchar_t* password) override;
    bool RunSheetCommand(int8_t value) override;
    uint32_t AskOpenReadOnly(const wchar_t* path, const wchar_t* lockUser) override;
    uint8_t GetPasswordFlag() override { return m_passwordFlag; }
    void ClearPasswordFlag(int32_t value) override;
    uint16_t GetBookFlags() override { return m_bookFlags; }
    void SetBookFlags(uint16_t flags) override { m_bookFlags = flags; }
    uint8_t GetSignatureFlag() override { return m_signatureFlag; }
    void SetSignatureFlag(uint8_t flag) override { m_signatureFlag = flag; }
    IPlvSheet* GetActiveSheet() override;

    // ---- What the maps, the containers and the document files use ----------------------
    // The book's file path; empty for a book never saved.
    const wchar_t* _GetPathName() const { return m_pathName; }
    uint16_t _GetBookFlags() const { return m_bookFlags; }
    void _SetBookFlags(uint16_t flags) { m_bookFlags = flags; }
    CPlvBookStatistics& _GetBookStatistics() { return m_statistics; }
    CPlvDocSummaryInfo& _GetDocSummaryInfo() { return m_summary; }
    CPlvBookPrintInfo& _GetBookPrintInfo() { return *m_printInfo; }
    CPlvBookContainer* _GetBookContainer() const { return m_container; }
    void _SetBookContainer(CPlvBookContainer* container) { m_container = container; }
    IPlvEngine* _GetEngine() const;
    // The parameter set of the set id; false when it cannot be made.
    bool _CreateParameterSet();

    // The attached temporary storage when there is one, else the book's own.
    CKwzStorage* _GetStorage() const;
    bool _IsTempStorage() const { return m_attached != nullptr; }
    // Releases the own storage (giving up the binary data bound to its file) and attaches
    // the engine's temporary one; nothing while one is attached.
    void _AttachTempStorage();
    // The book lives in the document file's compound storage from now on: the storage
    // it had is released and its own storage shares the file's. False (the storage kept)
    // when the file holds no storage.
    bool _SetStorage(CKwzMainStorage* file);
    // Asks the user for the document's password (the path names the document); the
    // answer becomes the book's password. False when refused or nobody can be asked.
    bool _RequestPassword(const wchar_t* path);
    bool _IsBinaryFormat() const { return m_binaryFormat != 0; }
    void _SetBinaryFormat(bool on) { m_binaryFormat = on ? 1 : 0; }

    // The font faces substituted for missing fonts in this book, in the order they were
    // added: font walks show a substitute only for a book that uses it.
    bool _IsSubstFace(uint32_t faceID) const override;
    bool _AddSubstFace(uint32_t faceID) override;
    // 0xFFFFFFFF empties the list; another id removes its first occurrence.
    void _DelSubstFace(uint32_t faceID);

    // Opens the saved file read-only and keeps it open while the book is, unless one is
    // open already or skip is set.
    void _CreateXmlFileHandle(const wchar_t* path, bool skip);
    void _ReleaseXmlFileHandle();
    bool _HasXmlFileHandle() const { return m_packageFile != KWZ_INVALID_FILE_HANDLE; }

    // The 1-based cursor over the sheets (see NextSheet), the sheet at a 0-based index and
    // the index of the first active sheet (0 when none is).
    uint32_t _EnumSheet() const { return PlvEnumCursor(m_sheets); }
    CPlvSheet* _NextSheet(uint32_t& cursor) const { return PlvNextAtCursor(m_sheets, cursor); }
    CPlvSheet* _GetSheet(uint32_t index) const { return index < m_sheets.size() ? m_sheets[index] : nullptr; }
    uint32_t _GetActiveSheetIndex() const;
    // The book itself changed (not one of its sheets' maps): no sheet's undo takes it back.
    void _MarkChanged()
    {
        SetModified(1, false);
        m_changedItself = true;
    }

private:
    // Empties the book to one cleared sheet (Clear's and a native Open's second half).
    void _Reset();
    void _ResetFields();
    void _ReleaseStorage();
    CPlvSheet* _FindSheet(uint32_t sheetID, size_t* index) const;

    uint32_t m_bookID = 0;
    CKwzComPtr<IKwzParameterSet> m_params;
    uint8_t m_modified = 0;
    // The book changed since it was saved in a way that is no step of a sheet's undo.
    bool m_changedItself = false;
    uint16_t m_bookFlags = 0;
    CPlvBookContainer* m_container = nullptr;
    CPlvBookStatistics m_statistics;
    CPlvDocSummaryInfo m_summary;
    std::unique_ptr<CPlvBookPrintInfo> m_printInfo;
    wchar_t m_pathName[PLV_BOOK_PATH_SIZE] = {};
    wchar_t m_filterName[PLV_BOOK_FILTER_SIZE] = {};
    uint8_t m_binaryFormat = 0;
    uint8_t m_passwordFlag = 0;
    wchar_t m_password[PLV_BOOK_PASSWORD_SIZE] = {};
    uint8_t m_signatureFlag = 0;
    CKwzStorage* m_attached = nullptr;
    std::unique_ptr<CKwzMainStorage> m_storage;
    std::vector<CPlvSheet*> m_sheets;
    std::vector<uint16_t> m_substFaces;
    KwzFileHandle m_packageFile = KWZ_INVALID_FILE_HANDLE;

    // The container gives the book its id.
    friend class CPlvBookContainer;
};
