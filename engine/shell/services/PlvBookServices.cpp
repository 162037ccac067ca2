/*
 * Carries out the host's requests on books, sheets and views, which it finds through the engine
 * from the ids the host passes. Opening a book, importing into one and adding a sheet go through
 * the book's Open with a filter name and an option text, and a failure is undone: a new book is
 * released, an existing one is put back by BookBefore. Saving uses BookBinding in a similar way so
 * that a copy leaves the book as it was. Results come back as codes, with ids and texts written
 * through the caller's pointers.
 */
#include "engine/shell/services/PlvBookServices.h"

#include <cwchar>
#include <string>
#include <vector>

#include "engine/book/CPlvBookStatistics.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/files/PlvDocumentKind.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "engine/view/IPlvViewContainer.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPathVar.h"
#include "foundation/KwzStrUtil.h"
#include "storage/zip/ZipResolver.h"

using CommonMain::Util::StringUtil::Ustrlcpy;

namespace {

constexpr size_t kBufferSize = 1024;
// The site option that carries the user's backup preference, and its bit.
constexpr uint32_t kBackupOption = 2;
constexpr int32_t kBackupBit = 0x2;
// A thumbnail is a small picture: a larger entry is not extracted.
constexpr uint64_t kThumbnailLimit = 64ull << 20;

IPlvBookContainer* Books()
{
    IPlvEngine* engine = PlvGetEngineInline();
    return engine != nullptr ? engine->_GetBookContainer() : nullptr;
}

IPlvBook* FindBook(uint32_t bookID)
{
    IPlvBookContainer* books = Books();
    return books != nullptr ? books->GetBook(bookID) : nullptr;
}

IPlvSheet* FindSheet(uint32_t bookID, uint32_t sheetID)
{
    IPlvBook* book = FindBook(bookID);
    return book != nullptr ? book->GetSheet(sheetID) : nullptr;
}

// The list is a copy of the book's own, so callers can delete sheets while they go through it. The
// book must not be null.
std::vector<IPlvSheet*> Sheets(IPlvBook* book)
{
    std::vector<IPlvSheet*> sheets;
    uint32_t cursor = book->EnumSheet();
    while (IPlvSheet* sheet = book->NextSheet(cursor))
        sheets.push_back(sheet);
    return sheets;
}

// The path with its variables expanded; empty when nothing usable is left.
std::wstring Expanded(const wchar_t* path)
{
    // An empty string is the failure sign for a null path and for an expansion that fails, which
    // is why callers test empty() before they open anything.
    wchar_t out[KWZ_EXPANDED_PATH_SIZE] = {};
    if (path == nullptr || !_IntExpandPath(path, out))
        return {};
    return out;
}

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || text[0] == L'\0';
}

// A non-empty filter id in a buffer; an empty buffer lets the book detect the filter.
struct FilterBuffer {
    explicit FilterBuffer(const wchar_t* filterID)
    {
        // The buffer is zeroed by its initializer before this body runs, so a null or empty id
        // leaves it an empty string.
        if (!IsEmptyText(filterID))
            Ustrlcpy(text, filterID, kBufferSize);
    }
    wchar_t text[kBufferSize] = {};
};

// The filter a save without one uses: the book's own, the one it was opened with; a new
// book (opened from a template, so without a path) or one that names none is a native
// package.
const wchar_t* OwnSaveFilter(IPlvBook* book)
{
    // The path decides as well as the name: a book that names "QDMT" but has no path gets "QDM",
    // while one with both a path and a name keeps its name.
    const wchar_t* own = book->GetFilterName();
    if (IsEmptyText(own) || IsEmptyText(book->GetPathName()))
        return L"QDM";
    return own;
}

// A new book of the container with the file opened into it; released again when the
// open fails, so no empty book stays listed.
PRESULT OpenNewBook(const wchar_t* path, const wchar_t* filterID, const wchar_t* options, uint32_t* bookID)
{
    IPlvBookContainer* books = Books();
    IPlvBook* book = books != nullptr ? books->NewBook() : nullptr;
    if (book == nullptr)
        return KWZ_E_ABORT;
    FilterBuffer filter(filterID);
    if (path == nullptr || path[0] == L'\0' || !book->Open(path, filter.text, options)) {
        book->Release();
        return KWZ_E_ABORT;
    }
    *bookID = book->GetBookID();
    return KWZ_S_OK;
}

