// The host's book, sheet and view services over real books, the real filter manager and
// document packages.
#include "engine/shell/services/PlvBookServices.h"

#include "engine/shell/services/PlvBookServiceEntries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/PlvDocumentKind.h"
#include "engine/files/filter/CPlvFilterManager.h"
#include "engine/files/filter/IPlvFilterLibrary.h"
#include "engine/shell/core/CDummyPlvEngineSite.h"
#include "engine/shell/core/CPlvEngineMisc.h"
#include "engine/view/IPlvMapView.h"
#include "foundation/KwzPathVar.h"
#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/engine/support/QuietMapView.h"
#include "tests/engine/support/ViewContainerSlot.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/support/PlvTempFolder.h"

namespace {

namespace fs = std::filesystem;

// A container for a single view. The view object lives as long as the container; the made flag
// alone decides whether it is reported, so a test can see from the flag that CreateView and
// ReleaseViews were reached.
class OneView : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return made ? 1 : 0; }
    IPlvMapView* _GetViewAt(int32_t index) override { return made && index == 0 ? &view : nullptr; }
    IPlvMapView* CreateView(int32_t, void*) override
    {
        made = true;
        return &view;
    }
    void ReleaseViews(int32_t) override { made = false; }

    // The number 42 is the view id that the view test expects back from PlvCreateView.
    QuietMapView view{42};
    bool made = false;
};

// A foreign-map library with one filter that takes any file and adds a sheet for it.
class AnyFileLibrary : public IPlvFilterLibrary {
public:
    explicit AnyFileLibrary(IPlvSheetContainer* sheets) : m_sheets(sheets) {}
    // Any non-null cursor starts the listing. _NextFilter describes the single filter and sets the
    // cursor to null, which ends it.
    void* _EnumFilter() override { return this; }
    void _NextFilter(void*& cursor, tagKWZFILTERINFO& info) override
    {
        // The whole record is cleared first, so the fields have to be filled in after this line.
        info = tagKWZFILTERINFO{};
        info.size = KWZFILTERINFO_SIZE;
        info.orderKey = info.groupKey = 0x116;
        info.typeKey = 0x1000010D;
        info.flags = KWZFILTER_IMPORT | KWZFILTER_DIRECT;
        std::wcscpy(info.name, L"FREEMIND");
        cursor = nullptr;
    }
    bool _DiscoveryFilter(const wchar_t*, const wchar_t*) override { return true; }
    bool _Import(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
    bool _Export(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
    // Adding a sheet makes an import that reaches this library visible: the book's list of titles
    // would grow.
    bool _ImportDirect(CPlvBook* book, const wchar_t*, const wchar_t*, const wchar_t*) override
    {
        return book->NewSheet(m_sheets) != nullptr;
    }
    bool _ExportDirect(CPlvBook*, const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
    bool _Setup(uint32_t, const wchar_t*, const wchar_t*, CPlvBook*, wchar_t*) override { return true; }

private:
    IPlvSheetContainer* m_sheets;
};

// No host makes bitmaps here: a save that writes the book answers that it holds no
// thumbnail.
struct BookServices : ::testing::Test {
    // Prepares what the services look up for themselves: the filter manager and site on the
    // engine, and the Contents path variable bound to the temporary folder. A one-sheet
    // Default.qdmt is saved in that folder, and the tests that pass no template depend on it. The
    // theme book is released at once because only its file is needed.
    BookServices()
    {
        CPlvFilterManager::_LastUsedFilter() = nullptr;
        world.engine.filterManager = &manager;
        world.engine.site = &site;
        EXPECT_TRUE(_IntAddPathVar(L"Contents", TempFolderVar::Wide(world.folder.dir).c_str()));
        CPlvBook* theme = world.NewBook(1);
        EXPECT_TRUE(world.Save(theme, world.Path("Default.qdmt")));
        theme->Release();
    }
    // The last used filter is kept outside the fixture, so it is cleared before the manager goes
    // and cannot carry over into the next test.
    ~BookServices() override { CPlvFilterManager::_LastUsedFilter() = nullptr; }

    // A package of count sheets "S1", ... at the name.
    std::wstring Package(const char* name, int count)
    {
        CPlvBook* book = world.NewBook(count);
        EXPECT_TRUE(world.Save(book, world.Path(name)));
        book->Release();
        return world.Path(name);
    }
    // Gives null for an id that names no open book, which is how the tests see that a book has
    // been closed.
    CPlvBook* Book(uint32_t id) { return dynamic_cast<CPlvBook*>(world.books.GetBook(id)); }
    std::vector<std::wstring> Titles(uint32_t bookID)
    {
        std::vector<std::wstring> titles;
        // A cursor of 0 means there is nothing to list. PlvNextSheetID returns the sheet at the
        // cursor and moves the cursor on, so the loop ends after the last sheet.
        uint32_t cursor = PlvEnumSheet(bookID);
        while (cursor != 0) {
            const uint32_t id = PlvNextSheetID(bookID, cursor);
            titles.emplace_back(Book(bookID)->GetSheet(id)->GetTitle());
        }
        return titles;
    }
    uint32_t SheetAt(uint32_t bookID, size_t index)
    {
        uint32_t cursor = PlvEnumSheet(bookID);
        uint32_t id = 0;
        // Index 0 takes one step and index 2 takes three. The cursor is not checked for the end,
        // so the index must be below the sheet count.
        for (size_t i = 0; i <= index; ++i)
            id = PlvNextSheetID(bookID, cursor);
        return id;
    }

    // Members are destroyed in reverse order, so the view slot is there before the books in world
    // and outlasts them.
    ViewContainerSlot views;
    DocumentWorld world;
    CDummyPlvEngineSite site;
    CPlvFilterManager manager;
};

TEST_F(BookServices, OpenAndNewBooksReleaseWhatFailed)
{
    uint32_t id = 0;
    ASSERT_EQ(PlvOpenBook(Package("two.qdm", 2).c_str(), &id, nullptr, false), KWZ_S_OK);
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"S1", L"S2"}));
    EXPECT_EQ(Book(id)->IsModified(true), 0);
    EXPECT_EQ(PlvGetBookFlags(id) & PLV_BOOK_EDITHOLD, 0);
    uint32_t held = 0;
    // The last argument decides the edit hold: the first open passed false and left the flag
    // clear, this one passes true. Opening the same path again gives a book of its own.
    ASSERT_EQ(PlvOpenBook(world.Path("two.qdm").c_str(), &held, L"QDM", true), KWZ_S_OK);
    EXPECT_NE(PlvGetBookFlags(held) & PLV_BOOK_EDITHOLD, 0);

