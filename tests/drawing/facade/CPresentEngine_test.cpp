#include "drawing/facade/CPresentEngine.h"

#include <gtest/gtest.h>

#include "drawing/IPresentCanvas.h"
#include "drawing/paint/DrawingEngine.h"
#include "drawing/records/CPresentGradient.h"
#include "drawing/records/PresentRecordTables.h"

namespace {

// Every seeded table's size.
std::vector<int32_t> TableSizes()
{
    return {GetPresentGradientTbl()->GetSize(), GetPresentPictureTbl()->GetSize(),  GetPresentTextureTbl()->GetSize(),
            GetPresentHatchTbl()->GetSize(),    GetPresentFillTbl()->GetSize(),     GetPresentLineTbl()->GetSize(),
            GetPresentShadowTbl()->GetSize(),   GetPresent3DFormatTbl()->GetSize(), GetPresentShapeTbl()->GetSize()};
}

// Starts from, and leaves behind, no facade, empty tables and a stopped drawing engine:
// the other suites of the program may have left records in the process-wide tables.
class CPresentEngineTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear()
    {
        PresentShutdown();
        PresentExitTables();
    }
};

TEST_F(CPresentEngineTest, StartupSeedsTwoEntriesPerTable)
{
    IPresentEngine* engine = CreatePresentEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(PresentGetEngine(), engine);
    EXPECT_EQ(PresentGetRecordHost(), PresentGetEngine());
    ASSERT_TRUE(PresentStartup());
    EXPECT_EQ(TableSizes(), std::vector<int32_t>(9, 2));
    EXPECT_TRUE(Present::Drawing::GetDrawingEngine().IsRunning());
    // A record equal to a default record answers its fixed id.
    CPresentGradient gradient;
    ASSERT_TRUE(gradient._Init(1));
    EXPECT_EQ(GetPresentGradientTbl()->_New(gradient), 1);
    EXPECT_EQ(TableSizes()[0], 2);
}

TEST_F(CPresentEngineTest, PartsAndUncountedFace)
{
    IPresentEngine* engine = CreatePresentEngine();
    void* object = engine;
    EXPECT_EQ(engine->QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(engine->AddRef(), 1u);
    EXPECT_EQ(engine->Release(), 1u);
    EXPECT_EQ(engine->GetDesigner(), engine->GetDesigner());
    EXPECT_EQ(engine->GetShapeHandler(), engine->GetShapeHandler());
    EXPECT_EQ(engine->GetColorCtx(), engine->GetColorCtx());
    EXPECT_NE(engine->GetDesigner()->GetTypography(), nullptr);
    engine->FreeShapeCtx(nullptr);
    engine->FreeShape(nullptr);
    engine->FreeShapeMapper(nullptr);
    EXPECT_EQ(engine->CopyShapeCtx(nullptr), nullptr);
}

TEST_F(CPresentEngineTest, ShutdownEmptiesStopsAndFreesThenANewFacadeSeedsAgain)
{
    IPresentEngine* engine = CreatePresentEngine();
    ASSERT_TRUE(PresentStartup());
    // Canvases still open are freed with the facade (the sanitizer checks for leaks).
    engine->GetDesigner()->CreateCanvas();
    engine->GetDesigner()->CreateCanvas();
    PresentShutdown();
    EXPECT_EQ(PresentGetEngine(), nullptr);
    EXPECT_EQ(PresentGetRecordHost(), nullptr);
    EXPECT_EQ(TableSizes(), std::vector<int32_t>(9, 0));
    EXPECT_FALSE(Present::Drawing::GetDrawingEngine().IsRunning());
    PresentShutdown();  // nothing left to shut down

    CreatePresentEngine();
    ASSERT_TRUE(PresentStartup());
    EXPECT_EQ(TableSizes(), std::vector<int32_t>(9, 2));
}

TEST_F(CPresentEngineTest, AFailingSeedStopsTheRest)
{
    // Entry 0 of the gradients is taken by a record that is not the empty gradient.
    CPresentGradient other;
    ASSERT_TRUE(other._Init(1));
    ASSERT_EQ(GetPresentGradientTbl()->_New(other), 0);
    CreatePresentEngine();
    EXPECT_EQ(PresentInitialize(), -1);
    EXPECT_FALSE(PresentStartup());
    EXPECT_EQ(GetPresentPictureTbl()->GetSize(), 0) << "seeded after the gradients";
    EXPECT_FALSE(Present::Drawing::GetDrawingEngine().IsRunning());
}

}  // namespace