// A book as it was before an open into it: its sheets with their modified states, and
// its own state. An open that fails may have read part of a sheet; putting the book back
// removes whatever sheets it added and every state it changed.
class BookBefore {
public:
    // Has to be made before the open it guards. It keeps sheet ids and not pointers, so a sheet
    // that is gone by the time of Restore is looked up, not found and passed over.
    explicit BookBefore(IPlvBook* book) : m_book(book), m_state(book->IsModified(false))
    {
        for (IPlvSheet* sheet : Sheets(book))
            m_sheets.push_back({sheet->GetSheetID(), sheet->IsModified()});
    }
    // Added sheets go first, then the kept sheets get their states back, and the book's own state
    // is written last so that nothing the earlier steps do to it remains. IsModified and
    // SetModified use the same false, so the value returns to where it was read.
    void Restore() const
    {
        for (IPlvSheet* sheet : Sheets(m_book))
            if (!_Had(sheet->GetSheetID()))
                m_book->DeleteSheet(static_cast<int32_t>(sheet->GetSheetID()));
        for (const Kept& kept : m_sheets)
            if (IPlvSheet* sheet = m_book->GetSheet(kept.id))
                sheet->SetModified(kept.state);
        m_book->SetModified(m_state, false);
    }
    size_t SheetCount() const { return m_sheets.size(); }

private:
    struct Kept {
        uint32_t id;
        int8_t state;
    };
    bool _Had(uint32_t id) const
    {
        for (const Kept& kept : m_sheets)
            if (kept.id == id)
                return true;
        return false;
    }

    IPlvBook* m_book;
    uint8_t m_state;
    std::vector<Kept> m_sheets;
};

// The comparison is exact and case-sensitive, and a book without a filter name counts as not
// native.
bool IsNativeFilterName(const wchar_t* name)
{
    return name != nullptr && (std::wcscmp(name, L"QDM") == 0 || std::wcscmp(name, L"QDMT") == 0);
}

// The length is counted in the buffer after the copy, so a title that was cut reports the
// characters that arrived; a null title gives an empty text and 0. The buffer must have room for
// PLV_HOST_TITLE_SIZE characters.
int64_t CopyTitle(const wchar_t* title, wchar_t* buffer)
{
    Ustrlcpy(buffer, title != nullptr ? title : L"", PLV_HOST_TITLE_SIZE);
    return static_cast<int64_t>(std::wcslen(buffer));
}

}  // namespace

PRESULT PlvNewBookFromTheme(uint32_t* bookID, const wchar_t* themePath)
{
    if (bookID == nullptr)
        return KWZ_E_POINTER;
    const std::wstring path = Expanded(themePath != nullptr ? themePath : PLV_DEFAULT_TEMPLATE);
    if (path.empty())
        return KWZ_E_ABORT;
    return OpenNewBook(path.c_str(), L"QDMT", PLV_OPTIONS_NEW_BOOK, bookID);
}

PRESULT PlvOpenBook(const wchar_t* path, uint32_t* bookID, const wchar_t* filterID, bool editHold)
{
    if (path == nullptr || bookID == nullptr)
        return KWZ_E_POINTER;
    uint32_t id = 0;
    const PRESULT result =
        OpenNewBook(path, filterID, editHold ? PLV_OPTIONS_OPEN_BOOK_HOLD : PLV_OPTIONS_OPEN_BOOK, &id);
    if (KwzFailed(result))
        return result;
    // A book just opened counts as unchanged, so an unforced PlvSaveBook returns without writing
    // until something is edited.
    FindBook(id)->SetModified(0, true);
    *bookID = id;
    return KWZ_S_OK;
}

