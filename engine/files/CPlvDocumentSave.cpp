/*
 * Writes a book as a compound file or into a caller's stream. ReadOptions decides whether the run
 * saves in place or as a copy, Prepare attaches to the book's own storage or creates the target,
 * ProcessBody writes and commits, and Finish decides which file the book lives in afterwards. A
 * backup or full save over an existing file goes to a temporary neighbour first, and
 * _ExchangeDocument swaps it in only once the run has succeeded. The save flags carry these
 * decisions from step to step, so the order of the calls matters.
 */
#include "engine/files/CPlvDocumentSave.h"

#include <ctime>
#include <cwchar>

#include "engine/book/CPlvBinDataManager.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPath.h"
#include "foundation/KwzPlatform.h"
#include "foundation/KwzStrUtil.h"
#include "params/forms/PlvParameterSetPLVX.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/cfb/CKwzStorage.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr int kFileErrorWrite = 14;

// Swaps only the extension and keeps drive, folder and name, so the result lies beside the
// original: "book.dat" with ".bak" gives "book.bak".
std::wstring WithExtension(const wchar_t* path, const wchar_t* extension)
{
    wchar_t drive[KWZ_MAX_PATH] = {};
    wchar_t dir[KWZ_MAX_PATH] = {};
    wchar_t name[KWZ_MAX_PATH] = {};
    _IntSplitPath_s(path, drive, KWZ_MAX_PATH, dir, KWZ_MAX_PATH, name, KWZ_MAX_PATH, nullptr, 0);
    wchar_t out[KWZ_MAX_PATH] = {};
    _IntMakePath_s(out, KWZ_MAX_PATH, drive, dir, name, extension);
    return out;
}

bool Exists(const std::wstring& path)
{
    return !path.empty() && _IntWaccess(path.c_str(), 0) == 0;
}

}  // namespace

// The seed is the time in whole seconds, so the filler of encrypted books differs between saves
// made in different seconds.
CPlvDocumentSave::CPlvDocumentSave(CPlvBook* book)
    : CPlvDocumentFile(book), m_seed(static_cast<uint32_t>(std::time(nullptr)))
{
    _SetStateBit(PLVFILE_STORING, true);
}

void CPlvDocumentSave::ReadOptions()
{
    CPlvDocumentFile::ReadOptions();
    const CKwzFileArg& args = _GetArgs();
    _SetStateBit(PLVFILE_COMPRESSING, args.GetBool(L"compress", true));
    const bool backup = args.GetBool(L"backup", false);
    _SetSaveFlag(PLVDOC_SAVE_BACKUP, backup);
    _SetSaveFlag(PLVDOC_SAVE_FULLSAVE, args.GetBool(L"fullsave", false));
    _SetSaveFlag(PLVDOC_SAVE_PRVIMAGE, args.GetBool(L"prvimage", false));
    // Only bit 0 of the number counts: 3 sets the flag, 2 does not.
    _SetSaveFlag(PLVDOC_SAVE_PAGECOUNT, (args.GetInt(L"pagecount", 0) & 1) != 0);
    _SetSaveFlag(PLVDOC_SAVE_REMOVABLE, args.GetBool(L"removable", false));
    _SetSaveFlag(PLVDOC_SAVE_NOHISTORY, args.GetBool(L"nohistory", false));
    CPlvBook* book = _GetBook();
    // A book marked compound is forced into a full save unless this is a backup. ProcessBody
    // clears the mark after the full save, so later saves are not forced by it.
    if (!backup && book != nullptr && (book->_GetBookFlags() & PLV_BOOK_COMPOUND) != 0)
        _SetSaveFlag(PLVDOC_SAVE_FULLSAVE, true);
    // Saving in place needs everything at once: a locked run, neither backup nor full save, and a
    // path equal to the book's own, ignoring case, while the book is not in temporary storage. The
    // full save forced above must be settled before this test.
    bool asCopy = !_IsLocking() || backup || (m_saveFlags & PLVDOC_SAVE_FULLSAVE) != 0;
    const wchar_t* path = _GetPath();
    if (path != nullptr && book != nullptr && (book->_IsTempStorage() || _IntWcsicmp(book->_GetPathName(), path) != 0))
        asCopy = true;
    _SetStateBit(PLVFILE_ASCOPY, asCopy);
    const wchar_t* password = book != nullptr ? book->GetPassword() : nullptr;
    const bool encrypting = password != nullptr && password[0] != L'\0';
    _SetStateBit(PLVFILE_ENCRYPTING, encrypting);
    if (!encrypting)
        _SetEncryptVer(0);
    // This comes last so that it overrides the caller's options: an encrypted book is compressed
    // even with "compress" off and gets no preview image.
    if (encrypting) {
        _SetStateBit(PLVFILE_COMPRESSING, true);
        _SetSaveFlag(PLVDOC_SAVE_PRVIMAGE, false);
    }
}

