/*
 * Checks how CPlvBook handles its sheet list, modified state, length limits, opening and saving,
 * while a recording filter object takes the place of real file formats. Both fixtures put that
 * object into the world's engine, so Open and Save end in its Import and Export, and the file's
 * content plays no part. A test sets the filter's type, answer or callback first, then calls the
 * book and reads its state back. BookFieldsTest also hangs a marker behind the view slot, to see
 * field refreshes together with the undo suspend count. Table tests take a new book for each row,
 * but filters, marker and world last for the whole test, so rows must set or clear what they
 * depend on there.
 */
#include "engine/book/CPlvBook.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "engine/files/IPlvFilterManager.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "foundation/KwzStrUtil.h"
#include "tests/engine/book/support/BookWorld.h"
#include "tests/engine/model/support/DocumentRun.h"
#include "tests/engine/support/MarkerViews.h"
#include "tests/engine/support/PlvBlockTestDocs.h"
#include "tests/engine/support/ViewContainerSlot.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// Reports the filter it is asked to name and records what it imports and exports; an
// import can change the book the way a real one would.
class TestFilters : public IPlvFilterManager {
public:
    // An empty type plays a file that no filter recognises: the buffer is left alone and the
    // answer is false.
    bool GetFileType(const wchar_t*, wchar_t* filterID) override
    {
        if (type.empty())
            return false;
        // Copies at most PLV_BOOK_FILTER_SIZE - 1 characters and zero-fills what is left of that
        // span, so a short type such as "QDMT" arrives terminated.
        std::wcsncpy(filterID, type.c_str(), PLV_BOOK_FILTER_SIZE - 1);
        return true;
    }
    // Records first, then runs the callback, then gives the answer, so a failing import is still
    // listed.
    bool Import(IPlvBook* book, const wchar_t*, const wchar_t* filterID, const wchar_t* options) override
    {
        imports.push_back(filterID);
        // A std::wstring cannot be assigned from a null pointer, so this relies on the book
        // passing a string even when Open was given null options.
        lastOptions = options;
        if (onImport)
            onImport(book);
        return answer;
    }
    // Mirrors Import and shares its answer; the callback runs while the book is inside Save, so it
    // can write through the book as a real writer would.
    bool Export(IPlvBook* book, const wchar_t*, const wchar_t* filterID, const wchar_t*) override
    {
        exports.push_back(filterID);
        if (onExport)
            onExport(book);
        return answer;
    }

    std::wstring type;
    // Result of both Import and Export. A table that changes it must set it in each row, as it
    // outlives the row.
    bool answer = true;
    std::function<void(IPlvBook*)> onImport;
    std::function<void(IPlvBook*)> onExport;
    std::vector<std::wstring> imports;
    std::vector<std::wstring> exports;
    std::wstring lastOptions;
};

// Walks the sheets by cursor until NextSheet gives null and copies the titles, so the result shows
// the sheet order and stays usable after sheets are moved or deleted.
std::vector<std::wstring> Titles(CPlvBook& book)
{
    std::vector<std::wstring> titles;
    uint32_t cursor = book.EnumSheet();
    while (IPlvSheet* sheet = book.NextSheet(cursor))
        titles.emplace_back(sheet->GetTitle());
    return titles;
}

// Members are built before the constructor body runs, so the engine can be given the address of
// filters there.
class BookTest : public testing::Test {
protected:
    BookTest() { world.engine.filterManager = &filters; }

    // A file that exists, for the open steps that need one.
    std::wstring ExistingFile()
    {
        // A single "x" is enough content, because the recording filter never reads the file; only
        // its existence matters to Open.
        const std::filesystem::path path = folder / "map.qdm";
        PlvWriteText(path, "x");
        return path.wstring();
    }

    // Members are destroyed in reverse order: world goes first, while the filters its engine
    // points to and the folder still exist.
    PlvTempFolder folder;
    TestFilters filters;
    BookWorld world;
};

