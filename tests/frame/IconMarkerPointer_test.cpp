// An icon marker under the pointer end to end: QTest's clicks on the map window's sheet
// view reach the real engine, whose hit test must answer the marker itself, not the topic
// it sits on, so that the default motion runs the marker's own command.
#include <gtest/gtest.h>

#include <QTest>

#include "app/RVDocument.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvMapView.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/app/support/AppWorld.h"

namespace {

constexpr int kMarkerWindowWidth = 1000;
constexpr int kMarkerWindowHeight = 700;
constexpr int kMarkerSettleMillis = RVFrameController::kFormattingMillis * 3;

// A new map in its window, Wood with the main topics Alder and Birch, Alder carrying the
// first priority sign; laid out and painted.
class IconMarkerPointer : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        RVDocument* document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        view = document->frameController()->activeSheetView();
        ASSERT_NE(view, nullptr);
        view->window()->resize(kMarkerWindowWidth, kMarkerWindowHeight);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        map = PlvFindViewByWindowID(static_cast<int32_t>(view->windowID()));
        marker = map != nullptr ? PlvAsMarker(map->_GetMarker()) : nullptr;
        ASSERT_NE(marker, nullptr);
        CPlvNeuron* wood = marker->_GetRootNerve()->_GetHeadNeuron();
        alder = AddChild(wood);
        birch = AddChild(wood);
        ASSERT_TRUE(alder && birch);
        ASSERT_TRUE(SelectOnly(alder));
        ASSERT_TRUE(Run(PLVAXON_ICON_MARKER_PRIORITY_1));
        QTest::qWait(kMarkerSettleMillis);
    }

    CPlvNeuron* AddChild(CPlvNeuron* parent)
    {
        if (!SelectOnly(parent) || !marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr))
            return nullptr;
        return marker->_GetRange()->_GetNeuron();
    }
    bool SelectOnly(CPlvNeuron* topic) const
    {
        marker->_GetRange()->_CancelSelection();
        return marker->_GetRange()->_SelectNeuron(false, topic);
    }
    bool Run(uint32_t axon) const
    {
        IKwzAxonManager* commands = PlvGetEngineInline()->GetAxonManager();
        const tagAxonCtx context{axon, marker};
        return commands->Execute(&context) > 0;
    }
    static CPlvSomaComponent* IconMarkerOf(CPlvNeuron* topic)
    {
        for (int32_t i = 1; CPlvSomaComponent* item = topic->_GetSomaAt(i); ++i)
            if (item->_GetCtrlID() == PLVCTRLID_ICONMARKER)
                return item;
        return nullptr;
    }
    // The marker's centre on the canvas, where the layout placed it beside the title.
    QPoint CentreOf(CPlvSomaComponent* item) const
    {
        CPlvSoma* soma = item->_GetSoma();
        const PLVMAPPINGDATA* layout = soma->_GetMappingData(0);
        EXPECT_NE(layout, nullptr);
        if (layout == nullptr)
            return {};
        const CKwzPoint at = soma->_GetParentNeuron()->_GetOffset(0);
        return ToCanvas(at.x + layout->GetHorzOffset() + soma->_GetWidth() / 2,
                        at.y + layout->GetVertOffset() + soma->_GetHeight() / 2);
    }
    QPoint CentreOf(CPlvNeuron* topic) const
    {
        CKwzRect box;
        topic->_GetNeuronBoundRect(&box, 0);
        const CKwzPoint at = topic->_GetOffset(0);
        return ToCanvas(at.x + box.left + box.Width() / 2, at.y + box.top + box.Height() / 2);
    }
    QPoint ToCanvas(int64_t x, int64_t y) const
    {
        EXPECT_TRUE(map->_MapToViewPixel(x, y));
        return (QPointF(static_cast<double>(x), static_cast<double>(y)) * view->zoomScale()).toPoint();
    }
    void Click(QPoint at) const
    {
        QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, at);
        QTest::qWait(kMarkerSettleMillis);
    }

    AppWorld world;
    RVSheetView* view = nullptr;
    IPlvMapView* map = nullptr;
    IPlvMarker* marker = nullptr;
    CPlvNeuron* alder = nullptr;
    CPlvNeuron* birch = nullptr;
};

TEST_F(IconMarkerPointer, AClickOnTheMarkerMovesToTheNextPriority)
{
    CPlvSomaComponent* sign = IconMarkerOf(alder);
    ASSERT_NE(sign, nullptr);
    const _GUID first = alder->_GetPrioritySign();
    ASSERT_TRUE(SelectOnly(birch));
    QTest::qWait(kMarkerSettleMillis);
    Click(CentreOf(sign));
    EXPECT_EQ(marker->_GetRange()->_GetNeuron(), alder) << "the caret goes to the marker's topic";
    EXPECT_FALSE(alder->_GetPrioritySign() == first) << "the click moved Alder to the next priority";
}

TEST_F(IconMarkerPointer, DraggingTheMarkerOntoAnotherTopicMovesIt)
{
    CPlvSomaComponent* sign = IconMarkerOf(alder);
    ASSERT_NE(sign, nullptr);
    const _GUID first = alder->_GetPrioritySign();
    ASSERT_TRUE(SelectOnly(birch));
    QTest::qWait(kMarkerSettleMillis);
    const QPoint from = CentreOf(sign);
    const QPoint to = CentreOf(birch);
    QTest::mousePress(view->canvas(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step) {
        QTest::mouseMove(view->canvas(), from + (to - from) * step / 8);
        QTest::qWait(20);
    }
    QTest::mouseRelease(view->canvas(), Qt::LeftButton, {}, to);
    QTest::qWait(kMarkerSettleMillis);
    EXPECT_EQ(IconMarkerOf(alder), nullptr) << "the marker left Alder";
    ASSERT_NE(IconMarkerOf(birch), nullptr) << "and went to Birch";
    EXPECT_TRUE(birch->_GetPrioritySign() == first);
}

}  // namespace