void CPlvDocumentSave::Prepare()
{
    _SetSaveFlag(PLVDOC_SAVE_TEMPTARGET, false);
    if (_IsOnlineSubList()) {
        // A run into a caller's stream has no file to copy or to keep locked, so whatever
        // ReadOptions decided is undone here.
        _SetStateBit(PLVFILE_ASCOPY, false);
        _SetFileFlag(PLVDOC_FILE_LOCK, false);
        return;
    }
    const wchar_t* path = _GetPath();
    m_target = path != nullptr ? path : L"";
    if ((m_saveFlags & (PLVDOC_SAVE_BACKUP | PLVDOC_SAVE_FULLSAVE)) != 0 && Exists(m_target)) {
        // Mode 2 asks for write permission. Testing it now fails the run before any data is
        // written, instead of at the exchange of files at the end.
        if (_IntWaccess(path, 2) != 0) {
            _IntSetFileError(kFileErrorWrite, path);
            KwzRaiseError(_IntGetLastError());
        }
        const std::wstring temporary = WithExtension(path, L".###");
        // If the document itself already ends in ".###", the temporary name would be the
        // document's own, so it is written directly.
        if (_IntWcsicmp(temporary.c_str(), path) != 0) {
            _SetSaveFlag(PLVDOC_SAVE_TEMPTARGET, true);
            m_target = temporary;
        }
    }
    if (path == nullptr)
        return;
    if (_AsCopy()) {
        // The attributes are read before Create, which may replace the file at that path, and are
        // put back afterwards. The invalid value means there was no file to take them from.
        const uint32_t attributes = _IntGetFileAttributes(path);
        _Check(Create(m_target.c_str(), 0, true));
        if (attributes != KWZ_INVALID_FILE_ATTRIBUTES)
            _IntSetFileAttributes(path, attributes);
        return;
    }
    // Saving in place works on the storage the book already has, so a book without one cannot be
    // saved this way.
    CPlvBook* book = _GetBook();
    CKwzStorage* storage = book != nullptr ? book->_GetStorage() : nullptr;
    _Check(storage != nullptr && AttachFrom(*storage));
}

void CPlvDocumentSave::ProcessBody()
{
    // The id maps must exist before anything is written, because the counts and tables in the book
    // data come from them.
    _PrepareIDMaps();
    _WriteBookData();
    _WriteSheets();
    CPlvBook* book = _GetBook();
    if (!_IsOnlineSubList()) {
        if (book != nullptr)
            _Check(book->_GetDocSummaryInfo()._WritePropertySet(this, (_GetFileFlags() & PLVDOC_FILE_AUTOSAVE) == 0));
        _GetBinDataMapper()->_WriteStorageData();
        const wchar_t* password = book != nullptr ? book->GetPassword() : nullptr;
        // A save in place works in a storage that can still hold previews from before the password
        // was set. They are removed before the commit so that they do not stay beside the
        // encrypted content.
        if (password != nullptr && password[0] != L'\0') {
            DeleteEntry(L"PreviewText");
            DeleteEntry(L"PreviewImage");
        }
        _Check(Commit(0));
    }
    if ((m_saveFlags & PLVDOC_SAVE_FULLSAVE) != 0 && book != nullptr)
        book->_SetBookFlags(static_cast<uint16_t>(book->_GetBookFlags() & ~PLV_BOOK_COMPOUND));
}