// A view controller that records the field refreshes it is asked for with how often its
// sheet's recording was suspended meanwhile.
class FieldsMarker : public TestMarker {
public:
    struct Refresh {
        uint32_t kind;
        uint32_t mode;
        int32_t suspended;
        // Needed to compare whole vectors of refreshes, which also checks their order.
        bool operator==(const Refresh& other) const
        {
            return kind == other.kind && mode == other.mode && suspended == other.suspended;
        }
    };
    // Reads the sheet's state during the call, because suspension and path may be different again
    // once Open or Save returns. The sheet must have been put in "of" before that.
    bool _UpdateFields(uint32_t fieldKind, uint32_t mode, uint32_t) override
    {
        refreshes.push_back({fieldKind, mode, of->GetUndoManager()->GetSuspendCount()});
        // Copies the text, since the book can change its path buffer after the refresh.
        bookPaths.emplace_back(of->GetBook()->GetPathName());
        return true;
    }
    // Not owned; points at the current row's sheet and has to be set before the book is opened or
    // saved.
    IPlvSheet* of = nullptr;
    std::vector<Refresh> refreshes;
    // The book's path as each refresh saw it.
    std::vector<std::wstring> bookPaths;
};

// Counts its suspensions.
class SuspendingUndo : public TestUndoManager {
public:
    // Suspensions nest: on, on, off leaves 1. An off at 0 stays at 0, so a test may send one just
    // to reach a known start.
    void SuspendRecord(bool on) override { suspended += on ? 1 : (suspended > 0 ? -1 : 0); }
    int32_t GetSuspendCount() override { return suspended; }
    int32_t suspended = 0;
};

// Field refreshes reach the marker along a chain: the slot gives views, whose view holds the
// marker. Sheets made meanwhile get a SuspendingUndo from the scoped factory.
class BookFieldsTest : public testing::Test {
protected:
    BookFieldsTest()
    {
        world.engine.filterManager = &filters;
        slot.target = &views;
        views.view.marker = &marker;
    }
    // Runs before the members are destroyed, so world tears its books down with no view behind the
    // slot and the slot does not outlive its target.
    ~BookFieldsTest() override { slot.target = nullptr; }

    // Hands the new manager over by raw pointer; the fixture keeps no reference to it.
    static IPlvUndoManager* NewUndo(CPlvSheet*) { return new SuspendingUndo(); }

    // Declared first so that it is in force before world can create a sheet and until world is
    // gone.
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    ViewContainerSlot slot;
    MarkerViews views;
    FieldsMarker marker;
    PlvTempFolder folder;
    TestFilters filters;
    BookWorld world;
};

}  // namespace

TEST_F(BookTest, ANewBookIsEmptyAndUnchanged)
{
    CPlvBook* book = world.NewBook();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->IsEmpty());
    EXPECT_EQ(book->GetSheetCount(), 0u);
    EXPECT_EQ(book->EnumSheet(), 0u);
    // With false the book's own state is asked for, with true the sheets count as well; a new book
    // must be 0 either way.
    EXPECT_EQ(book->IsModified(false), 0);
    EXPECT_EQ(book->IsModified(true), 0);
    EXPECT_STREQ(book->GetPathName(), L"");
    EXPECT_STREQ(book->GetFilterName(), L"");
    EXPECT_STREQ(book->GetPassword(), L"");
    EXPECT_EQ(book->GetActiveSheet(), nullptr);
    EXPECT_EQ(book->GetEngine(), &world.engine);
}

TEST_F(BookTest, TheFirstNewSheetIsActiveAndLaterOnesAreNot)
{
    CPlvBook* book = world.NewBook();
    CPlvSheet* first = world.AddSheet(book);
    CPlvSheet* second = world.AddSheet(book);
    EXPECT_EQ(first->IsActive(), 1);
    EXPECT_EQ(second->IsActive(), 0);
    EXPECT_EQ(book->GetActiveSheet(), first);
    // Activating one sheet has to deactivate the other, so the book keeps a single active sheet.
    second->SetActive();
    EXPECT_EQ(first->IsActive(), 0);
    EXPECT_EQ(book->GetActiveSheet(), second);
    // The index counts from 0, so the second sheet is 1.
    EXPECT_EQ(book->_GetActiveSheetIndex(), 1u);
    EXPECT_EQ(book->GetSheetByUUID(second->_GetSheetUUID()), second);
    EXPECT_FALSE(book->IsEmpty());
}

