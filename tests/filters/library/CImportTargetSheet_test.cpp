// The sheet an import fills: always a new sheet from the default template, so that a
// sheet the user had is never filled.
#include "filters/library/CImportTargetSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/edit/IPlvMarker.h"
#include "engine/undo/IPlvUndoManager.h"
#include "tests/engine/files/support/BookContent.h"
#include "tests/filters/support/ImportWorld.h"

namespace {

std::vector<int32_t> Suspensions(CPlvBook* book)
{
    std::vector<int32_t> counts;
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor))
        counts.push_back(sheet->GetUndoManager()->GetSuspendCount());
    return counts;
}

CPlvSheet* SheetAt(CPlvBook* book, size_t index)
{
    uint32_t cursor = book->_EnumSheet();
    CPlvSheet* sheet = nullptr;
    for (size_t i = 0; i <= index; ++i)
        sheet = book->_NextSheet(cursor);
    return sheet;
}

class TargetSheetTest : public ::testing::Test {
protected:
    ImportWorld world;
};

TEST_F(TargetSheetTest, AnEmptyBookGetsTheTemplatesSheet)
{
    CPlvBook* book = world.NewBook(0);
    CImportTargetSheet target;
    ASSERT_TRUE(target.Make(book, L"Imported"));
    EXPECT_EQ(Titles(book), (std::vector<std::wstring>{L"Imported"}));
    EXPECT_EQ(target.GetSheet(), static_cast<IPlvSheet*>(SheetAt(book, 0)));
    ASSERT_NE(target.GetMarker(), nullptr);
    EXPECT_EQ(target.GetMarker()->_GetSheet(), target.GetSheet());
    // Suspended once more than a sheet outside an import, for the filter manager's
    // resumption to take back.
    EXPECT_EQ(Suspensions(book), (std::vector<int32_t>{1}));
    EXPECT_FALSE(target.Make(book, L"Again"));
    book->Release();
}

TEST_F(TargetSheetTest, AnOpenBookGetsANewSheetAndKeepsItsOwn)
{
    CPlvBook* book = world.NewBook(2);
    AddTopics(SheetAt(book, 0), 3);
    // The user's sheets record, as a sheet does once its builder is done.
    for (size_t i = 0; i < 2; ++i)
        SheetAt(book, i)->GetUndoManager()->SuspendRecord(false);
    CImportTargetSheet first;
    CImportTargetSheet second;
    ASSERT_TRUE(first.Make(book, L"S1"));
    ASSERT_TRUE(second.Make(book, L""));
    const std::vector<std::wstring> titles = Titles(book);
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[0], L"S1");
    EXPECT_EQ(titles[1], L"S2");
    // The title is made unique in the book; an empty one leaves the template's.
    EXPECT_NE(titles[2], L"S1");
    EXPECT_EQ(titles[2].substr(0, 2), L"S1");
    EXPECT_EQ(TopicCount(SheetAt(book, 0)), 4u);
    EXPECT_EQ(Suspensions(book), (std::vector<int32_t>{0, 0, 1, 1}));
    book->Release();
}

TEST_F(TargetSheetTest, NoTemplateNoTarget)
{
    std::filesystem::remove(world.File("Default.qdmt"));
    CPlvBook* book = world.NewBook(1);
    CImportTargetSheet target;
    EXPECT_FALSE(target.Make(book, L"Imported"));
    EXPECT_EQ(target.GetSheet(), nullptr);
    EXPECT_EQ(target.GetMarker(), nullptr);
    EXPECT_EQ(Titles(book), (std::vector<std::wstring>{L"S1"}));
    EXPECT_FALSE(target.Make(nullptr, L""));
    book->Release();
}

}  // namespace
