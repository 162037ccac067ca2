// The list of named schemes: loading the default, built-in and user schemes, adding,
// changing and deleting user schemes with their files, and the recent colours.
#include "engine/styles/colors/CPlvThemeColorManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/styles/support/StylesTestEnv.h"
#include "tests/support/PlvTempFolder.h"

namespace fs = std::filesystem;

namespace {

// Names in list order, so that one comparison checks the count, the order and the content of the
// list.
std::vector<std::wstring> Names(CPlvThemeColorManager& manager)
{
    std::vector<std::wstring> names;
    for (int32_t i = 0; i < manager.GetCount(); ++i)
        names.emplace_back(manager.GetItem(i)->GetName());
    return names;
}

// Flags of -1 and a null name leave their items out of the set altogether, which is a different
// case from a value of 0 or an empty name. The scheme holds a single colour, 0x4001, which is
// colour 0 (dark 1).
CKwzParameterSet NewScheme(const wchar_t* name, uint64_t dark1, int flags = -1)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    if (flags >= 0)
        set.SetUInt(PLV_THEMECOLORITEM_FLAGS, KWZ_PARAM_UINT8, static_cast<uint32_t>(flags));
    if (name != nullptr)
        set.SetString(PLV_THEMECOLORITEM_NAME, name);
    CKwzParameterSet colors;
    set.CreateItemSet(PLV_THEMECOLORITEM_COLORS, PLVSET_THEME_COLOR, colors);
    colors.SetUInt64(0x4001, KWZ_PARAM_UINT64, dark1);
    return set;
}

}  // namespace