TEST_F(BookTest, DeleteSheetMarksTheBookChangedOnlyWhenASheetGoes)
{
    CPlvBook* book = world.NewBook(3);
    // The argument is a sheet id, not an index; an id that matches nothing must leave both count
    // and state alone.
    book->DeleteSheet(12345);
    EXPECT_EQ(book->GetSheetCount(), 3u);
    EXPECT_EQ(book->IsModified(false), 0);

    book->DeleteSheet(static_cast<int32_t>(book->_GetSheet(1)->GetSheetID()));
    EXPECT_EQ(Titles(*book), (std::vector<std::wstring>{L"S1", L"S3"}));
    EXPECT_EQ(book->IsModified(false), 1);
    // The deletion is recorded in the book only; the sheets that remain are not marked.
    EXPECT_EQ(book->_GetSheet(0)->_IsModified(), 0u);

    // Resets book and sheets, so that the 1 expected below can only come from the next deletion.
    book->SetModified(0, true);
    // -1 removes every sheet, which is why the id is passed as a signed number.
    book->DeleteSheet(-1);
    EXPECT_EQ(book->GetSheetCount(), 0u);
    EXPECT_EQ(book->IsModified(false), 1);
}

TEST_F(BookTest, MoveSheetPutsTheSheetAtTheTargetIndex)
{
    struct Row {
        const char* name;
        // Index the sheet has after the move, not an insertion point in the old order: S1 moved to
        // 2 in S1, S2, S3 ends last, and 3 is already out of range.
        uint32_t target;
        int from;  // index of the sheet to move; -1 for an unknown id
        bool answer;
        std::vector<std::wstring> titles;
        uint8_t modified;
    };
    // Moving a sheet to its own index succeeds but changes nothing, so the answer is true while
    // the modified state stays 0. Both refusals leave the order and state as they were.
    const Row rows[] = {
        {"to the front", 0, 2, true, {L"S3", L"S1", L"S2"}, 1},
        {"to the back", 2, 0, true, {L"S2", L"S3", L"S1"}, 1},
        {"one step", 1, 0, true, {L"S2", L"S1", L"S3"}, 1},
        {"to where it is", 1, 1, true, {L"S1", L"S2", L"S3"}, 0},
        {"to the count", 3, 0, false, {L"S1", L"S2", L"S3"}, 0},
        {"an unknown id", 0, -1, false, {L"S1", L"S2", L"S3"}, 0},
    };
    for (const Row& row : rows) {
        CPlvBook* book = world.NewBook(3);
        // 999 has to be an id that no sheet of this book carries.
        const uint32_t id = row.from >= 0 ? book->_GetSheet(static_cast<uint32_t>(row.from))->GetSheetID() : 999;
        EXPECT_EQ(book->MoveSheet(row.target, id), row.answer) << row.name;
        EXPECT_EQ(Titles(*book), row.titles) << row.name;
        EXPECT_EQ(book->IsModified(false), row.modified) << row.name;
    }
}

TEST_F(BookTest, ModifiedStatePropagatesToSheetsAndBack)
{
    CPlvBook* book = world.NewBook(2);
    // The value 2 stays with the book: even with true as second argument the sheets keep 0.
    book->SetModified(2, true);
    EXPECT_EQ(book->IsModified(false), 2);
    EXPECT_EQ(book->_GetSheet(0)->_IsModified(), 0u);

    // The value 3 does go down to both sheets, which store 3, while the book itself ends at 1.
    book->SetModified(3, true);
    EXPECT_EQ(book->IsModified(false), 1);
    EXPECT_EQ(book->_GetSheet(0)->_IsModified(), 3u);
    EXPECT_EQ(book->_GetSheet(1)->_IsModified(), 3u);

    book->SetModified(0, true);
    book->_GetSheet(1)->_SetModifiedFlag(0);
    // Clears the book alone, so the mark expected next must come up from the sheet's own
    // SetModified(2).
    book->SetModified(0, false);
    book->_GetSheet(1)->SetModified(2);
    EXPECT_EQ(book->IsModified(false), 1) << "a changed sheet marks its book";
    // Only the book's state is cleared here. The second sheet still holds its change, hence 0 when
    // the book is asked alone and 1 when the sheets are included.
    book->SetModified(0, false);
    EXPECT_EQ(book->IsModified(false), 0);
    EXPECT_EQ(book->IsModified(true), 1);
}