PRESULT PlvImportIntoBook(const wchar_t* path, uint32_t bookID)
{
    IPlvBook* book = FindBook(bookID);
    if (book == nullptr || path == nullptr)
        return KWZ_E_ABORT;
    // Flags and states are read ahead of the open. The flags go back in either case, the sheets
    // and states only when the open failed.
    const uint16_t flags = book->GetBookFlags();
    const BookBefore before(book);
    // Only a document of this system's own form goes into an open book: detecting the
    // filter would insert a foreign map (or a damaged document read as text) and make
    // that filter the book's, whose next save is then refused.
    const bool opened = book->Open(path, FilterBuffer(L"QDM").text, PLV_OPTIONS_IMPORT_BOOK);
    book->SetBookFlags(flags);
    if (!opened) {
        before.Restore();
        return KWZ_E_ABORT;
    }
    // The imported content is not in the book's file yet, so the book is marked changed and an
    // unforced save does not skip it.
    book->SetModified(1, true);
    return KWZ_S_OK;
}

PRESULT PlvCloseBook(uint32_t bookID)
{
    IPlvBook* book = FindBook(bookID);
    if (book == nullptr)
        return KWZ_E_ABORT;
    book->Release();
    return KWZ_S_OK;
}

namespace {

// What a save changes in the book besides the file it writes.
struct BookBinding {
    // Copies the strings, because a save may replace the ones the book returned pointers to. A
    // null path or name is kept as an empty string.
    explicit BookBinding(IPlvBook* book)
        : modified(book->IsModified(true)),
          pathName(book->GetPathName() != nullptr ? book->GetPathName() : L""),
          filterName(book->GetFilterName() != nullptr ? book->GetFilterName() : L"")
    {
    }

    // The modified state goes last, after the two setters, so no mark they may leave on the book
    // remains.
    void Restore(IPlvBook* book) const
    {
        book->SetPathName(pathName.c_str());
        book->SetFilterName(filterName.c_str());
        book->SetModified(modified, true);
    }

    uint8_t modified;
    std::wstring pathName;
    std::wstring filterName;
};

}  // namespace

PRESULT PlvSaveBook(uint32_t bookID, const wchar_t* path, bool forced, const wchar_t* filterID, bool copy)
{
    IPlvBook* book = FindBook(bookID);
    if (book == nullptr)
        return KWZ_E_ABORT;
    IPlvEngine* engine = PlvGetEngineInline();
    // A copy edited outside and saved there becomes the data this save stores.
    if (IPlvOpenAttachmentFileManager* opener = engine->_GetOpenAttachmentFileManager())
        opener->UpdateChangedFiles();
    // A copy is written even from an unchanged book or one in a foreign format, so it skips both
    // tests below.
    forced = forced || copy;
    // The order of the tests shows in the answer: an unchanged book of a foreign format gives
    // KWZ_S_OK, a changed one KWZ_E_ABORT. The format tested is the book's own, even when the
    // caller names a filter.
    if (!forced) {
        if (book->IsModified(true) == 0)
            return KWZ_S_OK;
        if (!IsNativeFilterName(book->GetFilterName()))
            return KWZ_E_ABORT;
    }
    int32_t backup = 0;
    IPlvEngineSite* site = engine->GetSite();
    // The option counts only when a site exists and GetOption succeeds; a value of 3 has bit 0x2
    // set and asks for a backup, a value of 1 does not.
    const bool keepBackup = site != nullptr && site->GetOption(kBackupOption, &backup) && (backup & kBackupBit) != 0;
    wchar_t options[kBufferSize] = {};
    Ustrlcpy(options, keepBackup ? PLV_OPTIONS_SAVE_BOOK_BACKUP : PLV_OPTIONS_SAVE_BOOK, kBufferSize);
    FilterBuffer filter(IsEmptyText(filterID) ? OwnSaveFilter(book) : filterID);
    // Must be read before Save, which can bind the book to the path and filter it writes.
    const BookBinding before(book);
    const bool saved = path != nullptr && book->Save(path, filter.text, options);
    // A copy is undone on failure too, because a save that broke off may already have changed the
    // binding.
    if (copy)
        before.Restore(book);
    if (!saved)
        return KWZ_E_ABORT;
    if (!copy)
        book->SetModified(0, true);
    IPlvBookStatistics* written = book->GetBookStatistics();
    const bool thumbnailMissing = written != nullptr && written->GetStatistic(PLVSTAT_MISSING_THUMBNAIL) != 0;
    return thumbnailMissing ? PLV_S_SAVED_WITHOUT_THUMBNAIL : KWZ_S_OK;
}