class ThemeColorManager : public SchemeFolders {
protected:
    // A user folder that does not exist counts as empty, since iterating over it would throw. The
    // names are sorted because a directory is walked in no defined order.
    std::vector<std::wstring> UserFiles() const
    {
        std::vector<std::wstring> files;
        if (fs::exists(m_user))
            for (const auto& entry : fs::directory_iterator(m_user))
                files.push_back(entry.path().filename().wstring());
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(ThemeColorManager, LoadListsTheDefaultThenBuiltInSchemesByName)
{
    // Six entries are laid out and four of them are schemes. The file that is not XML and the
    // folder with an .xml name must be passed over without failing the load, so the list has five
    // items with the default.
    WriteScheme(m_builtIn / "1.xml", L"<themeColor name=\"Blue\"><dk1 val=\"0000FF\"/></themeColor>");
    WriteScheme(m_builtIn / "2.xml", L"<themeColor name=\"Apex\" free=\"true\"/>");
    WriteScheme(m_builtIn / "3.xml", L"<themeColor name=\"apex\"/>");
    WriteScheme(m_builtIn / "4.xml", L"<themeColor name=\"Zeta\"/>");
    WriteScheme(m_builtIn / "broken.xml", L"no xml here");
    fs::create_directories(m_builtIn / "folder.xml");
    CPlvThemeColorManager manager;
    ASSERT_TRUE(manager.Load());
    // Upper-case letters sort before lower-case ones.
    EXPECT_EQ(Names(manager), (std::vector<std::wstring>{L"<ENGINE_IDS_THEME_COLOR_DEFALUT_NAME>", L"Apex", L"Blue",
                                                         L"Zeta", L"apex"}));
    EXPECT_EQ(manager.GetItem(0)->GetFlag(), PLV_THEMECOLOR_BUILTIN | PLV_THEMECOLOR_FREE);
    EXPECT_EQ(manager._GetItem(0)->_GetThemeColorID(), 0u);
    // The free attribute decides this flag: Apex has it, while Blue below is built-in only.
    EXPECT_EQ(manager.GetItem(1)->GetFlag(), PLV_THEMECOLOR_BUILTIN | PLV_THEMECOLOR_FREE);
    EXPECT_EQ(manager.GetItem(2)->GetFlag(), PLV_THEMECOLOR_BUILTIN);
    // The value 0000FF in the file is RGB, so it lands unchanged in the low 24 bits of the opaque
    // raw colour.
    EXPECT_EQ(manager.GetItem(2)->GetThemeColor()->GetRawColor(0), 0x00FF0000FF0000FFull);
    EXPECT_EQ(manager.GetCustomCount(), 0);

    // Loading again starts afresh.
    ASSERT_TRUE(manager.Load());
    EXPECT_EQ(manager.GetCount(), 5);

    // Without a folder only the default is listed.
    fs::remove_all(m_temp.Path() / "Contents");
    ASSERT_TRUE(manager.Load());
    EXPECT_EQ(manager.GetCount(), 1);
}

TEST_F(ThemeColorManager, AddedSchemesAreWrittenAndListedAfterTheNextLoad)
{
    WriteScheme(m_builtIn / "b.xml", L"<themeColor name=\"Blue\"/>");
    {
        CPlvThemeColorManager manager;
        ASSERT_TRUE(manager.Load());
        // With true the call only answers the index a new item would get. Nothing is added, as the
        // real call on the next line gets the same index 2.
        EXPECT_EQ(manager.AddItem(true, nullptr), 2);
        EXPECT_EQ(manager.AddItem(false, NewScheme(L"Mine", 0x00FF0000FF010203ull).GetInterface()), 2);
        EXPECT_EQ(manager.GetCustomCount(), 1);
        // Names are unique and not empty.
        EXPECT_EQ(manager.AddItem(false, NewScheme(L"Blue", 0).GetInterface()), -1);
        EXPECT_EQ(manager.AddItem(false, NewScheme(L"", 0).GetInterface()), -1);
        EXPECT_EQ(manager.AddItem(false, NewScheme(nullptr, 0).GetInterface()), -1);
        // A null set answers 0, not the -1 of a refused name, and adds nothing: the next scheme
        // still gets index 3.
        EXPECT_EQ(manager.AddItem(false, nullptr), 0);
        // A built-in scheme gets no file and does not count as custom.
        EXPECT_EQ(manager.AddItem(false, NewScheme(L"Fixed", 0, PLV_THEMECOLOR_BUILTIN).GetInterface()), 3);
        EXPECT_EQ(manager.GetCustomCount(), 1);
        EXPECT_EQ(UserFiles(), std::vector<std::wstring>{L"Mine.xml"});
        // New items go to the end whatever their name. Also has index 4 here and moves before Mine
        // only when the files are loaded and sorted.
        EXPECT_EQ(manager.AddItem(false, NewScheme(L"Also", 0).GetInterface()), 4);
    }
    // User schemes come back, after the built-in ones and by name, as free custom ones.
    CPlvThemeColorManager manager;
    ASSERT_TRUE(manager.Load());
    EXPECT_EQ(Names(manager),
              (std::vector<std::wstring>{L"<ENGINE_IDS_THEME_COLOR_DEFALUT_NAME>", L"Blue", L"Also", L"Mine"}));
    EXPECT_EQ(manager.GetCustomCount(), 2);
    // Mine was added without the free flag; the load from the user folder sets it.
    EXPECT_EQ(manager.GetItem(3)->GetFlag(), PLV_THEMECOLOR_CUSTOM | PLV_THEMECOLOR_FREE);
    EXPECT_EQ(manager.GetItem(3)->GetThemeColor()->GetRawColor(0), 0x00FF0000FF010203ull);

    // A user file named like a listed scheme is passed over.
    WriteScheme(m_user / "other.xml", L"<themeColor name=\"Blue\"/>");
    ASSERT_TRUE(manager.Load());
    // The names are compared with the whole list, built-in schemes included, so the count stays at
    // 4.
    EXPECT_EQ(manager.GetCount(), 4);
}

TEST_F(ThemeColorManager, SchemeNamesNeverLeaveTheUserFolder)
{
    CPlvThemeColorManager manager;
    ASSERT_TRUE(manager.Load());
    // A slash and a leading dot are written as % and their hex code, so the name stays a single
    // file name. The escape also keeps names apart: replacing the slash of a/b with an underscore
    // would give it the file of a_b.
    for (const wchar_t* name : {L"../x", L"a/b", L"a_b"})
        EXPECT_GT(manager.AddItem(false, NewScheme(name, 0).GetInterface()), 0) << name;
    EXPECT_EQ(UserFiles(), (std::vector<std::wstring>{L"%2E.%2Fx.xml", L"a%2Fb.xml", L"a_b.xml"}));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "UserData" / "Theme" / "x.xml"));

    // A second manager reads the files afresh and must show the names as they were given, not in
    // their escaped form.
    CPlvThemeColorManager reloaded;
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(Names(reloaded),
              (std::vector<std::wstring>{L"<ENGINE_IDS_THEME_COLOR_DEFALUT_NAME>", L"../x", L"a/b", L"a_b"}));
}