TEST_F(BookTest, ClearLeavesOneClearedSheet)
{
    CPlvBook* three = world.NewBook(3);
    three->SetPathName(L"/maps/a.qdm");
    three->SetBookFlags(0x22);
    three->Clear();
    EXPECT_EQ(three->GetSheetCount(), 1u);
    // Dropping two of three sheets counts as a change of the book, although the sheet that is left
    // is itself unmodified.
    EXPECT_EQ(three->IsModified(false), 1);
    EXPECT_STREQ(three->GetPathName(), L"");
    EXPECT_EQ(three->GetBookFlags(), 0);
    EXPECT_EQ(three->_GetSheet(0)->_IsModified(), 0u);

    CPlvBook* one = world.NewBook(1);
    // Starts from a changed book, so the 0 below shows that clearing a single-sheet book removes
    // the mark; no sheet is lost in this case.
    one->SetModified(1, true);
    one->Clear();
    EXPECT_EQ(one->GetSheetCount(), 1u);
    EXPECT_EQ(one->IsModified(false), 0);
}

TEST_F(BookTest, FixedBuffersKeepTheirLimits)
{
    CPlvBook* book = world.NewBook();
    // Longer than each of the three limits, so every setter has to cut it. The lengths expected
    // below do not include the terminator.
    const std::wstring longText(2000, L'p');
    book->SetPathName(longText.c_str());
    EXPECT_EQ(std::wcslen(book->GetPathName()), 1023u);
    book->SetFilterName(longText.c_str());
    EXPECT_EQ(std::wcslen(book->GetFilterName()), 31u);
    book->SetPassword(longText.c_str());
    EXPECT_EQ(std::wcslen(book->GetPassword()), 44u);
    EXPECT_EQ(book->IsModified(false), 1) << "a new password changes the book";
}

TEST_F(BookTest, ClearPasswordFlagActsOnlyOnZero)
{
    CPlvBook* book = world.NewBook();
    book->ClearPasswordFlag(1);
    EXPECT_EQ(book->IsModified(false), 0);
    // Zero is the value that acts: it counts as a change even on this new book, which has no
    // password, whereas 1 was ignored.
    book->ClearPasswordFlag(0);
    EXPECT_EQ(book->GetPasswordFlag(), 0);
    EXPECT_EQ(book->IsModified(false), 1);
}

TEST_F(BookTest, SubstitutedFacesAreListedAndDropped)
{
    CPlvBook* book = world.NewBook();
    EXPECT_TRUE(book->_AddSubstFace(7));
    EXPECT_TRUE(book->_AddSubstFace(9));
    // A repeated face is accepted and stored again, so the list is now 7, 9, 7.
    EXPECT_TRUE(book->_AddSubstFace(7));
    // Takes out the first 7 and leaves 9, 7, so face 7 still counts as substituted.
    book->_DelSubstFace(7);
    EXPECT_TRUE(book->_IsSubstFace(7)) << "only the first occurrence goes";
    // This value empties the list instead of naming one face, as the missing 9 shows.
    book->_DelSubstFace(0xFFFFFFFF);
    EXPECT_FALSE(book->_IsSubstFace(9));
}

TEST_F(BookTest, OpenOfAMissingFileFailsBeforeAnything)
{
    CPlvBook* book = world.NewBook(2);
    book->SetPathName(L"/maps/kept.qdm");
    wchar_t filter[PLV_BOOK_FILTER_SIZE] = L"QDM";
    // The existence check must come before the native open clears the book; otherwise a mistyped
    // path would cost the sheets and the path already there. The empty import list shows that the
    // filter was not reached either.
    EXPECT_FALSE(book->Open((folder / "missing.qdm").wstring().c_str(), filter, nullptr));
    EXPECT_EQ(book->GetSheetCount(), 2u);
    EXPECT_STREQ(book->GetPathName(), L"/maps/kept.qdm");
    EXPECT_TRUE(filters.imports.empty());
}

