// The shape and picture parts of a real map window over the real engine: after the
// window's refresh the shape pop-up shows the selected topic's shape and offers only
// topic shapes, a topic without a picture leaves the picture part covered, and a dash
// chosen in the outline or branch pop-up reaches the topic as one step that undoes whole,
// as does handing a topic sized by hand back to its text.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListView>
#include <QPushButton>

#include "app/RVUndoManager.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableItem.h"
#include "frame/command/RVParamsetItems.h"
#include "frame/properties/RVTopicStyleBranchProperty.h"
#include "frame/properties/RVTopicStylePictureProperty.h"
#include "frame/properties/RVTopicStyleShapeProperty.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/frame/support/TopicStyleWindowTest.h"

namespace {

class TopicStylePartsEngineTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        frame = view->frameController();
        topic = TopicStyleOf(frame);
    }
    void SelectAndRefresh(CPlvNeuron* selected)
    {
        ASSERT_TRUE(SelectOnly(selected));
        frame->updateUI_();
        QTest::qWait(kSettleMillis);
    }

    // The dash of the selected topic's outline (40552) or branch (40554) as the engine
    // holds it; -1 when the line carries none.
    int64_t EngineDash(uint64_t axon) const
    {
        CKwzParameterSet shape;
        if (PlvFailed(PortalManager::openAxonOnInitialize(axon, view->windowID(), shape)) || shape.IsEmpty())
            return -2;
        const CKwzParameterSet line = RVParamsetItems::Nested(shape, RVParamsetItems::kLine);
        const int64_t dash = !line.IsEmpty() && line.ItemExist(RVParamsetItems::kLineDash)
                                 ? line.GetInt(RVParamsetItems::kLineDash)
                                 : -1;
        PortalManager::openAxonOnFinalize(axon, view->windowID(), shape);
        return dash;
    }
    // Picks the dash tagged 3 in the pop-up, as a click does.
    static void ChooseDash(QComboBox* popUp)
    {
        const int index = popUp->findData(kChosenDash);
        ASSERT_GE(index, 0);
        popUp->setCurrentIndex(index);
        popUp->activated(index);
        QTest::qWait(kSettleMillis);
    }

    static constexpr int kChosenDash = 3;
    RVFrameController* frame = nullptr;
    RVTopicStyleProperty* topic = nullptr;
};

TEST_F(TopicStylePartsEngineTest, TheRefreshShowsTheTopicsShapeAmongTopicShapesOnly)
{
    auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
    ASSERT_NE(shape, nullptr);
    // Start from the other kind, so a refresh that filters nothing shows.
    RVAxonTableItem* row = frame->axonTable().item(QStringLiteral("ID_RIBBON_DEFAULT_GALLERY_TOPIC_SHAPES"));
    ASSERT_NE(row, nullptr);
    row->setValueInt(9);
    shape->updateUI();
    ASSERT_EQ(shape->shapeButton()->currentData().toInt(), 9);
    SelectAndRefresh(alder);
    const int selected = shape->shapeButton()->currentData().toInt();
    EXPECT_LT(selected, RVTopicStyleShapeProperty::kFirstCalloutShape);
    auto* list = qobject_cast<QListView*>(shape->shapeButton()->view());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isRowHidden(selected));
    EXPECT_TRUE(list->isRowHidden(RVTopicStyleShapeProperty::kFirstCalloutShape));
}

TEST_F(TopicStylePartsEngineTest, ATopicWithoutAPictureCoversThePicturePart)
{
    auto* picture = qobject_cast<RVTopicStylePictureProperty*>(topic->topicStylePicture());
    ASSERT_NE(picture, nullptr);
    SelectAndRefresh(birch);
    EXPECT_NE(picture->mapEditView(), nullptr);
}

TEST_F(TopicStylePartsEngineTest, ADashChosenReachesTheTopicAndOneUndoRestoresIt)
{
    auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
    auto* branch = qobject_cast<RVTopicStyleBranchProperty*>(topic->topicStyleBranch());
    ASSERT_TRUE(shape != nullptr && branch != nullptr);
    RVUndoManager* undo = frame->documentX()->undoManager();
    ASSERT_NE(undo, nullptr);
    const struct {
        const char* name;
        uint64_t axon;
        QComboBox* popUp;
    } cases[] = {
        {"outline", 40552, shape->lineDashButton()},
        {"branch", 40554, branch->lineDashButton()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectAndRefresh(alder);
        const int64_t before = EngineDash(c.axon);
        ASSERT_GE(before, 0) << "the engine reads the line's dash";
        ASSERT_NE(before, kChosenDash);
        const bool couldUndo = undo->canUndo();
        ChooseDash(c.popUp);
        EXPECT_EQ(EngineDash(c.axon), kChosenDash);
        SelectAndRefresh(alder);
        EXPECT_EQ(c.popUp->currentData().toInt(), kChosenDash) << "the refresh reads it back";
        ASSERT_TRUE(undo->canUndo());
        undo->undo();
        EXPECT_EQ(EngineDash(c.axon), before);
        EXPECT_EQ(undo->canUndo(), couldUndo) << "the choice was one step";
    }
}

TEST_F(TopicStylePartsEngineTest, FitToTextHandsATopicSizedByHandBackToItsTextInOneStep)
{
    auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(topic->topicStyleShape());
    ASSERT_NE(shape, nullptr);
    RVUndoManager* undo = frame->documentX()->undoManager();
    SelectAndRefresh(alder);
    ASSERT_FALSE(alder->_GetUserDefinedLayout());
    auto* width = shape->findChild<QDoubleSpinBox*>(QStringLiteral("width"));
    ASSERT_NE(width, nullptr);
    width->setValue(width->value() + 500);
    QTest::qWait(kSettleMillis);
    ASSERT_TRUE(alder->_GetUserDefinedLayout()) << "the width row sized the topic by hand";
    const bool couldUndo = undo->canUndo();

    shape->fitToTextButton()->click();
    QTest::qWait(kSettleMillis);
    EXPECT_FALSE(alder->_GetUserDefinedLayout());
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_TRUE(alder->_GetUserDefinedLayout());
    EXPECT_EQ(undo->canUndo(), couldUndo) << "fitting was one step";
}

}  // namespace
