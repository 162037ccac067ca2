/*
 * Checks how a drawing view is found from a general view pointer, first with no scope, then inside
 * an outer and a nested scope, and again after each has ended.
 */
#include "engine/model/neuron/CPlvSketchViewScope.h"

#include <gtest/gtest.h>

#include "engine/view/IPlvDrawView.h"
#include "tests/drawing/support/QuietView.h"

namespace {

// Combines both view interfaces in one object with fixed answers, so the lookup has to get from
// one base class to the other.
class DrawingView : public plv_test::QuietView, public IPlvDrawView {
public:
    bool _IsSavePreviewMode() override { return false; }
    uint32_t _GetSelectionMode() override { return 0; }
    int32_t _GetSelCount() override { return 0; }
    bool _GetTextSel(int32_t, PLVTEXTSEL&) override { return false; }
    bool _IsRectVisible(const tagRECT&) override { return true; }
    int32_t _FindSelectedNeuron(const CPlvNeuron*) override { return -1; }
};

// A scope answers for its own view only; other views are still found, and a nested scope
// gives the outer one back when it ends.
TEST(SketchViewScope, AnswersEachViewItsOwnDrawingView)
{
    DrawingView drawing;
    DrawingView other;
    plv_test::QuietView plain;
    // Converted here by the compiler, which yields the address of the IPlvDrawView part. That may
    // differ from the address of the object, and it is what the lookup must return.
    IPlvDrawView* const drawingView = &drawing;
    IPlvDrawView* const otherView = &other;
    EXPECT_EQ(CPlvSketchViewScope::_DrawViewOf(&drawing), drawingView);
    EXPECT_EQ(CPlvSketchViewScope::_DrawViewOf(&plain), nullptr);
    EXPECT_EQ(CPlvSketchViewScope::_DrawViewOf(nullptr), nullptr);
    {
        const CPlvSketchViewScope outer(&drawing);
        EXPECT_EQ(CPlvSketchViewScope::_DrawViewOf(&drawing), drawingView);
        EXPECT_EQ(CPlvSketchViewScope::_DrawViewOf(&other), otherView);
        EXPECT_EQ(CPlvSketchViewScope::_DrawViewOf(&plain), nullptr);
        {
            // The inner scope is for a view with no drawing view. It must answer null for that
            // view and not pass on the outer scope's.
            const CPlvSketchViewScope inner(&plain);
            EXPECT_EQ(CPlvSketchViewScope::_DrawViewOf(&plain), nullptr);
            EXPECT_EQ(CPlvSketchViewScope::_DrawViewOf(&drawing), drawingView);
        }
        EXPECT_EQ(CPlvSketchViewScope::_DrawViewOf(&drawing), drawingView);
    }
    EXPECT_EQ(CPlvSketchViewScope::_DrawViewOf(&other), otherView);
}

}  // namespace