TEST_F(BookTest, ANativeOpenReplacesTheBookAndForeignImportsAddToIt)
{
    struct Row {
        const char* name;
        const wchar_t* filter;
        const wchar_t* options;
        size_t sheetsAfter;
    };
    // The recorder adds no sheets, so the counts show what Open itself does to the three sheets.
    // Only the native filter without an insertion option reduces them to one; "fitinsheet:true"
    // keeps all three even for QDM.
    const Row rows[] = {
        {"native", L"QDM", nullptr, 1},
        {"foreign", L"XMIND", nullptr, 3},
        {"inserted", L"QDM", L";autosave:false;fitinsheet:true;currentframe:true", 3},
    };
    const std::wstring path = ExistingFile();
    for (const Row& row : rows) {
        CPlvBook* book = world.NewBook(3);
        // Open takes a writable filter buffer and can store a name in it, so each row starts from
        // its own copy.
        wchar_t filter[PLV_BOOK_FILTER_SIZE];
        std::wcscpy(filter, row.filter);
        EXPECT_TRUE(book->Open(path.c_str(), filter, row.options)) << row.name;
        EXPECT_EQ(book->GetSheetCount(), row.sheetsAfter) << row.name;
    }
}

TEST_F(BookTest, OpenSetsPathFilterAndStateByItsOptions)
{
    struct Row {
        const char* name;
        const wchar_t* options;
        bool pathIsOpened;  // else the earlier path stays, or none for a template
        bool template_;
        uint8_t modified;
        uint16_t flags;
    };
    // A bare "fitinsheet" counts as switched on, and "TRUE" in capitals is accepted. An insertion
    // keeps the book's path and marks it changed, while a template loses its path so that it
    // cannot be saved over its source unnoticed.
    const Row rows[] = {
        {"plain", L"", true, false, 0, 0},
        {"template", L"template:true", false, true, 0, 0},
        {"inserted", L"fitinsheet", false, false, 1, 0},
        {"read-only", L"edithold:TRUE", true, false, 0, PLV_BOOK_EDITHOLD},
    };
    const std::wstring path = ExistingFile();
    for (const Row& row : rows) {
        CPlvBook* book = world.NewBook(1);
        // An earlier path is needed to tell "kept" from "cleared" in the rows that do not take the
        // opened path.
        book->SetPathName(L"/maps/earlier.qdm");
        filters.type = L"QDM";
        EXPECT_TRUE(book->Open(path.c_str(), nullptr, row.options)) << row.name;
        const std::wstring expected = row.pathIsOpened ? path : row.template_ ? L"" : L"/maps/earlier.qdm";
        EXPECT_EQ(std::wstring(book->GetPathName()), expected) << row.name;
        EXPECT_STREQ(book->GetFilterName(), L"QDM") << row.name;
        EXPECT_EQ(book->IsModified(false), row.modified) << row.name;
        EXPECT_EQ(book->GetBookFlags(), row.flags) << row.name;
    }
}

TEST_F(BookTest, OpenWithoutAFilterAsksTheFilterManager)
{
    CPlvBook* book = world.NewBook(1);
    const std::wstring path = ExistingFile();
    EXPECT_FALSE(book->Open(path.c_str(), nullptr, nullptr)) << "no filter knows the file";
    filters.type = L"QDMT";
    // An empty buffer asks for detection just as null does, and the name found is written back to
    // the caller.
    wchar_t filter[PLV_BOOK_FILTER_SIZE] = L"";
    EXPECT_TRUE(book->Open(path.c_str(), filter, nullptr));
    EXPECT_STREQ(filter, L"QDMT");
    // Just one entry: the first Open, with no known type, stopped before importing.
    EXPECT_EQ(filters.imports, (std::vector<std::wstring>{L"QDMT"}));
}

TEST_F(BookTest, AFailedNativeOpenEndsUnchangedAndUnprotected)
{
    CPlvBook* book = world.NewBook(2);
    book->SetPassword(L"secret");
    book->SetBookFlags(PLV_BOOK_EDITHOLD);
    filters.answer = false;
    wchar_t filter[PLV_BOOK_FILTER_SIZE] = L"QDM";
    // A native open gives up the old content before importing, so failure ends in an unprotected,
    // unchanged book and does not bring back the password or flags set above.
    EXPECT_FALSE(book->Open(ExistingFile().c_str(), filter, nullptr));
    EXPECT_STREQ(book->GetPassword(), L"");
    EXPECT_EQ(book->GetBookFlags(), 0);
    EXPECT_EQ(book->IsModified(true), 0);
}

