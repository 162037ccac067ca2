// Resource pictures from the folder "${Present}" names, retried while missing and
// loaded again after the drawing engine stops; the engines' start and stop.
#include "drawing/paint/ResourceImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drawing/paint/DrawingEngine.h"
#include "drawing/rendering/Image.h"
#include "drawing/rendering/RenderingEngine.h"
#include "foundation/KwzPathVar.h"
#include "tests/drawing/support/PaintTestSupport.h"
#include "tests/support/PlvTempFolder.h"

using namespace Present::Drawing;

namespace {

// Each test gets its own folder behind "${Present}" and an empty picture cache, both when it
// starts and when it ends, because the drawing engine and its cache are shared by the whole
// process.
struct ResourceFixture : testing::Test {
    ResourceFixture()
    {
        std::filesystem::create_directory(temp / "knob");
        _IntAddPathVar(L"Present", folder.c_str());
        // The folder is bound only after the variable exists, since the first test expects the
        // manager's folder to equal the variable's value.
        GetDrawingEngine()._BindResourceFolder();
        _ReleaseResourceImages();
    }
    ~ResourceFixture() override
    {
        // The cache goes first, then the variable and the manager's folder, so that later tests
        // see neither a picture nor a path from the temporary folder. The folder itself is a
        // member and outlives this body.
        _ReleaseResourceImages();
        _IntRemovePathVar(L"Present");
        GetDrawingEngine().GetResourceManager().SetFolder(L"");
    }

    void WriteKnob(int side)
    {
        plv_test::TestPicture picture{side, side, std::vector<uint32_t>(size_t(side * side), 0xFF00FF00)};
        PlvWriteFile(temp / "knob" / "knob_square.png", plv_test::EncodeTestPng(picture));
    }

    // Must stay declared before the path string, which is initialised from it.
    const PlvTempFolder temp;
    const std::wstring folder = temp.Path().wstring();
};

}  // namespace

TEST_F(ResourceFixture, AMissingPictureIsTriedAgainAndAStopForgetsTheCache)
{
    EXPECT_EQ(GetDrawingEngine().GetResourceManager().GetFolder(), folder);
    // Asked for before the file exists: the null answer must not be cached, or the request after
    // the write would fail too.
    EXPECT_EQ(_GetResource(kKnobSquare), nullptr);
    ASSERT_NO_FATAL_FAILURE(WriteKnob(7));
    const Present::Rendering::Image* knob = _GetResource(kKnobSquare);
    ASSERT_NE(knob, nullptr) << "the next request reads the file";
    EXPECT_EQ(knob->GetWidth(), 7);

    ASSERT_NO_FATAL_FAILURE(WriteKnob(9));
    EXPECT_EQ(_GetResource(kKnobSquare)->GetWidth(), 7) << "cached until the engine stops";
    // Stopping drops the cached 7-pixel picture; after the restart the 9-pixel file is read.
    GetDrawingEngine()._Stop();
    GetDrawingEngine()._Start();
    EXPECT_EQ(_GetResource(kKnobSquare)->GetWidth(), 9);
    // The count is one past the last valid index and gives null.
    EXPECT_EQ(_GetResource(kResourceImageCount), nullptr);
}

TEST(DrawingEngine, StartsAndStopsTheRenderingEngine)
{
    DrawingEngine& engine = GetDrawingEngine();
    Present::Rendering::RenderingEngine& rendering = Present::Rendering::GetRenderingEngine();
    // The engine is shared, so a running one is started again at the end.
    const bool wasRunning = engine.IsRunning();
    EXPECT_TRUE(engine._Start());
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_TRUE(rendering.IsRunning());
    EXPECT_TRUE(engine._Stop());
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_FALSE(rendering.IsRunning());
    EXPECT_FALSE(engine.IsDisposed());
    EXPECT_EQ(&engine.GetGeometer(), static_cast<const Geometer*>(&engine));
    if (wasRunning)
        engine._Start();
}

// The project's own pictures, as installed beside the program: every entry of the table
// loads, at a size a knob or the move zone can be seen at.
TEST_F(ResourceFixture, EveryPictureOfTheProjectLoads)
{
    GetDrawingEngine().GetResourceManager().SetFolder((PlvSourceTree() / "resources/Present").wstring());
    for (uint8_t n = 0; n < kResourceImageCount; ++n) {
        const Present::Rendering::Image* image = _GetResource(n);
        ASSERT_NE(image, nullptr) << "picture " << int(n);
        EXPECT_GE(image->GetWidth(), 7) << int(n);
        EXPECT_LE(image->GetWidth(), 32) << int(n);
        EXPECT_EQ(image->GetWidth(), image->GetHeight()) << int(n);
    }
    EXPECT_EQ(_GetResource(kMoveZone)->GetWidth(), 26) << "the square the hit test answers as the move zone";
}