    const uint32_t count = world.books.GetBookCount();
    // The value 77 shows whether a failed call writes to the id. A missing document, a missing
    // template and a path variable with no binding all have to leave it alone, and the book count
    // shows that no half-opened book stays behind.
    uint32_t failed = 77;
    EXPECT_EQ(PlvOpenBook(world.Path("missing.qdm").c_str(), &failed, L"", false), KWZ_E_ABORT);
    EXPECT_EQ(PlvNewBookFromTheme(&failed, world.Path("missing.qdmt").c_str()), KWZ_E_ABORT);
    EXPECT_EQ(PlvNewBookFromTheme(&failed, L"${Unbound}"), KWZ_E_ABORT);
    EXPECT_EQ(failed, 77u);
    EXPECT_EQ(world.books.GetBookCount(), count);

    uint32_t fresh = 0;
    ASSERT_EQ(PlvNewBookFromTheme(&fresh, nullptr), KWZ_S_OK);
    EXPECT_EQ(Book(fresh)->GetSheetCount(), 1u);
    // A book made from a template has no file of its own until it is saved, so its path is empty.
    EXPECT_STREQ(Book(fresh)->GetPathName(), L"");
    EXPECT_EQ(PlvCloseBook(fresh), KWZ_S_OK);
    EXPECT_EQ(Book(fresh), nullptr);
    // The first close removed the id, so a second close finds no book and fails.
    EXPECT_EQ(PlvCloseBook(fresh), KWZ_E_ABORT);
}