TEST_F(BookTest, AFailedInsertionLeavesAChangedProtectedBookAsItWas)
{
    CPlvBook* book = world.NewBook(2);
    book->SetPassword(L"secret");
    book->SetBookFlags(PLV_BOOK_EDITHOLD);
    // Marks one sheet, so that a reset of the sheets during the failed insertion would be noticed.
    book->_GetSheet(1)->_SetModifiedFlag(1);
    filters.answer = false;
    // Both options add to the existing book, so neither may clear anything before the import is
    // known to have worked.
    for (const wchar_t* options : {L"fitinsheet:true", L"fitindefault:true"}) {
        wchar_t filter[PLV_BOOK_FILTER_SIZE] = L"QDM";
        EXPECT_FALSE(book->Open(ExistingFile().c_str(), filter, options));
        EXPECT_STREQ(book->GetPassword(), L"secret");
        EXPECT_EQ(book->GetBookFlags(), PLV_BOOK_EDITHOLD);
        EXPECT_EQ(book->IsModified(false), 1);
        EXPECT_EQ(book->_GetSheet(1)->_IsModified(), 1u);
    }
}

TEST_F(BookTest, OpenResetsTheCaretsOfEverySheetOrOfTheNewSheetOnly)
{
    struct Row {
        const char* name;
        const wchar_t* options;
        bool answer;
        const char* firstCalls;
        const char* lastCalls;
    };
    // The texts are the calls each sheet's range recorded. An insertion touches both sheets, even
    // when the import fails; "fitindefault:true" leaves the first untouched and resets the last
    // one only.
    const Row rows[] = {
        {"inserted", L"fitinsheet:true", true, "RP", "RP"},
        {"failed insertion", L"fitinsheet:true", false, "RP", "RP"},
        {"new sheet", L"fitindefault:true", true, "", "RP"},
    };
    const std::wstring path = ExistingFile();
    for (const Row& row : rows) {
        CPlvBook* book = world.NewBook(2);
        TestRange ranges[2];
        TestMarker controllers[2];
        for (uint32_t i = 0; i < 2; ++i) {
            // The root ties a controller to its sheet, and the range is where the book's calls are
            // recorded.
            controllers[i].root = book->_GetSheet(i)->_GetRootNerve();
            controllers[i].range = &ranges[i];
        }
        world.engine.markers = {&controllers[0], &controllers[1]};
        filters.answer = row.answer;
        wchar_t filter[PLV_BOOK_FILTER_SIZE] = L"QDM";
        EXPECT_EQ(book->Open(path.c_str(), filter, row.options), row.answer) << row.name;
        EXPECT_EQ(ranges[0].calls, row.firstCalls) << row.name;
        EXPECT_EQ(ranges[1].calls, row.lastCalls) << row.name;
        // The engine holds pointers to this row's local controllers, so they must be taken out
        // before the row ends.
        world.engine.markers.clear();
    }
}

TEST_F(BookTest, SaveKeepsTheFilterNameAndFlagsByItsOptions)
{
    struct Row {
        const char* name;
        const wchar_t* filter;
        const wchar_t* options;
        bool answer;
        const wchar_t* filterName;
        uint16_t flags;
    };
    // Flag 0x1 is set beforehand and must survive each save. PLV_BOOK_SAVED is added by a
    // successful save unless it is an autosave. The filter name is kept only for a native save
    // that succeeds without "lock:false", and in the case the caller wrote it.
    const Row rows[] = {
        {"native, lower case", L"qdm", L"", true, L"qdm", 0x1 | PLV_BOOK_SAVED},
        {"not locked", L"QDM", L"lock:false", true, L"", 0x1 | PLV_BOOK_SAVED},
        {"autosave", L"QDM", L"autosave", true, L"QDM", 0x1},
        {"foreign", L"TEXT", L"", true, L"", 0x1 | PLV_BOOK_SAVED},
        {"failed", L"QDM", L"", false, L"", 0x1},
    };
    const std::wstring path = ExistingFile();
    for (const Row& row : rows) {
        CPlvBook* book = world.NewBook(1);
        book->SetBookFlags(0x1);
        filters.answer = row.answer;
        EXPECT_EQ(book->Save(path.c_str(), row.filter, row.options), row.answer) << row.name;
        EXPECT_STREQ(book->GetFilterName(), row.filterName) << row.name;
        EXPECT_EQ(book->GetBookFlags(), row.flags) << row.name;
        // Depends on the filter alone, compared without regard to case, so even the failed native
        // save has the handle.
        EXPECT_EQ(book->_HasXmlFileHandle(), _IntWcsicmp(row.filter, L"QDM") == 0) << row.name;
    }
}

