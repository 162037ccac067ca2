// The shape and picture parts of a real map window over the real engine: after the
// window's refresh the shape pop-up shows the selected topic's shape and offers only
// topic shapes, and a topic without a picture leaves the picture part covered.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListView>

#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableItem.h"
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

}  // namespace
