// Resource pictures from the folder "${Present}" names, retried while missing and
// loaded again after the drawing engine stops; the engines' start and stop.
#include "drawing/paint/ResourceImages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "drawing/paint/DrawingEngine.h"
#include "drawing/rendering/Image.h"
#include "drawing/rendering/RenderingEngine.h"
#include "foundation/KwzPathVar.h"
#include "tests/drawing/support/PaintTestSupport.h"

using namespace Present::Drawing;

namespace {

struct ResourceFixture : testing::Test {
    ResourceFixture()
    {
        std::string pattern = testing::TempDir() + "plv_resources_XXXXXX";
        folder = mkdtemp(pattern.data()) ? pattern : std::string();
        mkdir((folder + "/knob").c_str(), 0700);
        _IntAddPathVar(L"Present", std::wstring(folder.begin(), folder.end()).c_str());
        GetDrawingEngine()._BindResourceFolder();
        _ReleaseResourceImages();
    }
    ~ResourceFixture() override
    {
        _ReleaseResourceImages();
        _IntRemovePathVar(L"Present");
        GetDrawingEngine().GetResourceManager().SetFolder(L"");
        std::remove((folder + "/knob/knob_square.png").c_str());
        rmdir((folder + "/knob").c_str());
        rmdir(folder.c_str());
    }

    void WriteKnob(int side)
    {
        plv_test::TestPicture picture{side, side, std::vector<uint32_t>(size_t(side * side), 0xFF00FF00)};
        const std::vector<uint8_t> bytes = plv_test::EncodeTestPng(picture);
        std::FILE* file = std::fopen((folder + "/knob/knob_square.png").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    std::string folder;
};

}  // namespace

TEST_F(ResourceFixture, AMissingPictureIsTriedAgainAndAStopForgetsTheCache)
{
    EXPECT_EQ(GetDrawingEngine().GetResourceManager().GetFolder(), std::wstring(folder.begin(), folder.end()));
    EXPECT_EQ(_GetResource(kKnobSquare), nullptr);
    ASSERT_NO_FATAL_FAILURE(WriteKnob(7));
    const Present::Rendering::Image* knob = _GetResource(kKnobSquare);
    ASSERT_NE(knob, nullptr) << "the next request reads the file";
    EXPECT_EQ(knob->GetWidth(), 7);

    ASSERT_NO_FATAL_FAILURE(WriteKnob(9));
    EXPECT_EQ(_GetResource(kKnobSquare)->GetWidth(), 7) << "cached until the engine stops";
    GetDrawingEngine()._Stop();
    GetDrawingEngine()._Start();
    EXPECT_EQ(_GetResource(kKnobSquare)->GetWidth(), 9);
    EXPECT_EQ(_GetResource(kResourceImageCount), nullptr);
}

TEST(DrawingEngine, StartsAndStopsTheRenderingEngine)
{
    DrawingEngine& engine = GetDrawingEngine();
    Present::Rendering::RenderingEngine& rendering = Present::Rendering::GetRenderingEngine();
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