TEST_F(BookTest, EverySaveCountsWhatItWritesAfresh)
{
    CPlvBook* book = world.NewBook(1);
    CPlvRootNerve* root = book->_GetSheet(0)->_GetRootNerve();
    CPlvNeuron* floating = root->_CreateNeuron();
    floating->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
    // The tree now holds the head topic and one floating topic, which gives the totals of 2 and 1
    // checked below.
    ASSERT_TRUE(root->_GetTree()._Insert(root->_GetRootNerveCtx(), root->_GetHeadNeuron(), floating, 2));
    // The export writes every sheet's map in a document run, as the native writer does.
    DocumentRun file;
    // Captures book and file by reference, which holds because both live until the last Save of
    // this test.
    filters.onExport = [&](IPlvBook*) {
        for (uint32_t i = 0; CPlvSheet* sheet = book->_GetSheet(i); ++i)
            WritePlvRecords(
                [&](CPlvDataBlock& block) {
                    // The block has to know its sheet before the branch is written.
                    block._SetCurrentSheet(sheet);
                    EXPECT_TRUE(sheet->_GetRootNerve()->_SaveTopicBranch(block, {}, 0));
                },
                nullptr, &file);
    };
    const std::wstring path = ExistingFile();
    // Saving twice is the point: if the counters were not reset, the second round would give 4 and
    // 2.
    for (const char* save : {"first save", "second save"}) {
        ASSERT_TRUE(book->Save(path.c_str(), L"QDM", L"")) << save;
        const CPlvBookStatistics& counted = book->_GetBookStatistics();
        EXPECT_EQ(counted._GetStatistic(0), 2u) << save << ": every topic";
        EXPECT_EQ(counted._GetStatistic(1), 1u) << save << ": the floating topic";
    }
}

TEST_F(BookTest, CommandsThatNobodyRegisteredAnswerNothing)
{
    CPlvBook* book = world.NewBook(1);
    EXPECT_FALSE(book->RunSheetCommand(3));
    EXPECT_EQ(book->AskOpenReadOnly(L"/maps/a.qdm", L"someone"), 0u);
}

TEST_F(BookFieldsTest, OpeningATemplateOrADocumentRefreshesItsDatesAndPathsUnrecorded)
{
    constexpr uint32_t kDate = 0x25647465;     // '%dte'
    constexpr uint32_t kDocDate = 0x25646474;  // '%ddt'
    constexpr uint32_t kPath = 0x25706174;     // '%pat'
    using Refresh = FieldsMarker::Refresh;
    struct Row {
        const char* name;
        const char* file;
        const wchar_t* options;
        std::vector<Refresh> refreshes;
    };
    // The file's extension decides, in any case of letters, not the filter: "map.txt" refreshes
    // nothing although QDM is passed. Templates use another mode and refresh the document date
    // too. The last number is the suspend count, so 1 means recording was off exactly once.
    const Row rows[] = {
        {"a document", "map.qdm", L"", {{kDate, 0x20000000, 1}, {kPath, 0x20000000, 1}}},
        {"the extension in capitals", "MAP.QDM", L"", {{kDate, 0x20000000, 1}, {kPath, 0x20000000, 1}}},
        {"a template",
         "plan.qdmt",
         L"template:true",
         {{kDate, 0x10000000, 1}, {kDocDate, 0x10000000, 1}, {kPath, 0x10000000, 1}}},
        {"another file", "map.txt", L"", {}},
    };
    for (const Row& row : rows) {
        CPlvBook* book = world.NewBook(1);
        marker.of = book->_GetSheet(0);
        // Brings the count to a known 0 in case creating the sheet left a suspension; at 0 the
        // call does nothing.
        marker.of->GetUndoManager()->SuspendRecord(false);
        // The marker is shared by all rows, so the earlier row's refreshes must go first.
        marker.refreshes.clear();
        const std::filesystem::path path = folder / row.file;
        PlvWriteText(path, "x");
        wchar_t filter[PLV_BOOK_FILTER_SIZE] = L"QDM";
        ASSERT_TRUE(book->Open(path.wstring().c_str(), filter, row.options)) << row.name;
        EXPECT_EQ(marker.refreshes, row.refreshes) << row.name;
        EXPECT_EQ(book->_GetSheet(0)->GetUndoManager()->GetSuspendCount(), 0) << row.name << ": recording resumed";
    }
}

