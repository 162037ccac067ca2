/*
 * Checks how the icon catalogue is built from an XML file found through the "Contents" path
 * variable. The file supplies names, paths and keywords, while a fixed table supplies the GUIDs,
 * and entries that fail to match the table or lack an attribute are dropped. The fixture binds the
 * variable first, a test then writes its file, and only after that does Load run. Groups and icons
 * are walked with cursors that return to 0 at the end. Paths stay unexpanded in the catalogue
 * until an image is created.
 */
#include "engine/styles/signs/CPlvFileSignManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/KwzPathVar.h"
#include "params/xml/XMLite.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/support/BinDataTestEnv.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// A designer that records the paths it is asked to load.
class PathDesigner : public DesignerDouble {
public:
    // Returning null is enough here, since the test compares only the recorded path and doesn't
    // use the image.
    IPresentObject* ImageOperationB(const wchar_t* path, int32_t, int32_t, uint32_t) override
    {
        paths.emplace_back(path);
        return nullptr;
    }
    std::vector<std::wstring> paths;
};

// "${Contents}" bound to a folder holding the catalogue text given (none: no file).
class CatalogueTest : public ::testing::Test {
protected:
    // An ASSERT in here leaves only this helper, not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Write(const wchar_t* xml)
    {
        const std::filesystem::path folder = env.folder.dir / "contents" / "BuiltIn" / "IconMarker";
        std::filesystem::create_directories(folder);
        CommonMain::XMLite::XMLNode node;
        ASSERT_NE(node.Load(xml, CommonMain::XMLite::XMLDefaultParseSettings()), nullptr);
        ASSERT_TRUE(node.SaveFile((folder / "DefaultIcon.xml").wstring().c_str()));
    }
    void SetUp() override { ASSERT_TRUE(_IntAddPathVar(L"Contents", env.Path("contents").c_str())); }

    // Declared before the catalogue, so the environment is set up first and is still there when
    // the catalogue is destroyed.
    BinDataTestEnv env;
    CPlvFileSignManager catalogue;
};

}  // namespace