void CPlvDocumentSave::_WriteBookData()
{
    CPlvBook* book = _GetBook();
    CPlvDataBlock& block = _GetDataBlock();
    const bool online = _IsOnlineSubList();
    if (!online)
        _Check(_CreateStream(L"BookData", nullptr, block));
    _Check(block.BeginRecord(PLVDOC_RECORD_BOOK));
    // The filler goes in front of the counts, inside the same record, where the loader skips the
    // same number of bytes.
    if (_IsEncrypting()) {
        uint8_t filler[PLVDOC_FILLER_SIZE];
        PlvDocFiller(m_seed, filler);
        block._Write(filler, sizeof(filler));
    }
    // A caller's stream announces one sheet, matching _WriteSheets, which stops after the first.
    const uint16_t sheets = online ? 1 : static_cast<uint16_t>(book != nullptr ? book->GetSheetCount() : 0);
    const int32_t active = book != nullptr ? static_cast<int32_t>(book->_GetActiveSheetIndex()) : 0;
    block << sheets << active;
    _Check(block.EndRecord());
    _GetShapeMapper()._ArchiveIDMapCounts(block);
    _ArchiveBookTables(block, book, online);
    IKwzParameterSet* set = book != nullptr ? book->GetParameterSet() : nullptr;
    // A missing or empty set writes no record at all; the loader peeks for the tag and goes on
    // without it.
    if (!online && set != nullptr && set->GetItemCount() > 0) {
        block.IncLevel();
        _Check(block.BeginRecord(PLVDOC_RECORD_PARAMETERS));
        _Check(PlvSaveParameterSet(block, CKwzParameterSet(set, true), &_GetShapeMapper(), nullptr));
        _Check(block.EndRecord());
        block.DecLevel();
    }
    if (!online)
        _CloseStream(block);
}

void CPlvDocumentSave::_WriteSheets()
{
    CPlvBook* book = _GetBook();
    if (book == nullptr)
        return;
    CPlvDataBlock& block = _GetDataBlock();
    const bool online = _IsOnlineSubList();
    CKwzStorage main;
    if (!online)
        _Check(CreateStorage(L"BookMain", main, 0));
    uint32_t cursor = book->_EnumSheet();
    // Streams are numbered from 0 in enumeration order, so three sheets become "Sheet0" to
    // "Sheet2", the names the loader builds from its own counter. The loop ends when the
    // enumeration returns null.
    for (uint32_t k = 0; CPlvSheet* sheet = book->_NextSheet(cursor); ++k) {
        if (!online) {
            wchar_t name[32];
            std::swprintf(name, 32, L"Sheet%u", k);
            _Check(_CreateStream(name, &main, block));
        }
        block._SetCurrentSheet(sheet);
        // The map master is left out of a caller's stream. The loader makes the same distinction,
        // and both must change together or the following records would be misread.
        if (!online)
            _Check(sheet->_SerializeMapMaster(block));
        _Check(sheet->_Serialize(block, nullptr));
        CPlvRootNerve* map = sheet->_GetRootNerve();
        _Check(map->_Serialize(block) && map->_SaveTopicBranch(block, {}, 0));
        block._SetCurrentSheet(nullptr);
        ++m_sheetsWritten;
        if (online)
            break;
        _CloseStream(block);
    }
}