TEST_F(BookFieldsTest, SavingUnderAnotherNameRefreshesDatesAndPathsWithTheNewPathUnrecorded)
{
    constexpr uint32_t kDate = 0x25647465;     // '%dte'
    constexpr uint32_t kDocDate = 0x25646474;  // '%ddt'
    constexpr uint32_t kPath = 0x25706174;     // '%pat'
    using Refresh = FieldsMarker::Refresh;
    // The order is part of the expectation: a save refreshes the document date first, unlike the
    // opening of a template.
    const std::vector<Refresh> every = {{kDocDate, 0x40000000, 1}, {kDate, 0x40000000, 1}, {kPath, 0x40000000, 1}};
    struct Row {
        const char* name;
        const char* from;  // the book's path before, relative to the folder ("" for none)
        const char* to;
        const wchar_t* filter;
        bool refreshed;
    };
    // Two things are needed for a refresh: a target path other than the book's own and the native
    // filter. A move between document and template with an empty filter refreshes nothing, whereas
    // the same move naming QDM does.
    const Row rows[] = {
        {"a document saved as another", "map.qdm", "copy.qdm", L"QDM", true},
        {"a new book's first save", "", "map.qdm", L"QDM", true},
        {"the extension in capitals", "map.qdm", "COPY.QDM", L"QDM", true},
        {"saved again under its own name", "map.qdm", "map.qdm", L"QDM", false},
        {"saved as a template naming its filter", "map.qdm", "plan.qdmt", L"QDM", true},
        {"saved as a template without a filter", "map.qdm", "plan.qdmt", L"", false},
        {"a template saved as a document without a filter", "plan.qdmt", "map.qdm", L"", false},
        {"a template saved as a document naming its filter", "plan.qdmt", "map.qdm", L"QDM", true},
        {"exported as text", "map.qdm", "map.txt", L"TEXT", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPlvBook* book = world.NewBook(1);
        marker.of = book->_GetSheet(0);
        marker.of->GetUndoManager()->SuspendRecord(false);
        marker.refreshes.clear();
        marker.bookPaths.clear();
        // Joining the folder with an empty name would give the folder's own path, so "no path yet"
        // needs an empty string of its own.
        const std::wstring from = row.from[0] != '\0' ? (folder / row.from).wstring() : std::wstring();
        const std::wstring to = (folder / row.to).wstring();
        book->SetPathName(from.c_str());
        ASSERT_TRUE(book->Save(to.c_str(), row.filter, L""));
        EXPECT_EQ(marker.refreshes, row.refreshed ? every : std::vector<Refresh>{});
        // Expects the target path once per refresh: three copies when the fields were refreshed,
        // an empty list otherwise.
        EXPECT_EQ(marker.bookPaths, std::vector<std::wstring>(marker.refreshes.size(), to))
            << "the fields see the path saved to";
        // The new path is visible only during the refresh; Save puts the old one back before
        // returning.
        EXPECT_STREQ(book->GetPathName(), from.c_str()) << "the book keeps its path";
        EXPECT_EQ(book->_GetSheet(0)->GetUndoManager()->GetSuspendCount(), 0) << "recording resumed";
    }
}