TEST_F(CatalogueTest, TakesTheGroupsAndIconsTheTableNames)
{
    // Priority and Smileys are the groups that survive. FlagGroup has no name, ArrowGroup sits in
    // a "set" element, and "arrowgroup" fails on case. Among the icons the element name is not
    // checked, so "any" passes, but a missing keyword, a missing id or an id outside the table
    // drops the icon.
    ASSERT_NO_FATAL_FAILURE(
        Write(LR"(<icons>
        <group id="PriorityGroup" name="Priority">
            <icon id="Priority1" path="${Contents}\BuiltIn\IconMarker\p1.png" keyword="One"/>
            <any id="Priority2" path="p2.png" keyword="Two"/>
            <icon id="Priority3" path="p3.png"/>
            <icon id="NotInTheTable" path="x.png" keyword="x"/>
            <icon path="y.png" keyword="no id"/>
        </group>
        <group id="FlagGroup"><icon id="FlagRed" path="red.png" keyword="Red"/></group>
        <set id="ArrowGroup" name="Arrows"><icon id="ArrowUp" path="up.png" keyword="Up"/></set>
        <group id="arrowgroup" name="Arrows"/>
        <group id="SmileysGroup" name="Moods"/>
    </icons>)"));
    EXPECT_TRUE(catalogue.Load());

    uint32_t cursor = catalogue.EnumGroup();
    IPlvFileSignGroup* priority = catalogue.GetNextGroup(cursor);
    ASSERT_NE(priority, nullptr);
    // The file holds no GUIDs or types; both values come from the table entry that the id selects.
    EXPECT_EQ(priority->GetGUID()->Data1, 99u);
    EXPECT_EQ(priority->GetType(), 7u);
    EXPECT_EQ(std::wstring(priority->GetName()), L"Priority");
    IPlvFileSignGroup* moods = catalogue.GetNextGroup(cursor);
    ASSERT_NE(moods, nullptr);
    EXPECT_EQ(moods->GetGUID()->Data1, 301u);
    // A group without icons is still kept, and its item cursor starts at 0, which means there is
    // nothing to walk.
    EXPECT_EQ(moods->EnumItem(), 0u);
    // The cursor is already 0 when the last group is handed out, without a further call that
    // returns null.
    EXPECT_EQ(cursor, 0u);

    uint32_t item = priority->EnumItem();
    std::vector<uint32_t> icons;
    while (IPlvFileSignItem* icon = priority->GetNextItem(item)) {
        icons.push_back(icon->GetGUID()->Data1);
        EXPECT_EQ(icon->GetType(), 7u);
    }
    EXPECT_EQ(icons, (std::vector<uint32_t>{101, 102}));
    IPlvFileSignItem* one = catalogue.FindItem(_GUID{101, 0, 0, {}});
    ASSERT_NE(one, nullptr);
    // The variable is kept as written in the file, so the stored path doesn't depend on where the
    // folder is.
    EXPECT_EQ(std::wstring(one->GetPath()), L"${Contents}\\BuiltIn\\IconMarker\\p1.png");
    EXPECT_EQ(std::wstring(one->GetKeyword()), L"One");
    // The GUID passed is that of an icon, and the answer is the group that holds it.
    EXPECT_EQ(catalogue.FindGroup(_GUID{102, 0, 0, {}}), priority);
    // The catalogue's groups do not wrap.
    EXPECT_EQ(priority->GetNextItemAfter(_GUID{101, 0, 0, {}}), catalogue.FindItem(_GUID{102, 0, 0, {}}));
    EXPECT_EQ(priority->GetNextItemAfter(_GUID{102, 0, 0, {}}), nullptr);
}

TEST_F(CatalogueTest, AMissingFileGivesAnEmptyCatalogue)
{
    // A missing file is not an error for Load: it returns true, and the catalogue can still take
    // groups added by hand.
    EXPECT_TRUE(catalogue.Load());
    EXPECT_EQ(catalogue.EnumGroup(), 0u);
    IPlvFileSignGroup* added = catalogue.AddGroup(L"mine");
    EXPECT_NE(*added->GetGUID(), _GUID{});
    EXPECT_TRUE(catalogue.HasGroup(*added->GetGUID()));
    EXPECT_TRUE(catalogue.RemoveGroup(*added->GetGUID()));
    EXPECT_EQ(catalogue.EnumGroup(), 0u);
}

TEST_F(CatalogueTest, ImagesAreAskedForTheExpandedPath)
{
    ASSERT_NO_FATAL_FAILURE(
        Write(LR"(<icons><group id="FlagGroup" name="Flags">)"
              LR"(<icon id="FlagRed" path="${Contents}\BuiltIn\IconMarker\red.png" keyword="Red"/></group></icons>)"));
    catalogue.Load();
    PathDesigner designer;
    PresentEngineDouble present;
    present.designer = &designer;
    // The engine gets the address of a local double, so the pointer is cleared again before the
    // test ends and the double goes out of scope.
    env.engine.presentEngine = &present;
    catalogue.FindItem(_GUID{345, 0, 0, {}})->CreateImage(1, 2, 3);
    env.engine.presentEngine = nullptr;
    // The variable is replaced by the bound folder and the backslashes of the file's path come out
    // as forward slashes.
    EXPECT_EQ(designer.paths, std::vector<std::wstring>{env.Path("contents") + L"/BuiltIn/IconMarker/red.png"});
}

TEST_F(CatalogueTest, TheShippedCatalogueNamesOnlyTableEntries)
{
    // SetUp has already bound this name to the temporary folder, so that binding is removed before
    // the source tree's folder takes its place.
    ASSERT_TRUE(_IntRemovePathVar(L"Contents"));
    const std::filesystem::path contents = PlvSourceTree() / "resources/Contents";
    ASSERT_TRUE(_IntAddPathVar(L"Contents", contents.wstring().c_str()));
    catalogue.Load();
    CommonMain::XMLite::XMLNode file;
    ASSERT_TRUE(file.LoadFile((contents / "BuiltIn/IconMarker/DefaultIcon.xml").wstring().c_str()));
    // Every group and icon the file lists was taken: none is misspelt or incomplete.
    uint32_t groups = 0;
    uint32_t icons = 0;
    // The file is read a second time without the table, counting the root's children as groups and
    // their children as icons. An entry that Load drops makes the totals differ.
    for (const auto* group : file.childs) {
        ++groups;
        icons += static_cast<uint32_t>(group->childs.size());
    }
    uint32_t cursor = catalogue.EnumGroup();
    uint32_t loadedGroups = 0;
    uint32_t loadedIcons = 0;
    while (IPlvFileSignGroup* group = catalogue.GetNextGroup(cursor)) {
        ++loadedGroups;
        uint32_t item = group->EnumItem();
        while (group->GetNextItem(item) != nullptr)
            ++loadedIcons;
    }
    EXPECT_EQ(loadedGroups, groups);
    EXPECT_EQ(loadedIcons, icons);
    // Equal totals alone would also hold if both were 0, so a lower bound is needed.
    EXPECT_GE(loadedIcons, 60u);
    // The three system icons the views show are there.
    for (uint32_t system : {12u, 13u, 20u})
        EXPECT_NE(catalogue.FindItem(_GUID{system, 0, 0, {}}), nullptr) << system;
}
