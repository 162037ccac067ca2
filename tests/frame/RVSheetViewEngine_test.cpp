// The sheet view over the real engine: a change that refits the map's page leaves the map
// where it was on the screen, so the selected topic stays in view and the next click
// lands on the topic under the pointer.
#include <QFont>

#include "frame/window/RVPanelActions.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

using RVSheetViewEngine = MapWindowTest;

TEST_F(RVSheetViewEngine, AFontThatGrowsTheMapLeavesItWhereItWasOnTheScreen)
{
    QTest::qWait(kSettleMillis);
    Click(TopicCentre(alder));
    ASSERT_EQ(marker->_GetRange()->_GetNeuron(), alder);
    const QPointF origin = view->visibleOrigin();
    const QPoint birchBefore = TopicCentre(birch);

    QFont large(QStringLiteral("DejaVu Sans"));
    large.setPointSize(23);
    large.setBold(true);
    ASSERT_TRUE(view->frameController()->panelActions().changeFont(large));
    QTest::qWait(kSettleMillis);

    EXPECT_EQ(view->visibleOrigin(), origin);
    EXPECT_TRUE(view->viewport()->rect().contains(TopicCentre(alder)));
    EXPECT_LE((TopicCentre(birch) - birchBefore).manhattanLength(), 2) << "the engine's origin is the view's";
    Click(TopicCentre(birch));
    EXPECT_EQ(marker->_GetRange()->_GetNeuron(), birch);
}

}  // namespace