void CPlvDocumentSave::Finish(bool result)
{
    CPlvBook* book = _GetBook();
    const bool online = _IsOnlineSubList();
    // A successful save as a copy moves the book into the file it wrote, unless the
    // file was written unlocked (a removable target counts as locked).
    const bool attach = _AsCopy() && result && ((m_saveFlags & PLVDOC_SAVE_REMOVABLE) != 0 || _IsLocking()) && !online;
    // The mapper finishes while the target is still open, because the book's data ids may move to
    // items in this storage.
    _GetBinDataMapper()->_EndSave(false);
    if (book != nullptr) {
        uint32_t cursor = book->_EnumSheet();
        while (CPlvSheet* sheet = book->_NextSheet(cursor))
            if (CPlvRootNerve* root = sheet->_GetRootNerve())
                root->_PrepareSave();
        if (attach)
            book->_AttachTempStorage();
    }
    // The book goes on living in this file after a save into its own storage or an
    // attached copy; otherwise the binary data gives the file up before it closes.
    const bool tempTarget = (m_saveFlags & PLVDOC_SAVE_TEMPTARGET) != 0;
    // A save in place binds again even when it failed, since it ran on the book's own storage. A
    // copy binds only if it succeeded and may be attached.
    const bool bind = !online && book != nullptr && (attach || !_AsCopy());
    // With a temporary target the manager lets go even if the book is to be bound later: the file
    // is about to be closed and renamed, and is then opened again under the document's name.
    if (!online && (!bind || tempTarget))
        if (CPlvBinDataManager* manager = PlvBinMan())
            manager->_ReleaseFileStorage(this);
    bool reopened = true;
    if (tempTarget) {
        // Closed before the exchange, because the files are renamed there and this object would
        // otherwise still hold the temporary one open.
        Close();
        _ExchangeDocument(result);
        // The book lives in the document under its own name, opened anew; a document
        // that does not open again leaves the book as it is.
        if (attach)
            reopened = Open(_GetPath(), KWZ_STORAGE_MODE_READWRITE, false);
    }
    if (bind && reopened)
        book->_SetStorage(this);
    Close();
    // If the document could not be opened again, the book's flags and modified state stay as they
    // were.
    if (book != nullptr && reopened) {
        // Only a locked save clears the modified state; after an unlocked one the book still
        // counts as having unsaved changes.
        if (result && !online && _IsLocking())
            book->SetModified(0, true);
        // The loader sets this flag when it could open the file only for reading. After a
        // successful copy that no longer applies, so it is dropped.
        if (result && _AsCopy())
            book->_SetBookFlags(static_cast<uint16_t>(book->_GetBookFlags() & ~PLV_BOOK_LOADING));
        const CKwzFileArg& args = _GetArgs();
        if (!args.GetBool(L"presignature", false) && !args.GetBool(L"existsignature", false))
            book->SetSignatureFlag(1);
    }
}

void CPlvDocumentSave::_ExchangeDocument(bool result)
{
    if ((m_saveFlags & PLVDOC_SAVE_TEMPTARGET) == 0)
        return;
    const wchar_t* path = _GetPath();
    // A failed run never touches the document or its backup: only the temporary file goes.
    if (!result) {
        // The document has not been renamed at this point, so removing the temporary file is all
        // the cleanup needed.
        _IntWremove(m_target.c_str());
        return;
    }
    const std::wstring backup = WithExtension(path, L".bak");
    if (Exists(backup)) {
        // An old backup may be marked read-only, which could stop its removal, so its attributes
        // are reset first.
        _IntSetFileAttributes(backup.c_str(), KWZ_FILE_ATTRIBUTE_NORMAL);
        _IntWremove(backup.c_str());
    }
    if (_IntWcsicmp(backup.c_str(), path) != 0)
        _IntWrename(path, backup.c_str());
    // The document has to be out of the way before the new file takes its name. For "book.dat" the
    // steps are: remove the old "book.bak", rename "book.dat" to "book.bak", then rename
    // "book.###" to "book.dat".
    _IntWrename(m_target.c_str(), path);
    if ((m_saveFlags & PLVDOC_SAVE_FULLSAVE) != 0)
        _IntWremove(backup.c_str());
}