TEST_F(BookServices, SaveWritesOnlyWhatItShould)
{
    uint32_t id = 0;
    ASSERT_EQ(PlvOpenBook(Package("book.qdm", 1).c_str(), &id, nullptr, false), KWZ_S_OK);
    const std::wstring target = world.Path("saved.qdm");
    // The book is unchanged and the third argument does not force a save, so the call succeeds
    // without creating the file.
    EXPECT_EQ(PlvSaveBook(id, target.c_str(), false, L"QDM"), KWZ_S_OK);
    EXPECT_FALSE(fs::exists(fs::path(target)));

    Book(id)->SetModified(1, true);
    // The book now names a different filter from the one asked for. An unforced save is refused in
    // that case and writes nothing; the forced save further down goes through with the same
    // mismatch.
    Book(id)->SetFilterName(L"FREEMIND");
    EXPECT_EQ(PlvSaveBook(id, target.c_str(), false, L"QDM"), KWZ_E_ABORT);
    EXPECT_FALSE(fs::exists(fs::path(target)));
    // A failed save leaves the book modified.
    EXPECT_EQ(PlvSaveBook(id, world.Path("no/such/folder.qdm").c_str(), true, L"QDM"), KWZ_E_ABORT);
    EXPECT_NE(Book(id)->IsModified(true), 0);
    EXPECT_EQ(PlvSaveBook(id, target.c_str(), true, L"QDM"), PLV_S_SAVED_WITHOUT_THUMBNAIL);
    EXPECT_TRUE(fs::exists(fs::path(target)));
    EXPECT_EQ(Book(id)->IsModified(true), 0);
    const fs::path backup = world.folder.dir / "saved.bak";
    // There was no earlier saved.qdm to keep, and the backup option is not set yet.
    EXPECT_FALSE(fs::exists(backup));

    // The user's backup preference keeps the previous document.
    const std::string previous = PlvReadText(fs::path(target));
    // The old bytes were read before this point because the next save replaces them; they are then
    // compared with saved.bak.
    ASSERT_TRUE(site.SetOption(2, 0x2));
    EXPECT_EQ(PlvSaveBook(id, target.c_str(), true, L"QDM"), PLV_S_SAVED_WITHOUT_THUMBNAIL);
    EXPECT_TRUE(PlvReadText(backup) == previous);
    EXPECT_EQ(PlvSaveBook(999, target.c_str(), true, L"QDM"), KWZ_E_ABORT);
}

TEST_F(BookServices, ACopySaveLeavesTheBookChangedAndBoundToItsFile)
{
    uint32_t id = 0;
    const std::wstring own = Package("own.qdm", 2);
    ASSERT_EQ(PlvOpenBook(own.c_str(), &id, nullptr, false), KWZ_S_OK);
    // The filter name, the file's bytes and the modified state are fixed before the copy, since
    // all three must be the same after it.
    const std::wstring filterBefore = Book(id)->GetFilterName();
    const std::string ownBytes = PlvReadText(fs::path(own));
    Book(id)->SetModified(1, true);

    const std::wstring copyPath = world.Path("copy.qdm");
    const std::wstring copyText = copyPath;
    // The record only points into copyText, so that string has to live until the call returns.
    const PLVTEXTRECORD record{copyText.c_str(), static_cast<int64_t>(copyText.size())};
    // Any answer of zero or above counts as success here, which lets a save without a thumbnail
    // pass as well.
    EXPECT_GE(PlvNotifySaveBook(id, &record, PLVSAVE_COPY, L"QDM"), 0);
    uint32_t reopened = 0;
    ASSERT_EQ(PlvOpenBook(copyPath.c_str(), &reopened, nullptr, false), KWZ_S_OK);
    EXPECT_EQ(Titles(reopened), (std::vector<std::wstring>{L"S1", L"S2"}));

    EXPECT_NE(Book(id)->IsModified(true), 0) << "the user's own save still has work to do";
    EXPECT_EQ(std::wstring(Book(id)->GetPathName()), own);
    EXPECT_EQ(std::wstring(Book(id)->GetFilterName()), filterBefore);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary package.
    EXPECT_TRUE(PlvReadText(fs::path(own)) == ownBytes);

    // An unchanged book is copied all the same; a failed copy changes nothing either.
    Book(id)->SetModified(0, true);
    const std::wstring second = world.Path("second.qdm");
    // An ordinary save with these values would skip the unchanged book and still succeed. The last
    // argument asks for a copy, so the file has to appear.
    EXPECT_GE(PlvSaveBook(id, second.c_str(), false, L"QDM", true), 0);
    EXPECT_TRUE(fs::exists(fs::path(second)));
    EXPECT_EQ(Book(id)->IsModified(true), 0);
    EXPECT_EQ(PlvSaveBook(id, world.Path("no/such/folder.qdm").c_str(), false, L"QDM", true), KWZ_E_ABORT);
    EXPECT_EQ(std::wstring(Book(id)->GetPathName()), own);
}

