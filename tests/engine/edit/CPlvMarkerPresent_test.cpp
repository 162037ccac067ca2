// The controller's presentation handlers: made on first use through the mask, their
// change marks, the updates they hear, and live preview paused for all of them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "tests/engine/edit/support/PresentShapeKit.h"

namespace {

class MarkerPresentTest : public PresentShapeTest {
protected:
    // The answers stand in a fixed order: topic shape, branch line, picture, boundary,
    // relationship. The literal lists in the test are read by that order.
    std::vector<bool> Made()
    {
        return {marker->_HasDrawShapeHandler(), marker->_HasFiberShapeHandler(), marker->_HasPictureShapeHandler(),
                marker->_HasBoundaryShapeHandler(), marker->_HasRelationshipShapeHandler()};
    }
    void Update(int32_t kind)
    {
        // The cast says which pointer type the null is. The update names no list, just its kind,
        // and goes straight to the controller without an edit causing it.
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), kind, 0);
        marker->_OnUpdate(&update);
    }
};

TEST_F(MarkerPresentTest, TheMaskMakesTheHandlersAndReadsTheirMarks)
{
    // An empty mask is a success that makes nothing. Asking for changes does not make a handler
    // either, so the question can be put at any time.
    EXPECT_TRUE(marker->_PrepareHandlers(0));
    EXPECT_FALSE(marker->_IsHandlersChange(0xFFFFFFFF)) << "nothing made";
    EXPECT_EQ(Made(), (std::vector<bool>{false, false, false, false, false}));
    ASSERT_TRUE(marker->_PrepareHandlers(PLV_HANDLERMASK_DRAWSHAPE | PLV_HANDLERMASK_BOUNDARYSHAPE));
    EXPECT_EQ(Made(), (std::vector<bool>{true, false, false, true, false}));
    // Masks add up over calls: the picture handler joins the two made before, and those are not
    // dropped.
    ASSERT_TRUE(marker->_PrepareHandlers(PLV_HANDLERMASK_PICTURESHAPE));
    EXPECT_EQ(Made(), (std::vector<bool>{true, false, true, true, false}));
    CPlvDrawShapeHandler* draw = marker->_GetDrawShapeHandler();
    EXPECT_EQ(marker->_GetDrawShapeHandler(), draw) << "kept";
    SelectTopics({a});
    Update(2);
    EXPECT_TRUE(marker->_IsHandlersChange(PLV_HANDLERMASK_BOUNDARYSHAPE));
    // Clearing takes a mask as well. The boundary mark goes while the marks of the topic and
    // picture handlers stay until their own turn.
    marker->_ClearHandlersChange(PLV_HANDLERMASK_BOUNDARYSHAPE);
    EXPECT_FALSE(marker->_IsHandlersChange(PLV_HANDLERMASK_BOUNDARYSHAPE));
    EXPECT_TRUE(marker->_IsHandlersChange(PLV_HANDLERMASK_DRAWSHAPE));
    marker->_ClearHandlersChange(PLV_HANDLERMASK_DRAWSHAPE);
    EXPECT_TRUE(marker->_IsHandlersChange(PLV_HANDLERMASK_PICTURESHAPE));
    marker->_ClearHandlersChange(PLV_HANDLERMASK_PICTURESHAPE);
    EXPECT_FALSE(marker->_IsHandlersChange(0xFFFFFFFF));
    // In text editing only the text handlers hear updates.
    CaretAt(a, 0, 0);
    // Marks that placing the text caret may have left are cleared first, so that what is read
    // afterwards can come from the update alone.
    marker->_ClearHandlersChange(0xFFFFFFFF);
    Update(0);
    EXPECT_FALSE(marker->_IsHandlersChange(PLV_HANDLERMASK_DRAWSHAPE | PLV_HANDLERMASK_PICTURESHAPE |
                                           PLV_HANDLERMASK_BOUNDARYSHAPE));
}

// A paused controller keeps every handler's things as they are, the relationship
// handler's too.
TEST_F(MarkerPresentTest, APausedControllerRefusesEveryPreview)
{
    // The topic, the boundary and the picture start with fill 7, and the preview would set 2. A
    // preview that slipped through would therefore show as a changed value.
    Give(a, ShapeValue{PRESENT_FILL_SOLID, 25, 7, 0});
    auto* item = new CPlvSomaBoundary;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), a, nullptr, item);
    Give(item, ShapeValue{PRESENT_FILL_SOLID, 25, 7, 0});
    auto* picture = new CPlvSomaPicture;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), a, item, picture);
    Give(picture, ShapeValue{PRESENT_FILL_SOLID, 25, 7, 0});
    struct Case {
        const char* name;
        IPlvPresentShapeHandler* handler;
        std::function<void()> select;
    };
    // Building the table calls the getters, which make the five handlers on first use, so they
    // exist before the first pause.
    const Case cases[] = {
        {"topic shape", marker->_GetDrawShapeHandler(), [&] { SelectTopics({a}); }},
        {"branch line", marker->_GetFiberShapeHandler(), [&] { SelectTopics({a}); }},
        {"picture", marker->_GetPictureShapeHandler(), [&] { SelectTopics({a}); }},
        {"boundary", marker->_GetBoundaryShapeHandler(), [&] { marker->_GetRange()->_SelectBoundary(item); }},
        {"relationship", marker->_GetRelationshipShapeHandler(),
         [&] { marker->_GetRange()->_SelectRelationship(item); }},
    };
    CKwzParameterSet fill = Fill(2);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows select different kinds of things, so each one starts without a selection and in
        // topic editing.
        marker->_GetRange()->_CancelSelection(true);
        marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TOPIC);
        row.select();
        // The pause begins after the selection is made and ends before the next row. The handler
        // thus has something it could work on, and the pause is what makes both calls answer
        // false.
        marker->_PauseLivewPreview(1);
        EXPECT_FALSE(row.handler->_SetSnapshot());
        EXPECT_FALSE(row.handler->_LivePreview(fill.GetInterface()));
        marker->_PauseLivewPreview(0);
        // The three values are read whichever handler the row tried, which also shows a handler
        // that touched something other than its own selection.
        EXPECT_EQ(Of(a).fill, 7);
        EXPECT_EQ(Of(item).fill, 7);
        EXPECT_EQ(Of(picture).fill, 7);
    }
}

}  // namespace
