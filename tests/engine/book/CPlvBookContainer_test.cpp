/*
 * Checks how the book and sheet containers number, find and drop their objects. BookWorld joins
 * both containers with an engine double that counts removals, so a test can follow a deletion from
 * the book through the lists to the engine.
 */
#include "engine/book/CPlvBookContainer.h"

#include <gtest/gtest.h>

#include "foundation/KwzCharClass.h"
#include "tests/engine/book/support/BookWorld.h"
#include "tests/engine/support/ViewContainerSlot.h"

TEST(CPlvBookContainer, NumbersBooksAndSheetsFromOneAndFindsThemById)
{
    BookWorld world;
    EXPECT_EQ(world.books.EnumBook(), 0u);
    uint32_t cursor = 0;
    EXPECT_EQ(world.books.NextBook(cursor), nullptr);

    CPlvBook* first = world.NewBook();
    CPlvBook* second = world.NewBook();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetBookID(), 1u);
    EXPECT_EQ(second->GetBookID(), 2u);
    EXPECT_EQ(world.books.GetBook(2), second);
    EXPECT_EQ(world.books.GetBook(3), nullptr);

    // The cursor names the book to be returned next: 2 after the first call, 0 after the last. A
    // cursor that matches no book, such as 7, gives null and is also set to 0.
    cursor = world.books.EnumBook();
    EXPECT_EQ(world.books.NextBook(cursor), first);
    EXPECT_EQ(cursor, 2u);
    EXPECT_EQ(world.books.NextBook(cursor), second);
    EXPECT_EQ(cursor, 0u);
    cursor = 7;
    EXPECT_EQ(world.books.NextBook(cursor), nullptr);
    EXPECT_EQ(cursor, 0u);

    CPlvSheet* sheet = world.AddSheet(first);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetSheetID(), 1u);
    EXPECT_FALSE(PlvIsEqualGUID(sheet->_GetSheetUUID(), _GUID{}));
    EXPECT_EQ(world.sheets.GetSheet(1), sheet);
    EXPECT_EQ(sheet->_GetBook(), first);
}

TEST(CPlvBookContainer, DestroyedBooksAndSheetsLeaveTheirListsAndTellTheEngine)
{
    BookWorld world;
    CPlvBook* book = world.NewBook(2);
    const uint32_t firstSheet = dynamic_cast<CPlvSheet*>(book->_GetSheet(0))->GetSheetID();
    ASSERT_EQ(world.sheets.GetSheetCount(), 2u);

    // DeleteSheet is given the sheet's id, not its position in the book.
    book->DeleteSheet(static_cast<int32_t>(firstSheet));
    EXPECT_EQ(world.sheets.GetSheet(firstSheet), nullptr);
    EXPECT_EQ(world.sheets.GetSheetCount(), 1u);
    EXPECT_EQ(world.engine.removedSheets, 1);

    // The id is read first, because Release destroys the book and the pointer may not be used
    // afterwards. The remaining sheet goes with it.
    const uint32_t id = book->GetBookID();
    book->Release();
    EXPECT_EQ(world.books.GetBook(id), nullptr);
    EXPECT_EQ(world.books.GetBookCount(), 0u);
    EXPECT_EQ(world.sheets.GetSheetCount(), 0u);
    EXPECT_EQ(world.engine.removedBooks, 1);
}

TEST(CPlvBookContainer, SheetsOfAForeignBookAreRefusedWithoutUsingAnId)
{
    BookWorld world;
    QuietBook foreign;
    EXPECT_EQ(world.sheets.NewSheet(&foreign), nullptr);
    EXPECT_EQ(world.sheets.NewSheet(nullptr), nullptr);
    // The two refusals used up no number, so the first accepted sheet still gets 1.
    CPlvSheet* sheet = world.AddSheet(world.NewBook());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetSheetID(), 1u);
}

TEST(CPlvBookContainer, IdleCodesReachEveryViewContainer)
{
    // Declared before the world so that it is in place when the sheets are made and outlives them.
    ViewContainerSlot views;
    BookWorld world;
    CPlvBook* book = world.NewBook();
    world.AddSheet(book);
    world.AddSheet(book);
    world.sheets.OnIdle(1);
    world.sheets.OnIdle(2);
    ASSERT_EQ(views.made.size(), 2u);
    for (ViewContainerSlot::Container* container : views.made)
        EXPECT_EQ(container->idleCodes, (std::vector<int32_t>{1, 2}));
}