uint16_t PlvGetBookFlags(uint32_t bookID)
{
    IPlvBook* book = FindBook(bookID);
    return book != nullptr ? book->GetBookFlags() : 0;
}

PRESULT PlvGetSheetCount(uint32_t bookID, uint32_t* count)
{
    IPlvBook* book = FindBook(bookID);
    if (count == nullptr)
        return KWZ_E_POINTER;
    if (book == nullptr)
        return KWZ_E_ABORT;
    *count = book->GetSheetCount();
    return KWZ_S_OK;
}

PRESULT PlvGetSelectedSheet(uint32_t bookID, wchar_t* title, int64_t* length, uint32_t* sheetID)
{
    IPlvBook* book = FindBook(bookID);
    if (book == nullptr)
        return KWZ_E_ABORT;
    // The first active sheet in the book's order answers. The length is written only along with a
    // title, so a caller that asks for the id alone finds it unchanged.
    for (IPlvSheet* sheet : Sheets(book)) {
        if (sheet->IsActive() == 0)
            continue;
        if (sheetID != nullptr)
            *sheetID = sheet->GetSheetID();
        if (title != nullptr) {
            const int64_t copied = CopyTitle(sheet->GetTitle(), title);
            if (length != nullptr)
                *length = copied;
        }
        return KWZ_S_OK;
    }
    return KWZ_E_ABORT;
}

uint32_t PlvEnumSheet(uint32_t bookID)
{
    IPlvBook* book = FindBook(bookID);
    return book != nullptr ? book->EnumSheet() : 0;
}

uint32_t PlvNextSheetID(uint32_t bookID, uint32_t& cursor)
{
    IPlvBook* book = FindBook(bookID);
    // The two ends differ: 0xFFFFFFFF means there is no such book, 0 that the cursor has passed
    // the last sheet.
    if (book == nullptr)
        return 0xFFFFFFFF;
    IPlvSheet* sheet = book->NextSheet(cursor);
    return sheet != nullptr ? sheet->GetSheetID() : 0;
}

PRESULT PlvGetSheetGUID(uint32_t bookID, uint32_t sheetID, _GUID* guid)
{
    if (guid == nullptr)
        return KWZ_E_POINTER;
    IPlvSheet* sheet = FindSheet(bookID, sheetID);
    if (sheet == nullptr)
        return KWZ_E_ABORT;
    *guid = sheet->GetSheetUUID();
    return KWZ_S_OK;
}

PRESULT PlvGetSheetTitle(uint32_t bookID, wchar_t* buffer, int64_t* length, uint32_t sheetID)
{
    if (buffer == nullptr)
        return KWZ_E_POINTER;
    IPlvSheet* sheet = FindSheet(bookID, sheetID);
    if (sheet == nullptr)
        return KWZ_E_ABORT;
    const int64_t copied = CopyTitle(sheet->GetTitle(), buffer);
    if (length != nullptr)
        *length = copied;
    return KWZ_S_OK;
}

