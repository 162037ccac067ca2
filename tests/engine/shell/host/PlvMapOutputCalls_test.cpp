// The host's calls that write a window's map as an image and paint it for printing: the
// window is found through the engine, a failed image leaves no partial picture behind but
// keeps a file it did not touch, and the answers tell a missing sheet from a failed paint.
#include "engine/shell/host/PlvMapOutputCalls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/engine/model/support/MapOutputDoubles.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace map_output;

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
    std::filesystem::path file = folder.Path() / "map.png";
};

TEST_F(MapOutputCallsTest, ImageOfTheWindowsMap)
{
    EXPECT_EQ(PlvApiWriteMapImage(&engine, 5, Path().c_str(), 4096, 4096), KWZ_S_OK);
    EXPECT_EQ(host.path, Path());
    EXPECT_EQ(host.crop, CKwzRect(0, 0, 165, 99)) << "the whole picture of a map of 7200 by 3600 units";
    EXPECT_TRUE(std::filesystem::exists(file)) << "the host's file stays";

    // A failure removes what the call left at the path, never a file it did not touch.
    struct Case {
        const char* name;
        IPlvEngine* engine;
        int32_t window;
        bool earlierFile;
        const char* leftover;
        bool stays;
    };
    const Case failures[] = {
        {"the host fails half way", &engine, 5, false, "half", false},
        {"the host fails half way over an earlier file", &engine, 5, true, "half", false},
        {"the host fails before writing", &engine, 5, true, "", true},
        {"a window without a sheet", &engine, 6, true, "", true},
        {"no engine", nullptr, 5, true, "", true},
    };
    for (const Case& row : failures) {
        std::filesystem::remove(file);
        if (row.earlierFile)
            PlvWriteText(file, "an earlier picture, longer than what fails");
        host = HostRecord{};
        host.writes = false;
        host.leftover = row.leftover;
        EXPECT_EQ(PlvApiWriteMapImage(row.engine, row.window, Path().c_str(), 4096, 4096), KWZ_E_ABORT) << row.name;
        EXPECT_EQ(std::filesystem::exists(file), row.stays) << row.name;
    }
    EXPECT_EQ(PlvApiWriteMapImage(&engine, 5, nullptr, 4096, 4096), KWZ_E_ABORT);
}

TEST_F(MapOutputCallsTest, DocumentOfTheWindowsMap)
{
    ASSERT_EQ(PlvApiWriteMapDocument(&engine, 5, Path().c_str(), 4096, 4096), KWZ_S_OK);
    EXPECT_EQ(host.path, Path());
    EXPECT_EQ(host.pdfReleased, 1);

    // A document that could not be written leaves a file the call did not touch.
    const std::pair<const char*, int32_t> failures[] = {{"a window without a sheet", 6}, {"no room for a page", 5}};
    for (const auto& [name, window] : failures) {
        PlvWriteText(file, "an earlier document");
        host = HostRecord{};
        const int32_t limit = window == 5 ? 0 : 4096;
        EXPECT_EQ(PlvApiWriteMapDocument(&engine, window, Path().c_str(), limit, limit), KWZ_E_ABORT) << name;
        EXPECT_TRUE(std::filesystem::exists(file)) << name;
        EXPECT_EQ(host.pdfReleased, 0) << name;
    }
    EXPECT_EQ(PlvApiWriteMapDocument(&engine, 5, nullptr, 4096, 4096), KWZ_E_ABORT);
}

TEST_F(MapOutputCallsTest, PrintOfTheWindowsMap)
{
    std::unique_ptr<CBitmapContext> context = CBitmapContext::Create(10, 10);
    EXPECT_EQ(PlvApiPaintMapToContext(&engine, 6, context.get()), PLVAPI_E_NO_SHEET);
    EXPECT_EQ(PlvApiPaintMapToContext(nullptr, 5, context.get()), PLVAPI_E_NO_SHEET);
    EXPECT_EQ(PlvApiPaintMapToContext(&engine, 5, nullptr), KWZ_E_ABORT);
    EXPECT_TRUE(views.working->paints.empty());

    ASSERT_EQ(PlvApiPaintMapToContext(&engine, 5, context.get()), KWZ_S_OK);
    ASSERT_EQ(views.working->paints.size(), 1u);
    EXPECT_EQ(views.working->paints[0].context, context.get());
    EXPECT_TRUE(views.working->paints[0].printPaint);

    engine.windowView = nullptr;
    EXPECT_EQ(PlvApiPaintMapToContext(&engine, 5, context.get()), KWZ_E_ABORT) << "the window has no view";
}

}  // namespace