TEST_F(BookServices, SaveWithoutAFilterKeepsTheBooksOwnFormat)
{
    // A new book has no format of its own yet: it becomes a native package.
    uint32_t fresh = 0;
    ASSERT_EQ(PlvNewBookFromTheme(&fresh, nullptr), KWZ_S_OK);
    const std::wstring made = world.Path("made.qdm");
    // With a null filter name the format has to come from the book, and a new book has none, so
    // the type of the written file is checked below.
    EXPECT_EQ(PlvSaveBook(fresh, made.c_str(), true, nullptr), PLV_S_SAVED_WITHOUT_THUMBNAIL);
    EXPECT_EQ(PlvGetDocumentType(made.c_str(), 0), PLV_DOCTYPE_PACKAGE);
    // An opened book is saved as it was read.
    uint32_t opened = 0;
    ASSERT_EQ(PlvOpenBook(Package("two.qdm", 2).c_str(), &opened, nullptr, false), KWZ_S_OK);
    const std::wstring again = world.Path("again.qdm");
    // An empty filter name counts as no filter, just as null does above.
    EXPECT_EQ(PlvSaveBook(opened, again.c_str(), true, L""), PLV_S_SAVED_WITHOUT_THUMBNAIL);
    uint32_t reopened = 0;
    ASSERT_EQ(PlvOpenBook(again.c_str(), &reopened, nullptr, false), KWZ_S_OK);
    EXPECT_EQ(Titles(reopened), (std::vector<std::wstring>{L"S1", L"S2"}));
}

TEST_F(BookServices, AFailedImportLeavesTheBookAsItWas)
{
    uint32_t id = 0;
    ASSERT_EQ(PlvOpenBook(Package("book.qdm", 1).c_str(), &id, nullptr, false), KWZ_S_OK);
    const std::wstring two = Package("two.qdm", 2);
    const std::wstring broken = world.Path("broken.qdm");
    // Only the second map is cut short and the first stays readable, so a sheet already taken in
    // before the error has to be removed again.
    ASSERT_TRUE(DocumentWorld::Rewrite(two, broken, {}, {{L"map/maps/map2.xml", "<m:map><broken"}}));
    // A flag set beforehand shows that neither the failed nor the successful import disturbs the
    // book's flags.
    Book(id)->SetBookFlags(0x40);

    EXPECT_EQ(PlvImportIntoBook(broken.c_str(), id), KWZ_E_ABORT);
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"S1"}));
    EXPECT_EQ(Book(id)->IsModified(true), 0);
    EXPECT_EQ(PlvGetBookFlags(id), 0x40);

    EXPECT_EQ(PlvImportIntoBook(two.c_str(), id), KWZ_S_OK);
    // One sheet was there and the package brings two. Unlike the failed attempt, this import marks
    // the book as modified.
    EXPECT_EQ(Book(id)->GetSheetCount(), 3u);
    EXPECT_EQ(Book(id)->IsModified(false), 1);
    EXPECT_EQ(PlvGetBookFlags(id), 0x40);
}

TEST_F(BookServices, OnlyADocumentIsImportedIntoABook)
{
    // This library would accept the file and add a sheet, so the refusal below has to come from
    // the import service and not from the lack of a fitting filter.
    AnyFileLibrary library(&world.sheets);
    PlvMapFilterLibrary::Scoped maps{&library};
    uint32_t id = 0;
    ASSERT_EQ(PlvOpenBook(Package("book.qdm", 1).c_str(), &id, nullptr, false), KWZ_S_OK);
    const std::wstring notes = world.Path("notes.mm");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // import reads it.
    std::ofstream(fs::path(notes)) << "<map><node TEXT=\"foreign\"/></map>";

    EXPECT_EQ(PlvImportIntoBook(notes.c_str(), id), KWZ_E_ABORT);
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"S1"}));
    // A refused import must not leave the foreign filter's name on the book. With it, the unforced
    // QDM save below would be refused as a mismatch, as it is for a book named FREEMIND.
    EXPECT_STREQ(Book(id)->GetFilterName(), L"QDM");
    EXPECT_EQ(Book(id)->IsModified(true), 0);
    // So the book still saves as it was opened.
    Book(id)->SetModified(1, true);
    EXPECT_EQ(PlvSaveBook(id, world.Path("book.qdm").c_str(), false, L"QDM"), PLV_S_SAVED_WITHOUT_THUMBNAIL);
}

