/*
 * Rebuilds a book from its compound file or a caller's stream. ReadOptions settles locking and
 * copy state, Prepare opens the file, ProcessBody reads the book data, summary, sheets and
 * payloads, and Finish either hands the storage to the book or lets it go. _ReadBookData comes
 * before _ReadSheets because it supplies the sheet count and active index that the sheet loop
 * uses. The reading order has to match the saver's record for record, since both work through the
 * same data block.
 */
#include "engine/files/CPlvDocumentLoad.h"

#include <cwchar>
#include <string>

#include "engine/book/CPlvBinDataManager.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/IPlvEngine.h"
#include "foundation/KwzPlatform.h"
#include "foundation/KwzStrUtil.h"
#include "params/forms/PlvParameterSetPLVX.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/cfb/CKwzStorage.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr uint32_t kUpdateAll = 0x3D03;
constexpr uint32_t kUpdateRead = 0x3000;
constexpr uint32_t kErrorCannotMake = 2;

// A title read from a record holds raw 32-bit values: a surrogate or a value beyond
// U+10FFFF is no character and becomes U+FFFD, as no other form of the book can carry it.
void KeepCharactersOnly(CPlvSheet* sheet)
{
    // A sheet without a title is treated as having an empty one, which the loop leaves unchanged.
    std::wstring title(sheet->_GetTitle() != nullptr ? sheet->_GetTitle() : L"");
    bool changed = false;
    for (wchar_t& c : title) {
        const auto value = static_cast<uint32_t>(c);
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            c = static_cast<wchar_t>(0xFFFD);
            changed = true;
        }
    }
    if (changed)
        sheet->_SetTitle(title.c_str(), false);
}

}  // namespace

CPlvDocumentLoad::CPlvDocumentLoad(CPlvBook* book) : CPlvDocumentFile(book)
{
    _SetStateBit(PLVFILE_STORING, false);
}

CPlvDocumentLoad::~CPlvDocumentLoad()
{
    KwzWipeText(m_savedPassword, PLVDOC_PASSWORD_SIZE);
}

void CPlvDocumentLoad::SetSavedPassword(const wchar_t* password)
{
    // Set even for a null password, which is kept as an empty string, so HasSavedPassword tells
    // whether a password was handed over and not whether it has any characters.
    m_hasSavedPassword = 1;
    CommonMain::Util::StringUtil::Ustrlcpy(m_savedPassword, password != nullptr ? password : L"", PLVDOC_PASSWORD_SIZE);
}

void CPlvDocumentLoad::ReadOptions()
{
    // The base class runs first because it sets the lock flag. A template then clears that flag,
    // and the copy state is derived last, so a template always loads as a copy and its file does
    // not become the book's storage.
    CPlvDocumentFile::ReadOptions();
    const CKwzFileArg& args = _GetArgs();
    _SetStateBit(PLVFILE_COMPRESSING, args.GetBool(L"compress", false));
    const bool isTemplate = args.GetBool(L"template", false);
    m_loadFlags = isTemplate ? PLVDOC_LOAD_TEMPLATE : 0;
    if (isTemplate)
        _SetFileFlag(PLVDOC_FILE_LOCK, false);
    _SetStateBit(PLVFILE_ASCOPY, !_IsLocking());
}

void CPlvDocumentLoad::Prepare()
{
    const wchar_t* path = _GetPath();
    if (path == nullptr || _IsOnlineSubList())
        return;
    // Opened for update, the book can later be saved into its own file; a file that
    // cannot be written opens for reading and makes the book read-only.
    if (!_GetArgs().GetBool(L"readonly", false)) {
        // Raising is switched off for this attempt so that a file refusing to open for update
        // comes back as false and can be tried again for reading. The previous mode is restored
        // before the result is looked at.
        const bool previous = KwzSetThrowMode(false);
        const bool opened = Open(path, KWZ_STORAGE_MODE_READWRITE, false);
        KwzSetThrowMode(previous);
        if (opened)
            return;
    }
    // Reached after a failed attempt or when "readonly" was asked for. The error left by the first
    // attempt is cleared so that it is not mistaken for one from the second open, whose failure
    // does end the load.
    _IntClearLastError();
    _Check(Open(path, KWZ_STORAGE_MODE_READ, true));
    if (CPlvBook* book = _GetBook())
        book->_SetBookFlags(static_cast<uint16_t>(book->_GetBookFlags() | PLV_BOOK_LOADING));
}

