// The host's calls that write a window's map as an image and paint it for printing: the
// window is found through the engine, a failed image leaves no file behind, and the
// answers tell a missing sheet from a failed paint.
#include "engine/shell/PlvMapOutputCalls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/engine/model/support/MapOutputDoubles.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace map_output;

// Window 5 is the only one tied to the map and its working view, so any other number plays a
// window without a sheet.
class MapOutputCallsTest : public MapImageTest {
protected:
    MapOutputCallsTest()
    {
        engine.windowId = 5;
        engine.windowRoot = &nerve;
        engine.windowView = &*views.working;
        PlvWriteText(file, "an earlier picture");
    }
    std::wstring Path() const { return file.wstring(); }

    TestEngine engine;
    PlvTempFolder folder;
    // Initialised from folder, so it has to stay declared after it. The constructor body already
    // writes to this path.
    std::filesystem::path file = folder.Path() / "map.png";
};

TEST_F(MapOutputCallsTest, ImageOfTheWindowsMap)
{
    EXPECT_EQ(PlvApiWriteMapImage(&engine, 5, Path().c_str(), 4096, 4096), KWZ_S_OK);
    EXPECT_EQ(host.path, Path());
    // The requested width and height become a crop that starts at the origin.
    EXPECT_EQ(host.crop, CKwzRect(0, 0, 4096, 4096));
    EXPECT_TRUE(std::filesystem::exists(file)) << "the host's file stays";

    struct Case {
        const char* name;
        IPlvEngine* engine;
        int32_t window;
        bool writes;
    };
    // Each row breaks one condition and leaves the others intact, so the abort can be traced to
    // that condition.
    const Case failures[] = {
        {"the host does not write", &engine, 5, false},
        {"a window without a sheet", &engine, 6, true},
        {"no engine", nullptr, 5, true},
    };
    for (const Case& row : failures) {
        // The file is put back for each row, since its absence afterwards proves something only if
        // it existed before the call.
        PlvWriteText(file, "partly written");
        // Drops what the previous call recorded before this row's answer is set.
        host = HostRecord{};
        host.writes = row.writes;
        EXPECT_EQ(PlvApiWriteMapImage(row.engine, row.window, Path().c_str(), 4096, 4096), KWZ_E_ABORT) << row.name;
        EXPECT_FALSE(std::filesystem::exists(file)) << row.name;
    }
    EXPECT_EQ(PlvApiWriteMapImage(&engine, 5, nullptr, 4096, 4096), KWZ_E_ABORT);
}

TEST_F(MapOutputCallsTest, PrintOfTheWindowsMap)
{
    std::unique_ptr<CBitmapContext> context = CBitmapContext::Create(10, 10);
    // An unknown window and a null engine both count as a missing sheet; a null context with a
    // valid window is a plain abort.
    EXPECT_EQ(PlvApiPaintMapToContext(&engine, 6, context.get()), PLVAPI_E_NO_SHEET);
    EXPECT_EQ(PlvApiPaintMapToContext(nullptr, 5, context.get()), PLVAPI_E_NO_SHEET);
    EXPECT_EQ(PlvApiPaintMapToContext(&engine, 5, nullptr), KWZ_E_ABORT);
    // None of the three refused calls reached the view, so the paint counted below belongs to the
    // successful call.
    EXPECT_TRUE(views.working->paints.empty());

    ASSERT_EQ(PlvApiPaintMapToContext(&engine, 5, context.get()), KWZ_S_OK);
    ASSERT_EQ(views.working->paints.size(), 1u);
    EXPECT_EQ(views.working->paints[0].context, context.get());
    EXPECT_TRUE(views.working->paints[0].printPaint);

    // The window keeps its map, so the answer is the abort and not the missing-sheet code.
    engine.windowView = nullptr;
    EXPECT_EQ(PlvApiPaintMapToContext(&engine, 5, context.get()), KWZ_E_ABORT) << "the window has no view";
}

}  // namespace