PRESULT PlvSetSheetTitle(uint32_t bookID, const wchar_t* title, uint32_t sheetID)
{
    if (title == nullptr)
        return KWZ_E_POINTER;
    IPlvSheet* sheet = FindSheet(bookID, sheetID);
    return sheet != nullptr && sheet->SetTitle(title, 0) ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT PlvSelectSheet(uint32_t bookID, uint32_t sheetID)
{
    IPlvSheet* sheet = FindSheet(bookID, sheetID);
    if (sheet == nullptr)
        return KWZ_E_ABORT;
    sheet->SetActive();
    return KWZ_S_OK;
}

PRESULT PlvNewSheetFromTemplate(uint32_t bookID, const wchar_t* title, const wchar_t* templatePath, uint32_t* sheetID)
{
    if (sheetID == nullptr)
        return KWZ_E_POINTER;
    IPlvBook* book = FindBook(bookID);
    if (book == nullptr)
        return KWZ_E_ABORT;
    const std::wstring path = Expanded(templatePath != nullptr ? templatePath : PLV_DEFAULT_TEMPLATE);
    if (path.empty())
        return KWZ_E_ABORT;
    const BookBefore before(book);
    if (!book->Open(path.c_str(), FilterBuffer(L"QDMT").text, PLV_OPTIONS_NEW_SHEET)) {
        before.Restore();
        return KWZ_E_ABORT;
    }
    // The host shows the one sheet whose id it is given: the other sheets of a template
    // of several would stay in the book without a window that shows them.
    const std::vector<IPlvSheet*> sheets = Sheets(book);
    // With 3 sheets before, only a list of 4 goes on; 3 or 5 puts the book back and fails.
    if (sheets.size() != before.SheetCount() + 1) {
        before.Restore();
        return KWZ_E_ABORT;
    }
    *sheetID = sheets.back()->GetSheetID();
    if (title != nullptr)
        sheets.back()->SetTitle(title, 0);
    return KWZ_S_OK;
}

PRESULT PlvDeleteSheet(uint32_t bookID, uint32_t sheetID)
{
    IPlvBook* book = FindBook(bookID);
    if (book == nullptr || book->GetSheet(sheetID) == nullptr)
        return KWZ_E_ABORT;
    book->DeleteSheet(static_cast<int32_t>(sheetID));
    return KWZ_S_OK;
}

PRESULT PlvKeepOneSheet(uint32_t bookID, uint32_t sheetID)
{
    IPlvBook* book = FindBook(bookID);
    // Deletes one sheet a round and lists the rest anew. With the ids 4, 5 and 6 and 5 to keep, 4
    // goes first, then 6, and the count of 1 ends the loop. An unknown book leaves nothing to do
    // and still gives KWZ_S_OK.
    while (book != nullptr && book->GetSheetCount() > 1) {
        const std::vector<IPlvSheet*> sheets = Sheets(book);
        IPlvSheet* other = nullptr;
        for (IPlvSheet* sheet : sheets)
            if (other == nullptr && sheet->GetSheetID() != sheetID)
                other = sheet;
        if (other == nullptr)
            break;
        book->DeleteSheet(static_cast<int32_t>(other->GetSheetID()));
    }
    return KWZ_S_OK;
}

PRESULT PlvMoveSheet(uint32_t bookID, uint32_t sheetID, uint32_t index)
{
    IPlvBook* book = FindBook(bookID);
    if (book == nullptr || book->GetSheet(sheetID) == nullptr)
        return KWZ_E_ABORT;
    // The book refuses an index past its sheets and keeps the order: so does the answer.
    return book->MoveSheet(index, sheetID) ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT PlvCopySheet(uint32_t sourceBookID, uint32_t sourceSheetID, uint32_t targetBookID, uint32_t index,
                     uint32_t* newSheetID)
{
    if (newSheetID == nullptr)
        return KWZ_E_POINTER;
    *newSheetID = 0;
    uint32_t made = 0;
    const PRESULT result = PlvNewSheetFromTemplate(targetBookID, nullptr, nullptr, &made);
    if (KwzFailed(result))
        return result;
    IPlvBook* target = FindBook(targetBookID);
    IPlvSheet* copy = target->GetSheet(made);
    if (copy == nullptr || made == sourceSheetID || !copy->CopyFrom(sourceSheetID)) {
        // The new sheet would stay empty in the target book: it goes again.
        target->DeleteSheet(static_cast<int32_t>(made));
        return KWZ_E_ABORT;
    }
    *newSheetID = made;
    // The source book is needed here just for the title and the move: if it is not found, the copy
    // gets neither and still counts as made.
    IPlvBook* source = FindBook(sourceBookID);
    IPlvSheet* original = source != nullptr ? source->GetSheet(sourceSheetID) : nullptr;
    if (original != nullptr) {
        copy->SetTitle(original->GetTitle(), 1);
        // The copy lies in the target book, which may be another than the source's.
        target->MoveSheet(index, made);
    }
    return result;
}

PRESULT PlvGetThumbnail(const wchar_t* document, const wchar_t* destination, int32_t index, int32_t* type)
{
    if (document == nullptr || destination == nullptr)
        return KWZ_E_POINTER;
    // A caller that passes type can meet KWZ_S_OK without a picture written, so it must look at
    // *type; with a null type the document goes straight to the archive test.
    if (type != nullptr) {
        *type = PlvGetDocumentType(document, 0);
        if (*type != PLV_DOCTYPE_PACKAGE)
            return KWZ_S_OK;
    }
    wchar_t entry[kBufferSize] = L"docProps/thumbnail.png";
    // Index 0 keeps the name without a number; index 2 gives "docProps/thumbnail2.png".
    if (index != 0)
        std::swprintf(entry, kBufferSize, L"docProps/thumbnail%d.png", index);
    ZipResolver zip;
    if (!zip.Open(document) || !zip.HasEntry(entry))
        return KWZ_E_ABORT;
    // The limit has to be set before the extraction it bounds: 64 << 20 is 67108864 bytes.
    zip.SetExtractLimit(kThumbnailLimit);
    if (!zip.ExtractToFile(entry, destination)) {
        // A partial picture is worse than none.
        _IntWremove(destination);
        return KWZ_E_ABORT;
    }
    return KWZ_S_OK;
}

uint64_t PlvGetTempFileName(const wchar_t* folder, const wchar_t* prefix, uint64_t number, const wchar_t* extension,
                            wchar_t* buffer, int64_t* length)
{
    if (prefix == nullptr || extension == nullptr || buffer == nullptr || length == nullptr)
        return 0;
    // An empty text first, so that the length below is 0 if no name is written.
    buffer[0] = L'\0';
    const uint64_t result = _IntGetTempFileName(folder, prefix, number, extension, buffer);
    *length = static_cast<int64_t>(std::wcslen(buffer));
    return result;
}

PRESULT PlvCreateView(uint32_t bookID, uint32_t sheetID, int32_t windowID, int32_t x, int32_t y, int32_t width,
                      int32_t height, int32_t* viewID)
{
    if (viewID == nullptr)
        return KWZ_E_POINTER;
    IPlvBook* book = FindBook(bookID);
    IPlvSheet* sheet = book != nullptr ? book->GetSheet(sheetID) : nullptr;
    IPlvViewContainer* views = sheet != nullptr ? sheet->GetViewContainer() : nullptr;
    if (views == nullptr)
        return KWZ_E_ABORT;
    // The rectangle takes edges, not sizes: x 10 and width 200 give a right edge of 210.
    CKwzRect rect(x, y, x + width, y + height);
    IPlvMapView* view = views->CreateView(windowID, &rect);
    if (view == nullptr)
        return KWZ_E_ABORT;
    // Read ahead of the layout and written back after the sheet calls, so a book that was changed
    // before stays marked and an unchanged one stays unmarked.
    const uint8_t bookState = book->IsModified(false);
    *viewID = view->_GetViewID();
    // Laying the new view out marks the sheet; the view changes nothing of the book.
    sheet->InvalidateMap();
    sheet->SetModified(0);
    book->SetModified(bookState, false);
    FrameApiSetZoom(windowID, view->_GetZoomRatio() * 10);
    return KWZ_S_OK;
}

PRESULT PlvDestroyView(uint32_t bookID, uint32_t sheetID, int32_t viewID)
{
    IPlvSheet* sheet = FindSheet(bookID, sheetID);
    IPlvViewContainer* views = sheet != nullptr ? sheet->GetViewContainer() : nullptr;
    // The id is looked up among this sheet's views alone, and an unknown one is refused before
    // anything is released.
    if (views == nullptr || views->GetViewByID(viewID) == nullptr)
        return KWZ_E_ABORT;
    views->ReleaseViews(viewID);
    return KWZ_S_OK;
}

PRESULT PlvDestroyWindowView(int32_t windowID)
{
    if (windowID == 0)
        return KWZ_E_POINTER;
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvSheetContainer* sheets = engine != nullptr ? engine->_GetSheetContainer() : nullptr;
    if (sheets == nullptr)
        return KWZ_E_ABORT;
    // Only the window is known, so the sheets of the engine's own container are searched, not
    // those of one book.
    uint32_t cursor = sheets->EnumSheet();
    while (IPlvSheet* sheet = sheets->NextSheet(cursor)) {
        IPlvViewContainer* views = sheet->GetViewContainer();
        if (IPlvMapView* view = views != nullptr ? views->GetViewByWndID(windowID) : nullptr) {
            views->ReleaseViews(view->_GetViewID());
            return KWZ_S_OK;
        }
    }
    return KWZ_E_ABORT;
}