TEST_F(BookServices, ABrokenTemplateAddsNoSheet)
{
    uint32_t id = 0;
    ASSERT_EQ(PlvOpenBook(Package("two.qdm", 2).c_str(), &id, nullptr, false), KWZ_S_OK);
    const std::wstring broken = world.Path("broken.qdmt");
    // The broken template is the default one with its single map cut short, so the package itself
    // still opens and the failure comes while the sheet is read.
    ASSERT_TRUE(DocumentWorld::Rewrite(world.Path("Default.qdmt"), broken, {}, {{L"map/maps/map1.xml", "<Map><m"}}));
    uint32_t added = 77;
    EXPECT_EQ(PlvNewSheetFromTemplate(id, L"Plan", broken.c_str(), &added), KWZ_E_ABORT);
    EXPECT_EQ(added, 77u);
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"S1", L"S2"}));
    EXPECT_EQ(Book(id)->IsModified(true), 0);

    // A copy starts from the default template.
    fs::copy_file(fs::path(broken), world.folder.dir / "Default.qdmt", fs::copy_options::overwrite_existing);
    uint32_t copy = 77;
    EXPECT_EQ(PlvCopySheet(id, SheetAt(id, 0), id, 1, &copy), KWZ_E_ABORT);
    // PlvCopySheet sets the id to 0 when it fails, whereas PlvNewSheetFromTemplate above leaves
    // the caller's 77 in place. A caller cannot treat the two alike.
    EXPECT_EQ(copy, 0u);
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"S1", L"S2"}));
    EXPECT_EQ(Book(id)->IsModified(true), 0);
}

TEST_F(BookServices, ATemplateOfSeveralSheetsIsRefusedWhole)
{
    uint32_t id = 0;
    ASSERT_EQ(PlvOpenBook(Package("two.qdm", 2).c_str(), &id, nullptr, false), KWZ_S_OK);
    uint32_t added = 77;
    EXPECT_EQ(PlvNewSheetFromTemplate(id, L"Plan", Package("agenda.qdmt", 2).c_str(), &added), KWZ_E_ABORT);
    EXPECT_EQ(added, 77u);
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"S1", L"S2"})) << "neither of its sheets stays";
    EXPECT_EQ(Book(id)->IsModified(true), 0);

    // A template of one sheet still adds it.
    EXPECT_EQ(PlvNewSheetFromTemplate(id, L"Plan", Package("one.qdmt", 1).c_str(), &added), KWZ_S_OK);
    // The new sheet goes to the end and takes the title passed in, not the title "S1" from the
    // template.
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"S1", L"S2", L"Plan"}));
    EXPECT_EQ(added, SheetAt(id, 2));
}