TEST_F(ThemeColorManager, ChangingAndDeletingUserSchemes)
{
    WriteScheme(m_builtIn / "b.xml", L"<themeColor name=\"Blue\"/>");
    CPlvThemeColorManager manager;
    ASSERT_TRUE(manager.Load());
    // The indexes used below follow from this: 0 is the default, 1 is Blue, 2 is Mine and 3 is
    // Yours.
    ASSERT_EQ(manager.AddItem(false, NewScheme(L"Mine", 0x00FF0000FF000001ull).GetInterface()), 2);
    ASSERT_EQ(manager.AddItem(false, NewScheme(L"Yours", 0).GetInterface()), 3);

    // A renamed scheme moves to a file of its new name; the flags stay.
    CKwzParameterSet renamed(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    renamed.SetString(PLV_THEMECOLORITEM_NAME, L"Ours");
    // The built-in flag in the set must have no effect. If it were taken over, the scheme could no
    // longer be deleted at the end of this test.
    renamed.SetUInt(PLV_THEMECOLORITEM_FLAGS, KWZ_PARAM_UINT8, PLV_THEMECOLOR_BUILTIN);
    ASSERT_TRUE(manager.SetItemProperties(2, renamed.GetInterface()));
    EXPECT_EQ(std::wstring(manager.GetItem(2)->GetName()), L"Ours");
    EXPECT_EQ(manager.GetItem(2)->GetFlag(), PLV_THEMECOLOR_CUSTOM);
    // The set held no colours, so the renamed scheme keeps its own.
    EXPECT_EQ(manager.GetItem(2)->GetThemeColor()->GetRawColor(0), 0x00FF0000FF000001ull);
    EXPECT_EQ(UserFiles(), (std::vector<std::wstring>{L"Ours.xml", L"Yours.xml"}));
    // Another item's name, an empty name and a bad index are refused.
    renamed.SetString(PLV_THEMECOLORITEM_NAME, L"Yours");
    EXPECT_FALSE(manager.SetItemProperties(2, renamed.GetInterface()));
    renamed.SetString(PLV_THEMECOLORITEM_NAME, L"");
    EXPECT_FALSE(manager.SetItemProperties(2, renamed.GetInterface()));
    EXPECT_FALSE(manager.SetItemProperties(4, renamed.GetInterface()));
    // A refused change leaves the item as it was.
    EXPECT_EQ(std::wstring(manager.GetItem(2)->GetName()), L"Ours");

    CKwzParameterSet props(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    ASSERT_TRUE(manager.GetItemProperties(2, props.GetInterface()));
    EXPECT_EQ(std::wstring(props.GetString(PLV_THEMECOLORITEM_NAME)), L"Ours");
    EXPECT_FALSE(manager.GetItemProperties(-1, props.GetInterface()));

    // Only custom schemes other than the first can go, each with its file.
    EXPECT_FALSE(manager.DeleteItem(false, 0));
    EXPECT_FALSE(manager.DeleteItem(false, 1));
    EXPECT_FALSE(manager.DeleteItem(false, 4));
    // With true the call only answers whether the item could be deleted; the list still has its
    // four items.
    EXPECT_TRUE(manager.DeleteItem(true, 2));
    EXPECT_EQ(manager.GetCount(), 4);
    EXPECT_TRUE(manager.DeleteItem(false, 2));
    // Deleting closes the gap, so Yours moves from index 3 to 2.
    EXPECT_EQ(Names(manager), (std::vector<std::wstring>{L"<ENGINE_IDS_THEME_COLOR_DEFALUT_NAME>", L"Blue", L"Yours"}));
    EXPECT_EQ(manager.GetCustomCount(), 1);
    EXPECT_EQ(UserFiles(), std::vector<std::wstring>{L"Yours.xml"});
}

TEST_F(ThemeColorManager, LookupsByTableId)
{
    // The index in the list and the id in the shared table are separate numbers. A lookup goes
    // from the id to the first, and only for schemes that are listed.
    CPlvThemeColorManager manager;
    ASSERT_TRUE(manager.Load());
    ASSERT_EQ(manager.AddItem(false, NewScheme(L"Mine", 0x00FF0000FF000007ull).GetInterface()), 1);
    const uint32_t id = manager._GetItem(1)->_GetThemeColorID();
    // Id 0 is the default scheme, which is the first item.
    EXPECT_EQ(manager.IndexOfThemeColorID(0), 0);
    EXPECT_EQ(manager.IndexOfThemeColorID(id), 1);
    EXPECT_EQ(manager.FindItemByThemeColorID(id), manager.GetItem(1));
    // Unlike the table, which answers its default entry for an unknown id, the list reports that
    // nothing was found.
    EXPECT_EQ(manager.IndexOfThemeColorID(id + 1), -1);
    EXPECT_EQ(manager.FindItemByThemeColorID(id + 1), nullptr);
    EXPECT_EQ(manager.FindItemByName(L"Mine"), 1);
    // Names are compared with letter case, which is also why Apex and apex can both be listed.
    EXPECT_EQ(manager.FindItemByName(L"mine"), -1);
    EXPECT_EQ(manager.GetItem(2), nullptr);

    // Resetting the items gives their table references up.
    const CPlvThemeColor* scheme = manager._GetItem(1)->_GetThemeColor();
    manager._ResetItems();
    // The item held the only reference, so the count falls to 0.
    EXPECT_EQ(scheme->_GetRefCnt(), 0);
    manager._ResetToCustom();
    // What is left is a single item with the name for custom colours.
    EXPECT_EQ(Names(manager), std::vector<std::wstring>{L"<ENGINE_IDS_THEMECOLOR_NAME_CUSTOM>"});
}

TEST_F(ThemeColorManager, ShippedSchemesLoadWhole)
{
    // Points Contents at the resources of the source tree, so that the load reads the shipped
    // files instead of the fixture's temporary folder.
    _IntRemovePathVar(L"Contents");
    ASSERT_TRUE(_IntAddPathVar(L"Contents", (PlvSourceTree() / "resources" / "Contents").wstring().c_str()));
    CPlvThemeColorManager manager;
    ASSERT_TRUE(manager.Load());
    // The list is exact, so a scheme added to the resources or renamed there has to be entered
    // here as well, in sorted order.
    EXPECT_EQ(Names(manager), (std::vector<std::wstring>{L"<ENGINE_IDS_THEME_COLOR_DEFALUT_NAME>", L"Ember", L"Harbour",
                                                         L"Meadow", L"Slate"}));
    // Starts at 1 to leave out the default, which does not come from a file.
    for (int32_t i = 1; i < manager.GetCount(); ++i) {
        EXPECT_EQ(manager.GetItem(i)->GetFlag(), PLV_THEMECOLOR_BUILTIN | PLV_THEMECOLOR_FREE);
        // Every shipped scheme names all twelve colours: light 1 is white in each.
        EXPECT_EQ(manager.GetItem(i)->GetThemeColor()->GetRawColor(1), 0x00FF0000FFFFFFFFull);
        // Index 11 is the last colour, the followed hyperlink; it must be something other than
        // opaque black.
        EXPECT_NE(manager.GetItem(i)->GetThemeColor()->GetRawColor(11), 0x00FF0000FF000000ull);
    }
}

// No scheme is loaded, so the plain test without folders is enough. The newest colour is at index
// 0: after the loop that is 10, and 1 is at index 9.
TEST(CPlvThemeColorManager, RecentColoursKeepTheTenNewest)
{
    CPlvThemeColorManager manager;
    for (uint32_t color = 1; color <= 10; ++color)
        manager.AddRecentColor(color);
    // A colour already in the list is not added twice and does not move to the front, so index 0
    // is still 10.
    manager.AddRecentColor(3);
    EXPECT_EQ(manager.GetRecentColorCount(), 10);
    EXPECT_EQ(manager.GetRecentColor(0), 10u);
    // The eleventh colour pushes out the oldest: 1 is dropped and index 9 now holds 2.
    manager.AddRecentColor(11);
    EXPECT_EQ(manager.GetRecentColorCount(), 10);
    EXPECT_EQ(manager.GetRecentColor(0), 11u);
    EXPECT_EQ(manager.GetRecentColor(9), 2u);
    // An index outside the list answers 0 on either side.
    EXPECT_EQ(manager.GetRecentColor(10), 0u);
    EXPECT_EQ(manager.GetRecentColor(-1), 0u);
}