void CPlvDocumentLoad::ProcessBody()
{
    _ReadBookData();
    // A file without the summary stream keeps the book's properties as they are.
    if (!_IsOnlineSubList() && (_GetFileFlags() & PLVDOC_FILE_FITINDEFAULT) == 0)
        if (CPlvBook* book = _GetBook())
            book->_GetDocSummaryInfo()._ReadPropertySet(this, (m_loadFlags & PLVDOC_LOAD_TEMPLATE) != 0);
    if (!_GetArgs().GetBool(L"nosheet", false))
        _ReadSheets();
    // Payloads are copied and print settings remapped only after the sheets have been read. The
    // remapping needs the shape mapper already filled by _ReadBookData.
    CPlvBook* book = _GetBook();
    if (!_IsOnlineSubList() && book != nullptr) {
        _GetBinDataMapper()->_ReadStorageData();
        book->_GetBookPrintInfo()._RemapCharShapeIDs(&_GetShapeMapper());
    }
}

void CPlvDocumentLoad::_ReadBookData()
{
    CPlvBook* book = _GetBook();
    CPlvDataBlock& block = _GetDataBlock();
    const bool online = _IsOnlineSubList();
    // Without this stream the sheet count stays 0, so the normal sheet loop has nothing to read.
    if (!online && !_OpenStream(L"BookData", nullptr, block))
        return;
    _Check(block.ReadRecord(PLVDOC_RECORD_BOOK) == PLVDOC_RECORD_BOOK);
    // The filler is skipped unread. Its length must equal what the saver writes, or the sheet
    // count and active index below would be taken from the wrong bytes.
    if (_IsEncrypting())
        block._Skip(PLVDOC_FILLER_SIZE);
    // The widths and order mirror the saver: 16 bits for the count, then 32 bits for the active
    // index.
    uint16_t sheets = 0;
    int32_t active = 0;
    block >> sheets >> active;
    m_sheetCount = sheets;
    m_active = active;
    _Check(block.EndRecord());
    _GetShapeMapper()._ArchiveIDMapCounts(block);
    _ArchiveBookTables(block, book, online);
    // The parameter record is optional, since the saver leaves it out for an empty set. Peeking
    // first keeps the block in place when it is absent.
    if (!online && book != nullptr && block.PeekRecord() == PLVDOC_RECORD_PARAMETERS) {
        block.IncLevel();
        _Check(block.ReadRecord(PLVDOC_RECORD_PARAMETERS) == PLVDOC_RECORD_PARAMETERS);
        _Check(book->_CreateParameterSet());
        CKwzParameterSet set(book->GetParameterSet(), true);
        _Check(PlvLoadParameterSet(block, set, &_GetShapeMapper(), nullptr));
        _Check(block.EndRecord());
        block.DecLevel();
    }
    if (!online)
        _CloseStream(block);
}

