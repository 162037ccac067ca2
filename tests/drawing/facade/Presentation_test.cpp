/*
 * Checks the designer object that hands out canvases, contexts and calligraphies and takes them
 * back. Canvases belong to the designer that made them, and a shared canvas works on the same
 * diagram store as its source. Diagrams are made through a canvas and then disposed of through the
 * designer, which looks for the canvas holding them. A calligraphy is built over a context and
 * measures text at that context's resolution. The remaining calls have fixed answers whatever they
 * are given.
 */
#include "drawing/facade/Presentation.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCalligraphy.h"
#include "drawing/IPresentContext.h"
#include "drawing/PresentFontRecord.h"
#include "drawing/PresentTextRun.h"
#include "drawing/facade/PresentCanvas.h"
#include "drawing/facade/PresentDiagramUpdates.h"
#include "drawing/paint/Diagram.h"

namespace {

// A diagram of the catalog made through the canvas, 7200 x 3600 units.
IPresentObject* Make(IPresentCanvas* canvas, uint32_t catalog)
{
    DiagramData data;
    data.m_width = 7200;
    data.m_height = 3600;
    DiagramDesc desc;
    desc.m_catalog = catalog;
    desc.m_data = &data;
    EXPECT_TRUE(canvas->UpdateDiagram(&desc));
    return desc.m_diagram;
}

TEST(PresentationTest, CanvasesAreTheDesignersOwn)
{
    Presentation designer;
    IPresentCanvas* first = designer.CreateCanvas();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(designer.CreateSharedCanvas(nullptr), nullptr);
    // A canvas another designer made is refused, and so is one already freed.
    Presentation other;
    // A valid canvas of another designer gets the same refusal as null: ownership decides, not
    // whether the pointer is good.
    IPresentCanvas* foreign = other.CreateCanvas();
    EXPECT_EQ(designer.CreateSharedCanvas(foreign), nullptr);
    EXPECT_FALSE(designer.FreeCanvas(foreign));
    EXPECT_FALSE(designer.FreeCanvas(nullptr));
    IPresentCanvas* second = designer.CreateCanvas();
    EXPECT_TRUE(designer.FreeCanvas(second));
    // Freeing twice answers false the second time, and a freed canvas can no longer be the source
    // of a shared one.
    EXPECT_FALSE(designer.FreeCanvas(second));
    EXPECT_EQ(designer.CreateSharedCanvas(second), nullptr);
}

TEST(PresentationTest, ASharedCanvasSeesTheSameDiagrams)
{
    Presentation designer;
    IPresentCanvas* first = designer.CreateCanvas();
    IPresentCanvas* shared = designer.CreateSharedCanvas(first);
    ASSERT_NE(shared, nullptr);
    IPresentObject* diagram = Make(first, 402);
    ASSERT_TRUE(designer.IsDiagramValid(diagram));
    // The shared store lets the second canvas remove what the first made.
    IPresentObject* other = Make(first, 406);
    EXPECT_TRUE(shared->RemoveDiagram(other));
    // The removal through the shared canvas already emptied the common store of this diagram, so
    // the first canvas finds nothing to remove.
    EXPECT_FALSE(first->RemoveDiagram(other));
    // Disposal goes to the first canvas holding the diagram.
    EXPECT_TRUE(designer.DisposeDiagram(diagram));
    EXPECT_FALSE(designer.DisposeDiagram(nullptr));
}

TEST(PresentationTest, DisposingADiagramNoCanvasHoldsOnlyMarksIt)
{
    Presentation designer;
    // The test keeps ownership through the unique_ptr, so the diagram can still be inspected after
    // the designer has marked it.
    std::unique_ptr<Present::Drawing::Diagram> loose = Present::Drawing::_CreateDiagram(402);
    IPresentObject* handle = _ToPresentObject(loose.get());
    EXPECT_FALSE(designer.DisposeDiagram(handle)) << "no canvases";
    // Without a canvas the call changes nothing. With one canvas that does not hold the diagram it
    // still answers false, yet the diagram is now disposed and no longer valid; false therefore
    // does not mean untouched.
    EXPECT_FALSE(loose->IsDisposed());
    designer.CreateCanvas();
    EXPECT_FALSE(designer.DisposeDiagram(handle));
    EXPECT_TRUE(loose->IsDisposed());
    EXPECT_FALSE(designer.IsDiagramValid(handle));
}

TEST(PresentationTest, CalligraphyOverAContextMeasuresAtItsResolution)
{
    Presentation designer;
    PresentFontRecord font;
    // Every entry gets the same face and height, so the result does not depend on which entry the
    // text selects.
    for (PresentFontEntry& entry : font.entries) {
        std::wcscpy(entry.faceName, L"DejaVu Sans");
        entry.height = -1000;
    }
    PresentTextRun run;
    run.font = &font;
    std::vector<int32_t> widths;
    for (uint32_t dpi : {132u, 600u}) {
        IPresentContext* context = designer.CreateContext();
        ASSERT_NE(context, nullptr);
        // The resolution is set before the calligraphy is created over the context.
        context->SetResolution(dpi);
        IPresentCalligraphy* calligraphy = designer.CreateContextCalligraphy(context);
        ASSERT_NE(calligraphy, nullptr);
        int64_t size[2] = {};
        EXPECT_TRUE(calligraphy->MeasureText(run, L"Mind map", 8, nullptr, size));
        widths.push_back(static_cast<int32_t>(size[0]));
        // The calligraphy goes first, as it was made over the context.
        EXPECT_TRUE(designer.FreeCalligraphy(calligraphy));
        EXPECT_TRUE(designer.FreeContext(context));
    }
    // The same text in engine units at both resolutions, finer at the higher one.
    EXPECT_NEAR(widths[0], widths[1], widths[0] / 20);
    EXPECT_EQ(designer.CreateContextCalligraphy(nullptr), nullptr);
    // Freeing null succeeds for calligraphies and contexts, whereas FreeCanvas answers false for
    // it.
    EXPECT_TRUE(designer.FreeCalligraphy(nullptr));
    EXPECT_TRUE(designer.FreeContext(nullptr));
}

TEST(PresentationTest, FixedAnswersOfTheImageOperations)
{
    Presentation designer;
    // Its address only serves as a non-null argument, to show that the answers stay the same with
    // real pointers.
    int token = 0;
    EXPECT_EQ(designer.ImageOperationA(&token, 1), nullptr);
    EXPECT_EQ(designer.ImageOperationB(L"/a.png", 1, 2, 3), nullptr);
    EXPECT_FALSE(designer.ImageOperationC(&token, &token, 1));
    EXPECT_FALSE(designer.ImageOperationD(nullptr, nullptr, 0));
    EXPECT_FALSE(designer.ImageOperationE(&token, &token, 7));
    EXPECT_FALSE(designer.ImageOperationF(&token, &token, 1, 2, 3, 4));
    EXPECT_FALSE(designer.ImageOperationG(&token, &token, 1, 2));
    EXPECT_TRUE(designer.ImageOperationH(nullptr, 0));
    EXPECT_EQ(designer.ReservedA(nullptr), 0);
    PresentFigureSize size;
    EXPECT_EQ(designer.MeasureFigure(nullptr, &size), 0);
    // A default-built request measures nothing and answers 0, just like a null one.
    PresentFigureRequest empty;
    EXPECT_EQ(designer.MeasureFigure(&empty, &size), 0);
}

}  // namespace
