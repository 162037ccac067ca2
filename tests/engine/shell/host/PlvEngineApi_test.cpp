/*
 * Exercises the calls between the engine and its host: binding the host's folders to path
 * variables, forwarding requests through installed callbacks, keeping the last reported error key,
 * and passing picture files to the engine's data manager. They work on process-wide state, so a
 * test first installs its paths, FakeHostTable or g_pPlvEngine and then calls the free functions.
 * The path fixture and the data manager test also undo their setup.
 */
#include "engine/shell/host/PlvEngineApi.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/shell/core/CDummyPlvEngineSite.h"
#include "foundation/KwzPathVar.h"
#include "tests/engine/support/FakeHostTable.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/StubPlvBinDataManager.h"

namespace {

// Leaves the process's path variables as it found them: none of the host's bound.
class HostPaths : public testing::Test {
protected:
    // Runs before as well as after a test, so removing a name that is not bound has to be
    // harmless.
    void SetUp() override { Unbind(); }
    void TearDown() override { Unbind(); }
    static void Unbind()
    {
        for (const wchar_t* name : kHostPathVarNames)
            _IntRemovePathVar(name);
    }
    static std::wstring Expand(const wchar_t* path)
    {
        // _IntExpandPath is given no separate length, so the buffer must have this fixed size.
        wchar_t out[KWZ_EXPANDED_PATH_SIZE];
        _IntExpandPath(path, out);
        return out;
    }
};

TEST_F(HostPaths, TheUsersFolderHoldsTheRegistryAndTheTemporaryFolderStandsInForIt)
{
    struct Case {
        const char* name;
        const wchar_t* usrPath;
        const wchar_t* expanded;
    };
    // Nothing is unbound between the cases, so the second also shows that /home/someone from the
    // first does not linger. An empty user's folder is treated like a null one.
    for (const Case& c : {Case{"with a user's folder", L"/home/someone/", L"/tmp/plv|/home/someone|/home/someone"},
                          Case{"without one", nullptr, L"/tmp/plv|/tmp/plv|/tmp/plv"},
                          Case{"with an empty one", L"", L"/tmp/plv|/tmp/plv|/tmp/plv"}}) {
        SCOPED_TRACE(c.name);
        VeroRareZorezezar host;
        host.appPath = L"/Applications/Plv.app/";
        host.tmpPath = L"/tmp/plv/";
        host.usrPath = c.usrPath;
        host.contentsPath = L"/contents";
        PlvBindHostPaths(host);
        EXPECT_EQ(Expand(L"${Temp}|${ProgramInfo}|${UserData}"), c.expanded);
        EXPECT_EQ(Expand(L"${App}|${Contents}"), L"/Applications/Plv.app|/contents");
        // A null path binds nothing.
        EXPECT_FALSE(_IntFindPathVar(L"Present"));
    }
}

// At most one trailing separator is removed, so /a// becomes /a/, while / and c:/ stay whole
// because without it they would no longer name a root.
TEST_F(HostPaths, RootsKeepTheirSeparatorAndEmptyPathsBindNothing)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* bound;
    };
    for (const Case& c :
         {Case{L"/", L"/"}, Case{L"c:/", L"c:/"}, Case{L"c:\\dir\\", L"c:\\dir"}, Case{L"/a//", L"/a/"}}) {
        VeroRareZorezezar host;
        host.tmpPath = c.path;
        PlvBindHostPaths(host);
        EXPECT_EQ(Expand(L"${Temp}"), c.bound) << "path " << std::wstring(c.path).size();
    }
    // Binding again replaces what was bound; an empty path unbinds.
    VeroRareZorezezar host;
    host.tmpPath = L"";
    PlvBindHostPaths(host);
    EXPECT_FALSE(_IntFindPathVar(L"Temp"));
    EXPECT_FALSE(_IntFindPathVar(L"UserData"));
}

TEST(HostTable, InstallsTheHostsCallbacksInTheEnginesSlots)
{
    FakeHostTable host;
    int value = 0;
    EXPECT_EQ(FrameApiDispatcher(0x40013, &value, 7), 0);
    // Ends the test on a wrong count, before requests[0] is read.
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].code, 0x40013u);
    EXPECT_EQ(host.requests[0].pointer, &value);
    EXPECT_EQ(host.requests[0].word, 7u);
    wchar_t text[8];
    EXPECT_TRUE(PlvLoadString("strings", "KEY", text, 8));
    EXPECT_EQ(host.calls, std::vector<std::string>({"load KEY"}));
    EXPECT_EQ(FrameApiGetDPI(), 96);
    EXPECT_EQ(FrameApiGetCGContext(), FakeHostTable::ScreenContext());
    FrameApiReleaseCGContext(FakeHostTable::ScreenContext());
    EXPECT_EQ(host.calls.back(), "release screen");
}