TEST_F(BookServices, SheetsAreListedNamedMovedAndKept)
{
    uint32_t id = 0;
    ASSERT_EQ(PlvOpenBook(Package("three.qdm", 3).c_str(), &id, nullptr, false), KWZ_S_OK);
    uint32_t count = 0;
    EXPECT_EQ(PlvGetSheetCount(id, &count), KWZ_S_OK);
    EXPECT_EQ(count, 3u);
    // The cursor is not 0, so the answer 0xFFFFFFFF comes from the unknown book and not from a
    // finished listing. PlvEnumSheet reports the same unknown book with 0.
    uint32_t cursor = 5;
    EXPECT_EQ(PlvNextSheetID(999, cursor), 0xFFFFFFFFu);
    EXPECT_EQ(PlvEnumSheet(999), 0u);

    const uint32_t second = SheetAt(id, 1);
    // At 300 characters the title is longer than the 255 that the host's buffer receives at most.
    const std::wstring longTitle(300, L't');
    EXPECT_EQ(PlvSetSheetTitle(id, longTitle.c_str(), second), KWZ_S_OK);
    EXPECT_EQ(PlvSelectSheet(id, second), KWZ_S_OK);
    // Eight extra characters filled with '#' lie behind the size the service may use, so a write
    // past the limit would change the first of them.
    wchar_t title[PLV_HOST_TITLE_SIZE + 8];
    std::fill(std::begin(title), std::end(title), L'#');
    int64_t length = 0;
    uint32_t selected = 0;
    EXPECT_EQ(PlvGetSelectedSheet(id, title, &length, &selected), KWZ_S_OK);
    EXPECT_EQ(selected, second);
    // The reported length is the stored title's length capped at 255: a stored title of 300
    // characters would give 255, and one of 20 would give 20.
    EXPECT_EQ(length,
              std::min<int64_t>(255, static_cast<int64_t>(std::wcslen(Book(id)->GetSheet(second)->GetTitle()))));
    EXPECT_EQ(title[PLV_HOST_TITLE_SIZE], L'#');
    _GUID guid{};
    EXPECT_EQ(PlvGetSheetGUID(id, second, &guid), KWZ_S_OK);
    EXPECT_EQ(guid, Book(id)->GetSheet(second)->GetSheetUUID());
    EXPECT_EQ(PlvGetSheetGUID(id, 999, &guid), KWZ_E_ABORT);

    // The short title is put back so that the order of the sheets can be read from their titles.
    ASSERT_EQ(PlvSetSheetTitle(id, L"S2", second), KWZ_S_OK);
    const uint32_t first = SheetAt(id, 0);
    // Three sheets have the indexes 0 to 2. Index 3 is refused with the order unchanged, and index
    // 2 moves the first sheet to the end.
    EXPECT_EQ(PlvMoveSheet(id, first, 3), KWZ_E_ABORT) << "an index past the sheets is refused";
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"S1", L"S2", L"S3"}));
    EXPECT_EQ(PlvMoveSheet(id, first, 2), KWZ_S_OK);
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"S2", L"S3", L"S1"}));

    uint32_t added = 0;
    // Without a template path the sheet comes from the default template and still takes the given
    // title.
    EXPECT_EQ(PlvNewSheetFromTemplate(id, L"Plan", nullptr, &added), KWZ_S_OK);
    EXPECT_EQ(Titles(id).back(), L"Plan");
    EXPECT_EQ(PlvDeleteSheet(id, added), KWZ_S_OK);
    EXPECT_EQ(PlvDeleteSheet(id, added), KWZ_E_ABORT);

    EXPECT_EQ(PlvKeepOneSheet(id, second), KWZ_S_OK);
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"S2"}));
    // Keeping a sheet that is already the only one succeeds and changes nothing. An unknown book
    // is also answered with success here, while most calls with a bad id fail.
    EXPECT_EQ(PlvKeepOneSheet(id, second), KWZ_S_OK);
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"S2"}));
    EXPECT_EQ(PlvKeepOneSheet(999, second), KWZ_S_OK);
}

TEST_F(BookServices, CopiesTakeANumberedTitleAndTheirPlace)
{
    uint32_t id = 0;
    ASSERT_EQ(PlvOpenBook(Package("two.qdm", 2).c_str(), &id, nullptr, false), KWZ_S_OK);
    const uint32_t first = SheetAt(id, 0);
    ASSERT_EQ(PlvSetSheetTitle(id, L"X", first), KWZ_S_OK);
    uint32_t copy = 0;
    ASSERT_EQ(PlvCopySheet(id, first, id, 1, &copy), KWZ_S_OK);
    // The fourth argument is the place of the copy: index 1 puts it directly behind its source.
    EXPECT_EQ(Titles(id), (std::vector<std::wstring>{L"X", L"X (2)", L"S2"}));
    uint32_t again = 0;
    ASSERT_EQ(PlvCopySheet(id, copy, id, 0, &again), KWZ_S_OK);
    // The source is titled "X (2)", yet its copy becomes "X (3)" and not "X (2) (2)": the number
    // is counted on from the plain title. Index 0 puts the copy in front.
    EXPECT_EQ(Titles(id).front(), L"X (3)");

    // A copy of a sheet that does not exist leaves nothing behind.
    uint32_t none = 5;
    EXPECT_EQ(PlvCopySheet(id, 999, id, 0, &none), KWZ_E_ABORT);
    // The id goes from 5 to 0 on failure. The count of 4 is the two original sheets and the two
    // good copies.
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(Book(id)->GetSheetCount(), 4u);
}

