// Keys typed on a map window while a command waits for its clicks (a relationship's two
// topics, a floating topic's place, the format painter's target), over the real engine:
// they edit nothing, neither the selected topic's title nor the map, and the command still
// waits; Escape gives it up, keeping the selection, and a click afterwards does nothing of
// the command's.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <string>
#include <vector>

#include "engine/shell/host/PlvFastCall.h"
#include "frame/command/RVAxonTable.h"
#include "frame/sheet/RVTopicTextView.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

struct AwaitedCommand {
    const char* name;
    uint64_t axonID;
    // Clicks on Birch before the keys: the relationship's first click takes its begin.
    bool firstClickOnBirch;
};

class KeysWhileClicksAwaited : public MapWindowTest, public testing::WithParamInterface<AwaitedCommand> {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Name(alder, L"Alder"));
        ASSERT_TRUE(Name(birch, L"Birch"));
        ASSERT_TRUE(SelectOnly(alder));
        LaidOut();
    }
    bool Name(CPlvNeuron* topic, const wchar_t* title) const
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
        set.SetString(RVTopicTextView::kTextItem, title);
        return SelectOnly(topic) &&
               !PlvFailed(PortalManager::openAxonOnApply(PLVAXON_TOPIC_REPLACE_TEXT, view->windowID(), set)) &&
               AppWorld::TopicTitle(topic) == title;
    }
    uint32_t PointerMode() const
    {
        uint32_t kind = 0;
        return PlvFailed(PortalManager::onFastCall(PLVFAST_POINTER_MODE, view->windowID(), 0, &kind)) ? 0 : kind;
    }
    // The pointer moved over the point and clicked there, as the window system tells it.
    void ClickOn(QPoint at) const
    {
        QMouseEvent move(QEvent::MouseMove, at, view->canvas()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->canvas(), &move);
        Click(at);
    }
    // Every topic's title and kind, in the map's order.
    std::vector<std::wstring> Topics() const
    {
        std::vector<std::wstring> topics;
        CPlvRootNerve* root = marker->_GetRootNerve();
        for (CPlvNeuron* each = root->_GetHeadNeuron(); each != nullptr; each = root->_GetNextNeuron(each, 0, true))
            topics.push_back(std::to_wstring(each->_GetKindNeuron()) + L":" + AppWorld::TopicTitle(each));
        return topics;
    }
    uint32_t SomaCount(uint32_t kind) const
    {
        return static_cast<uint32_t>(alder->_GetSomaCount(kind) + birch->_GetSomaCount(kind));
    }
};

TEST_P(KeysWhileClicksAwaited, KeysEditNothingAndEscapeGivesTheCommandUp)
{
    const AwaitedCommand& command = GetParam();
    const std::vector<std::wstring> before = Topics();
    ASSERT_FALSE(PlvFailed(view->frameController()->axonTable().openAxon(command.axonID)));
    ASSERT_NE(PointerMode(), 0u) << "the command waits for a click";
    if (command.firstClickOnBirch)
        ClickOn(TopicCentre(birch));
    ASSERT_NE(PointerMode(), 0u) << "the command still waits";

    QTest::keyClicks(view->canvas(), QStringLiteral("crew"));
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Insert, Qt::Key_Down})
        QTest::keyClick(view->canvas(), key);
    DrawingStops();
    EXPECT_FALSE(view->isShowTextInputBox()) << "no title editor opened";
    EXPECT_EQ(Topics(), before) << "no title changed, no topic added, moved or deleted";
    EXPECT_NE(PointerMode(), 0u) << "the keys did not end the command";

    QTest::keyClick(view->canvas(), Qt::Key_Escape);
    EXPECT_EQ(PointerMode(), 0u) << "Escape gave the command up";
    EXPECT_EQ(marker->_GetRange()->_GetNeuron(), alder) << "the selection stays";
    // A click on another topic and one on the empty map now only select.
    ClickOn(TopicCentre(alder));
    ClickOn(TopicCentre(birch) + QPoint(0, 120));
    EXPECT_EQ(Topics(), before);
    EXPECT_EQ(SomaCount(PLVCTRLID_RELATIONSHIP), 0u);
    EXPECT_EQ(AppWorld::TopicTitle(alder), L"Alder");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, KeysWhileClicksAwaited,
    testing::Values(AwaitedCommand{"RelationshipBeforeItsFirstClick", PLVAXON_INSERT_RELATIONSHIP, false},
                    AwaitedCommand{"RelationshipAfterItsFirstClick", PLVAXON_INSERT_RELATIONSHIP, true},
                    AwaitedCommand{"FloatingTopicsPlace", PLVAXON_INSERT_FLOATING_TOPIC, false},
                    AwaitedCommand{"FormatPaintersTarget", PLVAXON_EDIT_FORMAT_COPY, false}),
    [](const testing::TestParamInfo<AwaitedCommand>& command) { return command.param.name; });

}  // namespace
