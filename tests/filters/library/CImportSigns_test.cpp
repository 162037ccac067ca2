// The sign catalogue of an import's sheet, changed through the controller's handler.
#include "filters/library/CImportSigns.h"

#include <gtest/gtest.h>

#include "engine/edit/IPlvMarker.h"
#include "engine/styles/IPlvSignManager.h"
#include "tests/filters/support/ImportWorld.h"

namespace {

// Drives the wrapper that adds sign groups, text signs and picture signs to a book's catalogue,
// and checks what its lookups return afterwards. The fixture builds a chain: a one-sheet book, a
// marker made from its first sheet, and the wrapper working through that marker. Inserted objects
// come back as pointers, which the tests compare with what the lookups by GUID find.
class ImportSignsTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, and each one here needs the one
    // before it, so book, marker and signs must stay declared in that order.
    ImportSignsTest() : book(world.NewBook(1)), marker(book->GetSheet(FirstSheetID())->CreateMarker()), signs(marker) {}
    ~ImportSignsTest() override
    {
        marker->Release();
        book->Release();
    }
    // Runs inside the constructor's initialiser list, so it may use only world and book; marker
    // and signs do not exist yet.
    uint32_t FirstSheetID()
    {
        uint32_t cursor = book->EnumSheet();
        return book->NextSheet(cursor)->GetSheetID();
    }

    ImportWorld world;
    CPlvBook* book;
    IPlvMarker* marker;
    CImportSigns signs;
};

TEST_F(ImportSignsTest, GroupsAndTextSignsAreMadeFoundAndRenamed)
{
    const _GUID signID{0x7002, 1, 2, {3}};
    EXPECT_EQ(signs.FindGroup(signID), nullptr);
    IPlvSignGroup* group = signs.InsertGroup(PLVSIGN_TYPE_TEXT, L"Labels");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(signs.FindGroup(*group->GetGUID()), group);
    EXPECT_EQ(group->GetType() & PLVSIGN_TYPE_TEXT, PLVSIGN_TYPE_TEXT);
    IPlvSignItem* sign = signs.InsertTextSign(group, L"urgent", signID);
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(signs.HasSign(signID));
    EXPECT_EQ(signs.FindItem(signID), sign);
    // The GUID of a sign also leads to the group that holds it. The same call gave null at the
    // start, before the sign was inserted.
    EXPECT_EQ(signs.FindGroup(signID), group);
    // A GUID the group holds already is refused.
    EXPECT_EQ(signs.InsertTextSign(group, L"again", signID), nullptr);
    // A new sign without a GUID gets one of its own.
    IPlvSignItem* fresh = signs.InsertTextSign(group, L"later");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(*fresh->GetGUID(), _GUID{});

    EXPECT_TRUE(signs.SetGroupName(group, L"Tags"));
    EXPECT_STREQ(group->GetName(), L"Tags");
    EXPECT_TRUE(signs.SetSignKeyword(sign, L"soon"));
    EXPECT_STREQ(sign->GetKeyword(), L"soon");
    EXPECT_EQ(signs.InsertTextSign(nullptr, L"x"), nullptr);
}

TEST_F(ImportSignsTest, PictureSignsTakeTheFileIntoTheBook)
{
    IPlvSignGroup* group = signs.InsertGroup(PLVSIGN_TYPE_ICON, L"Icons");
    ASSERT_NE(group, nullptr);
    // The content is plain text, so the insertion has to succeed without a decodable image.
    const std::wstring picture = world.Write("icon.png", "picture bytes");
    IPlvSignItem* sign = signs.InsertPictureSign(group, picture.c_str(), L"star");
    ASSERT_NE(sign, nullptr);
    EXPECT_NE(sign->GetBinID(), 0u);
    EXPECT_STREQ(sign->GetKeyword(), L"star");
    EXPECT_EQ(signs.InsertPictureSign(group, world.Path("missing.png").c_str(), L"none"), nullptr);
}

}  // namespace