void CPlvDocumentLoad::_ReadSheets()
{
    CPlvBook* book = _GetBook();
    if (book == nullptr)
        return;
    CPlvDataBlock& block = _GetDataBlock();
    const CKwzFileArg& args = _GetArgs();
    const bool online = _IsOnlineSubList();
    const bool fitInSheet = args.GetBool(L"fitinsheet", false);
    const bool fitInDefault = args.GetBool(L"fitindefault", false);
    const bool firstOnly = args.GetBool(L"readfirstsheet", false);
    CKwzStorage main;
    if (!online)
        _Check(OpenStorage(L"BookMain", main, 0));
    IPlvEngine* engine = book->_GetEngine();
    // Fitting into the default sheet and reading from a caller's stream both take just one sheet,
    // whatever count the book record gave.
    const uint32_t count = fitInDefault || online ? 1 : m_sheetCount;
    for (uint32_t k = 0; k < count; ++k) {
        if (!online) {
            wchar_t name[32];
            std::swprintf(name, 32, L"Sheet%u", k);
            if (!_OpenStream(name, &main, block))
                continue;
        }
        CPlvSheet* sheet = nullptr;
        // Sheets the book already has are reused before new ones are made. With one sheet in the
        // book and three in the file, k = 0 gives 1 > 1, false, and refills sheet 0, while k = 1
        // and k = 2 each add a sheet. Either fit option always adds one.
        if (k + 1 > book->GetSheetCount() || fitInSheet || fitInDefault)
            sheet =
                dynamic_cast<CPlvSheet*>(book->NewSheet(engine != nullptr ? engine->_GetSheetContainer() : nullptr));
        else
            sheet = book->_GetSheet(k);
        if (sheet == nullptr)
            KwzRaiseError(kErrorCannotMake);
        // A reused sheet may still hold content, so it is cleared before its records are read.
        sheet->_Clear();
        CPlvRootNerve* map = sheet->_GetRootNerve();
        map->_AddUpdateFlags(kUpdateAll, 0xFFFFFFFF, nullptr);
        block._SetCurrentSheet(sheet);
        if (!online)
            _Check(sheet->_SerializeMapMaster(block));
        _Check(sheet->_Serialize(block, nullptr));
        KeepCharactersOnly(sheet);
        _Check(map->_Serialize(block));
        // The old tree is destroyed before the topics are read, and the insert position is taken
        // only afterwards, as one taken earlier would refer to the destroyed tree.
        map->_GetTree()._Destroy(map->_GetRootNerveCtx());
        auto position = map->_GetTree().begin();
        bool end = false;
        bool read = false;
        // A map always keeps its central topic, also after a failed read.
        try {
            read = map->_LoadTopicBranch(block, nullptr, end, position);
        } catch (uint32_t) {
            // The central topic is put back before the error travels on, so the caller is not left
            // with a map that has no head.
            if (map->_GetHeadNeuron() == nullptr)
                map->_CreateHeadNeuron(map->_GetRootNerveCtx());
            throw;
        }
        const bool empty = map->_GetHeadNeuron() == nullptr;
        if (empty)
            map->_CreateHeadNeuron(map->_GetRootNerveCtx());
        // An empty map fails the load even when the branch itself read without error; the topic
        // made just above does not count as read content.
        if (!read || empty) {
            _ReportError("ENGINE_IDS_FILE_READ_ERROR");
            KwzRaiseError(kErrorCannotMake);
        }
        map->_AddUpdateFlags(kUpdateRead, 0xFFFFFFFF, nullptr);
        block._SetCurrentSheet(nullptr);
        // The caller's stream holds nothing more for this loop and was not opened here, so it is
        // left without _CloseStream.
        if (online) {
            sheet->_SetActive();
            break;
        }
        _CloseStream(block);
        // Compared as signed 64-bit values, so a negative active index matches no sheet instead of
        // wrapping to a large unsigned number. With "readfirstsheet" the stored index is ignored.
        if (firstOnly || static_cast<int64_t>(k) == int64_t{m_active})
            sheet->_SetActive();
        if (firstOnly)
            break;
    }
}

void CPlvDocumentLoad::Finish(bool result)
{
    _GetBinDataMapper()->_EndLoad();
    CPlvBook* book = _GetBook();
    // A locked, successful load keeps the file as the book's storage.
    if (!_IsLocking() || !result) {
        // An unlocked or failed load must not leave the binary data bound to this file, so the
        // manager lets go of it before Close below.
        if (CPlvBinDataManager* manager = PlvBinMan(); manager != nullptr && !_IsOnlineSubList())
            manager->_ReleaseFileStorage(this);
    } else if (_GetPath() != nullptr && book != nullptr) {
        book->_SetStorage(this);
    }
    Close();
    if (book != nullptr)
        book->SetSignatureFlag(1);
}