TEST_F(BookServices, ThumbnailsAreCopiedAsStored)
{
    const std::wstring document = world.Path("pictures.qdm");
    // The package is built by hand with short texts in place of pictures, so the test also shows
    // that the bytes are copied and not decoded. Index 0 reads the name without a number and index
    // 2 reads thumbnail2.png; there is no entry for index 1.
    PVXMLStorage zip;
    zip.AddMemoryItem(L"map/maps/mapMaster1.xml", "<m/>", 4);
    zip.AddMemoryItem(L"map/maps/map1.xml", "<m/>", 4);
    zip.AddMemoryItem(L"docProps/thumbnail.png", "first", 5);
    zip.AddMemoryItem(L"docProps/thumbnail2.png", "third", 5);
    ASSERT_TRUE(zip.Save(document.c_str()));
    const fs::path out = world.folder.dir / "out.png";
    const struct {
        int32_t index;
        PRESULT result;
        const char* bytes;
    } cases[] = {{0, KWZ_S_OK, "first"}, {2, KWZ_S_OK, "third"}, {1, KWZ_E_ABORT, nullptr}};
    for (const auto& c : cases) {
        // The output of the previous case is removed, so the check for the file speaks for this
        // call alone.
        fs::remove(out);
        int32_t type = -1;
        EXPECT_EQ(PlvGetThumbnail(document.c_str(), out.wstring().c_str(), c.index, &type), c.result) << c.index;
        // The document type is reported even when the asked thumbnail is missing, as with index 1.
        EXPECT_EQ(type, PLV_DOCTYPE_PACKAGE);
        EXPECT_EQ(fs::exists(out), c.bytes != nullptr) << c.index;
        if (c.bytes != nullptr) {
            EXPECT_EQ(PlvReadText(out), c.bytes);
        }
    }

    CfbTestFile cfb;
    std::vector<uint8_t> core(128, 0);
    std::memcpy(core.data(), "QVT VavoDod Book", 16);
    cfb.addStream(L"DocumentCore", core);
    const fs::path compound = world.folder.dir / "old.qdm";
    PlvWriteFile(compound, cfb.build());
    fs::remove(out);
    int32_t type = -1;
    // A compound document is recognised and answered with success, but no picture is written, so a
    // caller has to look at the type or at the file and not only at the result.
    EXPECT_EQ(PlvGetThumbnail(compound.wstring().c_str(), out.wstring().c_str(), 0, &type), KWZ_S_OK);
    EXPECT_EQ(type, PLV_DOCTYPE_COMPOUND);
    EXPECT_FALSE(fs::exists(out));
    // The same document fails when there is nowhere to report its type.
    EXPECT_EQ(PlvGetThumbnail(compound.wstring().c_str(), out.wstring().c_str(), 0, nullptr), KWZ_E_ABORT);
}

TEST_F(BookServices, ANewViewLeavesTheBookAsItWas)
{
    OneView container;
    views.target = &container;
    uint32_t id = 0;
    ASSERT_EQ(PlvOpenBook(Package("book.qdm", 1).c_str(), &id, nullptr, false), KWZ_S_OK);
    const uint32_t sheet = SheetAt(id, 0);
    // Both states are tried: a view must neither mark an unchanged book as modified nor clear the
    // mark of a changed one.
    for (uint8_t state : {0, 1}) {
        Book(id)->SetModified(state, false);
        Book(id)->GetSheet(sheet)->SetModified(0);
        int32_t view = 0;
        ASSERT_EQ(PlvCreateView(id, sheet, 7, 0, 0, 100, 100, &view), KWZ_S_OK);
        EXPECT_EQ(view, 42);
        EXPECT_EQ(Book(id)->IsModified(false), state);
        EXPECT_EQ(Book(id)->GetSheet(sheet)->IsModified(), 0);
        EXPECT_EQ(PlvDestroyView(id, sheet, view), KWZ_S_OK);
        // The flag shows that destroying the view reached the container, and it lets the next
        // round create the view again.
        EXPECT_FALSE(container.made);
    }
    int32_t view = 0;
    EXPECT_EQ(PlvCreateView(id, 999, 7, 0, 0, 1, 1, &view), KWZ_E_ABORT);
    // A null window is told apart from an unknown sheet: it gives the pointer error and not the
    // abort.
    EXPECT_EQ(PlvDestroyWindowView(0), KWZ_E_POINTER);
}

