// A boundary put on a branch of a new map through the window's Insert menu lies behind the
// topics it encloses, which keep their boxes as they were drawn, and is filled with the
// light wash its style gives, not with the topics' own colour.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <vector>

#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "frame/RVWindow.h"
#include "frame/menu/RVMenuItem.h"
#include "tests/app/support/SetTopicTitle.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

class BoundaryBehindTopicsTest : public MapWindowTest {
protected:
    // The canvas as the window shows it once it keeps still.
    QImage Shown() const
    {
        QImage shown;
        EXPECT_TRUE(KeepsStill([&] {
            shown = view->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return shown;
        }));
        return shown;
    }
    // The canvas with the central topic selected, away from the boundary, once it keeps
    // still.
    QImage ShownAway() const
    {
        EXPECT_TRUE(SelectOnly(marker->_GetRootNerve()->_GetHeadNeuron()));
        view->frameController()->updateUI_();
        return Shown();
    }
    // A point of the topic's box on the canvas, above and left of its title.
    QPoint InBox(CPlvNeuron* topic) const
    {
        CKwzRect box;
        topic->_GetNeuronBoundRect(&box, 0);
        const CKwzPoint at = topic->_GetOffset(0);
        return ToCanvas(at.x + box.left + box.Width() / 8, at.y + box.top + box.Height() / 5);
    }
};

TEST_F(BoundaryBehindTopicsTest, ARectangleFromTheInsertMenuLiesBehindItsTopicsWithALightFill)
{
    CPlvNeuron* cone = AddChild(alder);
    ASSERT_NE(cone, nullptr);
    SetTopicTitle(alder, L"Alder");
    SetTopicTitle(cone, L"Cone");
    const QImage before = ShownAway();
    ASSERT_TRUE(SelectOnly(alder));
    view->frameController()->updateUI_();

    RVMenuItem* rectangle = nullptr;
    for (RVMenuItem* item : view->frameController()->window()->menuBar()->findChildren<RVMenuItem*>())
        if (item->axonKey() == QLatin1String("ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_STRAIGHT"))
            rectangle = item;
    ASSERT_NE(rectangle, nullptr);
    rectangle->trigger();
    auto* boundary = dynamic_cast<CPlvSomaBoundary*>(alder->_GetSoma(PLVCTRLID_BOUNDARY));
    ASSERT_NE(boundary, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boundary->_GetOutlinePoints(0).size() == 5; }, kPatienceMillis));
    const QImage after = ShownAway();

    // The topics the boundary encloses are drawn over it as they were before it.
    for (CPlvNeuron* topic : {alder, cone}) {
        const QPoint box = InBox(topic);
        EXPECT_EQ(QColor(after.pixel(box)), QColor(before.pixel(box)));
    }
    // Inside the boundary, beside the topics, its fill is a light wash, far lighter than
    // the topics' fill.
    const std::vector<CKwzPoint> outline = boundary->_GetOutlinePoints(0);
    const auto [left, right] = std::minmax_element(outline.begin(), outline.end(),
                                                   [](const CKwzPoint& a, const CKwzPoint& b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(outline.begin(), outline.end(),
                                                   [](const CKwzPoint& a, const CKwzPoint& b) { return a.y < b.y; });
    const QPoint corner = ToCanvas(left->x, top->y) + QPoint(6, 6);
    ASSERT_LT(corner.y(), ToCanvas(right->x, bottom->y).y());
    const QColor wash(after.pixel(corner));
    const QColor topic(after.pixel(InBox(alder)));
    EXPECT_GT(wash.lightness(), 180) << wash.name().toStdString();
    EXPECT_GT(wash.lightness(), topic.lightness() + 60) << topic.name().toStdString();
    EXPECT_NE(wash, QColor(Qt::white)) << "the boundary is filled";
}

}  // namespace
