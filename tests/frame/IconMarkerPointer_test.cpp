// An icon marker under the pointer end to end: QTest's clicks and drags on the map
// window's sheet view reach the real engine, whose hit test answers the marker itself, not
// the topic it sits on, so that the default motion runs the marker's own command and the
// item dragger moves it.
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

// Alder carries the first priority sign, the caret is on Birch; all laid out and painted.
class IconMarkerPointer : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(SelectOnly(alder));
        ASSERT_TRUE(Run(PLVAXON_ICON_MARKER_PRIORITY_1));
        sign = IconMarkerOf(alder);
        ASSERT_NE(sign, nullptr);
        first = alder->_GetPrioritySign();
        ASSERT_TRUE(SelectOnly(birch));
        // The points are read from the layout: a loaded machine runs the formatting late,
        // and a point taken before it would miss the marker.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(); }, kPatienceMillis)) << "the map was laid out and shown";
    }

    // Nothing waits to be laid out or drawn, the marker was drawn where its layout placed
    // it, and the window has taken the scroll the engine asked for with that layout (a new
    // map is scrolled to its centre on a later turn of the event loop).
    bool Settled() const
    {
        const PLVMAPPINGDATA* layout = sign->_GetSoma()->_GetMappingData(0);
        return !marker->_GetRootNerve()->_UpdateRequired() && layout != nullptr && layout->IsFlag(PLVMAPPING_SKETCH) &&
               view->visibleOrigin() == view->mapScrollPoint();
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

    static constexpr int kPatienceMillis = 5000;

    CPlvSomaComponent* sign = nullptr;
    _GUID first{};
};

TEST_F(IconMarkerPointer, AClickOnTheMarkerMovesToTheNextPriority)
{
    Click(CentreOf(sign));
    // A loaded machine may take longer than the settling time to run the click through.
    (void)QTest::qWaitFor([&] { return !(alder->_GetPrioritySign() == first); }, kPatienceMillis);
    EXPECT_EQ(marker->_GetRange()->_GetNeuron(), alder) << "the caret goes to the marker's topic";
    EXPECT_FALSE(alder->_GetPrioritySign() == first) << "the click moved Alder to the next priority";
}

TEST_F(IconMarkerPointer, DraggingTheMarkerOntoAnotherTopicMovesIt)
{
    const QPoint from = CentreOf(sign);
    const QPoint to = TopicCentre(birch);
    QTest::mousePress(view->canvas(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step) {
        QTest::mouseMove(view->canvas(), from + (to - from) * step / 8);
        QTest::qWait(20);
    }
    QTest::mouseRelease(view->canvas(), Qt::LeftButton, {}, to);
    (void)QTest::qWaitFor([&] { return IconMarkerOf(birch) != nullptr; }, kPatienceMillis);
    EXPECT_EQ(IconMarkerOf(alder), nullptr) << "the marker left Alder";
    ASSERT_NE(IconMarkerOf(birch), nullptr) << "and went to Birch";
    EXPECT_TRUE(birch->_GetPrioritySign() == first);
}

}  // namespace
