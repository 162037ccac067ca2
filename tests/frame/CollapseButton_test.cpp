// The collapse button end to end: QTest's clicks on the map window's sheet view reach the
// real engine, whose hit test finds the button where the layout drew it, and the default
// motion folds and unfolds the branch.
#include <gtest/gtest.h>

#include <QTest>

#include "app/RVDocument.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/view/IPlvMapView.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "tests/app/support/AppWorld.h"

namespace {

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;
constexpr int kSettleMillis = RVFrameController::kFormattingMillis * 3;

// A new map in its window, Wood with the main topics Alder (holding one subtopic) and
// Birch, laid out and painted.
class CollapseButton : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        RVDocument* document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        view = document->frameController()->activeSheetView();
        ASSERT_NE(view, nullptr);
        view->window()->resize(kWindowWidth, kWindowHeight);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        map = PlvFindViewByWindowID(static_cast<int32_t>(view->windowID()));
        marker = map != nullptr ? PlvAsMarker(map->_GetMarker()) : nullptr;
        ASSERT_NE(marker, nullptr);
        CPlvNeuron* wood = marker->_GetRootNerve()->_GetHeadNeuron();
        alder = AddChild(wood);
        birch = AddChild(wood);
        ASSERT_TRUE(alder && birch && AddChild(alder));
        QTest::qWait(kSettleMillis);
    }

    CPlvNeuron* AddChild(CPlvNeuron* parent)
    {
        if (!marker->_GetRange()->_SelectNeuron(false, parent) ||
            !marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr))
            return nullptr;
        return marker->_GetRange()->_GetNeuron();
    }
    // The button's centre on the canvas: the end of the line the layout draws it on.
    QPoint ButtonOf(CPlvNeuron* topic) const
    {
        const PLVMAPPINGDATANEURON* layout = topic->_GetMappingData(0);
        EXPECT_NE(layout, nullptr);
        if (layout == nullptr)
            return {};
        int64_t x = layout->GetCollapsePt(1).x;
        int64_t y = layout->GetCollapsePt(1).y;
        EXPECT_TRUE(map->_MapToViewPixel(x, y));
        return (QPointF(static_cast<double>(x), static_cast<double>(y)) * view->zoomScale()).toPoint();
    }
    void Click(QPoint at) const
    {
        QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, at);
        QTest::qWait(kSettleMillis);
    }

    AppWorld world;
    RVSheetView* view = nullptr;
    IPlvMapView* map = nullptr;
    IPlvMarker* marker = nullptr;
    CPlvNeuron* alder = nullptr;
    CPlvNeuron* birch = nullptr;
};

TEST_F(CollapseButton, AClickFoldsTheBranchAndASecondUnfoldsIt)
{
    ASSERT_FALSE(alder->_GetCollapse());
    Click(ButtonOf(alder));
    EXPECT_TRUE(alder->_GetCollapse()) << "a click on the button folds Alder";
    EXPECT_EQ(marker->_GetRange()->_GetNeuron(), alder) << "the caret goes to the topic";
    EXPECT_FALSE(birch->_GetCollapse());

    Click(ButtonOf(alder));
    EXPECT_FALSE(alder->_GetCollapse()) << "a second click unfolds it";
}

}  // namespace