TEST_F(BookServices, EntriesRefuseMissingArgumentsAndReadTextsByLength)
{
    uint32_t id = 0;
    uint32_t count = 0;
    int32_t view = 0;
    const PLVTEXTRECORD empty{L"", 0};
    const PLVVIEWRECT rect{0, 0, 10, 10};
    // The calls run while the table is being built, in row order, and the loop below only compares
    // their results.
    const struct {
        const char* entry;
        PRESULT result;
    } cases[] = {
        {"open path", PlvNotifyOpenBook(nullptr, &id, nullptr, false)},
        {"open id", PlvNotifyOpenBook(&empty, nullptr, nullptr, false)},
        {"count", PlvNotifySheetCount(1, nullptr)},
        {"title", PlvNotifySheetTitle(1, nullptr, 1)},
        {"view rect", PlvNotifyCreateView(1, 1, 1, nullptr, &view)},
        {"view id", PlvNotifyCreateView(1, 1, 1, &rect, nullptr)},
        {"thumbnail", PlvNotifyThumbnail(nullptr, &empty, nullptr)},
        {"sheet thumbnail", PlvNotifySheetThumbnail(&empty, nullptr, 1, nullptr)},
        {"new sheet title", PlvNotifyNewSheet(1, nullptr, &id)},
        {"new sheet id", PlvNotifyNewSheet(1, &empty, nullptr)},
        {"set title", PlvNotifySetSheetTitle(1, nullptr, 1)},
        {"new book", PlvNotifyNewBook(nullptr, nullptr)},
        {"guid", PlvNotifySheetGUID(1, 1, nullptr)},
        {"next sheet", static_cast<PRESULT>(PlvNotifyNextSheet(1, nullptr))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, KWZ_E_POINTER) << c.entry;
    // With a valid pointer the unknown book itself is reported, as an abort and not as a pointer
    // error.
    EXPECT_EQ(PlvNotifySheetCount(999, &count), KWZ_E_ABORT);
    // A buffer with no storage cannot take a file name, so the answer is 0.
    PLVTEXTBUFFER name{nullptr, 0};
    EXPECT_EQ(PlvNotifyTempFileName(nullptr, &empty, 0, &empty, &name), 0u);

    // A path is read no further than its record's length.
    const std::wstring path = Package("two.qdm", 2);
    const std::wstring longer = path + L"trailing";
    // The length stops in front of "trailing". Reading on to the terminator would look for a file
    // that does not exist.
    const PLVTEXTRECORD record{longer.c_str(), static_cast<int64_t>(path.size())};
    ASSERT_EQ(PlvNotifyOpenBook(&record, &id, nullptr, false), KWZ_S_OK);
    EXPECT_EQ(Book(id)->GetSheetCount(), 2u);
    wchar_t title[PLV_HOST_TITLE_SIZE] = {};
    PLVTEXTBUFFER buffer{title, 0};
    uint32_t selected = 0;
    EXPECT_EQ(PlvNotifySelectedSheet(id, &buffer, &selected), KWZ_S_OK);
    EXPECT_EQ(buffer.length, static_cast<int64_t>(std::wcslen(title)));
    // The title buffer is optional: a caller that wants only the selected sheet's id may pass
    // null.
    EXPECT_EQ(PlvNotifySelectedSheet(id, nullptr, &selected), KWZ_S_OK);
    // The plain success code, not the one for a missing thumbnail, shows that the unchanged book
    // was not written.
    EXPECT_EQ(PlvNotifySaveBook(id, &record, 4, L"QDM"), KWZ_S_OK);
}

}  // namespace