TEST(HostTable, ContentSizeIsHandedInPixelsAndRepaintsTheWindow)
{
    FakeHostTable host;
    FrameApiSetContentSize(4, 7200, 3600);
    // The scale is 132 pixels to 7200 units: 7199 gives 131.98 and becomes 132, where cutting off
    // would give 131, and 27 gives 0.495 and becomes 0.
    FrameApiSetContentSize(5, 7199, 27);
    ASSERT_EQ(host.contentSizes.size(), 2u);
    EXPECT_EQ(host.contentSizes[0], (std::array<int32_t, 3>{4, 132, 66}));
    // Rounded to the nearest pixel.
    EXPECT_EQ(host.contentSizes[1], (std::array<int32_t, 3>{5, 132, 0}));
    EXPECT_EQ(host.invalidated, std::vector<int32_t>({4, 5}));
    // Window 0 is no window: its size is handed on, nothing is repainted.
    FrameApiSetContentSize(0, 7200, 3600);
    EXPECT_EQ(host.contentSizes.size(), 3u);
    EXPECT_EQ(host.invalidated, std::vector<int32_t>({4, 5}));
}

TEST(HostTable, MissingCallbacksFailCleanly)
{
    FakeHostTable host{VeroRareZorezezar{}};
    int value = 0;
    // The answered request returns 0 too, so only the empty requests list shows that the host was
    // not asked.
    EXPECT_EQ(FrameApiDispatcher(0x40013, &value, 7), 0);
    EXPECT_TRUE(host.requests.empty());
    wchar_t text[8] = L"x";
    EXPECT_FALSE(PlvLoadString("strings", "KEY", text, 8));
    EXPECT_EQ(FrameApiGetDPI(), 0);
    EXPECT_EQ(FrameApiGetCGContext(), nullptr);
    FrameApiReleaseCGContext(nullptr);
    FrameApiSetContentSize(4, 7200, 3600);
    EXPECT_TRUE(host.contentSizes.empty());
    const wchar_t* fonts = nullptr;
    uint32_t count = 0;
    EXPECT_FALSE(FrameApiGetFontList(&fonts, &count));
    EXPECT_EQ(FrameApiCreateContext(CKwzSize(10, 10), 100), nullptr);
    CDummyPlvEngineSite site;
    EXPECT_FALSE(site.HostDispatch(0x40013, nullptr, 0));
}

// A report replaces the one before it, and a null key reads back as an empty string.
TEST(ErrorMesgID, KeepsTheLastKeyReported)
{
    PlvSetErrorMesgID("alert", "IDS_OPEN_FAILED");
    PlvSetErrorMesgID("alert", "IDS_SAVE_FAILED");
    EXPECT_EQ(PlvLastErrorMesgID().table, "alert");
    EXPECT_EQ(PlvLastErrorMesgID().key, "IDS_SAVE_FAILED");
    PlvSetErrorMesgID(nullptr, nullptr);
    EXPECT_EQ(PlvLastErrorMesgID().key, "");
}

}  // namespace

namespace {

// Records the files it is asked to add and answers ids from 10.
class AddingBinData : public StubPlvBinDataManager {
public:
    uint32_t AddFile(const wchar_t* path, uint32_t flags, bool embedded) override
    {
        added.push_back(path);
        addedFlags = flags;
        addedEmbedded = embedded;
        return nextID++;
    }
    std::vector<std::wstring> added;
    // Starts at 99 so that the expected 0 can only come from a call to AddFile; addedEmbedded
    // starts at false for the same reason.
    uint32_t addedFlags = 99;
    bool addedEmbedded = false;
    uint32_t nextID = 10;
};

TEST(BinDataEntries, ReachTheEnginesManager)
{
    AddingBinData manager;
    TestEngine engine;
    engine.binData = &manager;
    // The global points at a local of this test, so it must be null again before engine and
    // manager go out of scope.
    g_pPlvEngine = &engine;
    EXPECT_EQ(PlvBinDataAddFile(L"/pictures/photo.png"), 10u);
    EXPECT_EQ(manager.added, std::vector<std::wstring>({L"/pictures/photo.png"}));
    EXPECT_EQ(manager.addedFlags, 0u);
    EXPECT_TRUE(manager.addedEmbedded);
    // A null path yields id 0 without reaching the manager: added still holds one entry at the end
    // of the test.
    EXPECT_EQ(PlvBinDataAddFile(nullptr), 0u);
    EXPECT_EQ(PlvBinDataAddRef(10), 10u);
    EXPECT_EQ(manager.Refs(10), 1);
    EXPECT_EQ(PlvBinDataAddRef(0), 0u);
    PlvBinDataRelease(10);
    EXPECT_EQ(manager.Refs(10), 0);
    manager.aliases.insert({10, 11});
    // The pair goes in as 10, 11 and is asked as 11, 10, so the order of the ids does not matter.
    EXPECT_TRUE(PlvBinDataIsEqual(11, 10));
    EXPECT_FALSE(PlvBinDataIsEqual(10, 12));
    g_pPlvEngine = nullptr;

    // Without an engine nothing is asked.
    EXPECT_EQ(PlvBinDataAddFile(L"/pictures/photo.png"), 0u);
    EXPECT_EQ(PlvBinDataAddRef(10), 0u);
    PlvBinDataRelease(10);
    // Without an engine to ask, even an id compared with itself is not equal.
    EXPECT_FALSE(PlvBinDataIsEqual(10, 10));
    EXPECT_EQ(manager.added.size(), 1u);
}

}  // namespace
