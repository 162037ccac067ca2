// The portal manager against the recording portal: what a paint holds back and what it
// refuses, and which notify services its map lets through.
#include "app/bridge/PortalManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include "app/bridge/MindDataset.h"
#include "app/core/App.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

// Puts a RecordingPortal behind the PortalManager and checks what the manager passes on, holds
// back or refuses. A test sets the portal's painting callback, which openPaintPortalWindowID runs
// inside the paint, so that calls made from it meet the manager while it paints. Held calls go out
// later through the Qt event loop, which is why tests run DeliverQueuedCalls before looking for
// them. The manager is shared by all tests, so the one that swaps its portal map has to put the
// application's map back.
constexpr uint64_t kWindow = 3;

using Kind = RecordingPortal::Kind;

void DeliverQueuedCalls()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TEST(PortalManagerTest, OfCommandsSentDuringAPaintOnlyTheLastRunsOnceAfterIt)
{
    RecordingPortal portal;
    // Both calls answer kAborted, even the second, which does run later. The code therefore means
    // "not run now" and does not tell a held command from a dropped one.
    portal.painting = [](CGraphicsContext*) {
        EXPECT_EQ(PortalManager::openAxonPortal(32814, kWindow, 0, 0), PortalManager::kAborted);
        EXPECT_EQ(PortalManager::openAxonPortal(32815, kWindow, 0, 0), PortalManager::kAborted);
    };
    PortalManager::openPaintPortalWindowID(kWindow, nullptr);
    EXPECT_TRUE(portal.CallsOf(Kind::Command).empty()) << "nothing runs inside the paint";
    DeliverQueuedCalls();
    // The second pass would expose a held command that is queued again after it has run.
    DeliverQueuedCalls();
    const auto commands = portal.CallsOf(Kind::Command);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, 32815u);
    EXPECT_EQ(commands[0].windowID, kWindow);

    portal.painting = nullptr;
    PortalManager::openPaintPortalWindowID(kWindow, nullptr);
    DeliverQueuedCalls();
    EXPECT_EQ(portal.CallsOf(Kind::Command).size(), 1u) << "a paint with nothing held runs nothing";
}

TEST(PortalManagerTest, APaintRefusesOnlyItsTwoEvents)
{
    RecordingPortal portal;
    int32_t point[2] = {5, 6};
    std::vector<int64_t> during;
    portal.painting = [&](CGraphicsContext*) {
        // The first two ids are refused and the third goes through, which gives the order of
        // results expected below.
        for (uint64_t id : {0x100B0, 0x100C1, 0x10100})
            during.push_back(PortalManager::openEventPortal(id, kWindow, point, nullptr));
    };
    PortalManager::openPaintPortalWindowID(kWindow, nullptr);
    EXPECT_EQ(during, (std::vector<int64_t>{PortalManager::kAborted, PortalManager::kAborted, 0}));
    EXPECT_EQ(PortalManager::openEventPortal(0x100B0, kWindow, point, nullptr), 0) << "outside a paint";
    // The two records are the 0x10100 let through inside the paint and the 0x100B0 sent again
    // after it; the refused calls did not reach the portal.
    const auto events = portal.CallsOf(Kind::Event);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, 0x10100u);
    EXPECT_EQ(events[0].x, 5);
    EXPECT_EQ(events[1].id, 0x100B0u);
}

TEST(PortalManagerTest, TheApplicationsMapLetsThroughExactlyItsTwentyTwoServices)
{
    RecordingPortal portal;
    PortalManager& manager = PortalManager::defaultPortalManager();
    manager.setPortalmap(App::portalMap());
    EXPECT_EQ(manager.portals().size(), 22u);
    MindDataset dataset;
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_OPEN_BOOK, dataset), 0);
    EXPECT_EQ(PortalManager::openNotifyPortal(PLVNOTIFY_OPENED_SHEETS, dataset), 0);
    EXPECT_EQ(PortalManager::openNotifyPortal(0x22030, dataset), PortalManager::kUnserved);

    // The 0 in the second field keeps the first row out of the manager's portals, so its id is
    // unserved. The row with a null name ends the table.
    const PORTAL_MAP_ noNotifyBit[] = {{0x12003, 0, "onOpenBook_"}, {0, 0, nullptr}};
    manager.setPortalmap(noNotifyBit);
    EXPECT_TRUE(manager.portals().empty());
    EXPECT_EQ(PortalManager::openNotifyPortal(0x12003, dataset), PortalManager::kUnserved);
    // Later users of the shared manager would otherwise find a map that serves nothing.
    manager.setPortalmap(App::portalMap());
}

TEST(PortalManagerTest, AnApplyDuringAPaintRunsOnceAfterItWithTheSetAsItWasSent)
{
    RecordingPortal portal;
    CKwzParameterSet sent(KwzCreateParameterSet(PLVSET_TOPIC), false);
    // The value 10 marks the state at the time of sending. The held apply must show 10 although
    // the caller's set holds 99 by the time it runs.
    sent.SetInt(1, KWZ_PARAM_INT32, 10);
    portal.painting = [&](CGraphicsContext*) {
        EXPECT_EQ(PortalManager::openAxonPortal(32814, kWindow, 0, 0), PortalManager::kAborted);
        EXPECT_EQ(PortalManager::openAxonOnApply(40549, kWindow, sent), PortalManager::kAborted);
        sent.SetInt(1, KWZ_PARAM_INT32, 99);  // after the send: must not reach the held apply
        // The dialogue's other two steps are not held.
        CKwzParameterSet read;
        EXPECT_EQ(PortalManager::openAxonOnInitialize(40549, kWindow, read), 0);
        EXPECT_EQ(PortalManager::openAxonOnFinalize(40550, kWindow, read), 0);
    };
    PortalManager::openPaintPortalWindowID(kWindow, nullptr);
    EXPECT_TRUE(portal.CallsOf(Kind::ParamApply).empty());
    EXPECT_EQ(portal.CallsOf(Kind::ParamInitialize).size(), 1u);
    EXPECT_EQ(portal.CallsOf(Kind::ParamFinalize).size(), 1u);
    DeliverQueuedCalls();
    DeliverQueuedCalls();
    EXPECT_TRUE(portal.CallsOf(Kind::Command).empty()) << "the apply replaced the held command";
    const auto applies = portal.CallsOf(Kind::ParamApply);
    ASSERT_EQ(applies.size(), 1u);
    EXPECT_EQ(applies[0].id, 40549u);
    EXPECT_EQ(applies[0].windowID, kWindow);
    ASSERT_EQ(portal.appliedSets.size(), 1u);
    // A different interface shows that the held apply works on a copy of its own. The copy keeps
    // the set id and the value 10.
    EXPECT_NE(portal.appliedSets[0].GetInterface(), sent.GetInterface());
    EXPECT_EQ(portal.appliedSets[0].GetSetID(), PLVSET_TOPIC);
    EXPECT_EQ(portal.appliedSets[0].GetInt(1), 10);

    EXPECT_EQ(PortalManager::openAxonOnApply(40549, kWindow, sent), 0) << "outside a paint it runs at once";
    ASSERT_EQ(portal.appliedSets.size(), 2u);
    // Outside a paint no copy is made: the portal gets the caller's own set, which by now holds
    // 99.
    EXPECT_EQ(portal.appliedSets[1].GetInterface(), sent.GetInterface());
}

TEST(PortalManagerTest, AddingAnIconMarkerDuringAPaintIsDroppedWithWhatWasHeld)
{
    RecordingPortal portal;
    CKwzParameterSet marker(KwzCreateParameterSet(1), false);
    portal.painting = [&](CGraphicsContext*) {
        EXPECT_EQ(PortalManager::openAxonPortal(32814, kWindow, 0, 0), PortalManager::kAborted);
        // This apply is not held, and it also discards the command held before it. An ordinary
        // apply such as 40549 would have taken that command's place and run after the paint, so
        // here both lists must stay empty.
        EXPECT_EQ(PortalManager::openAxonOnApply(33126, kWindow, marker), PortalManager::kAborted);
    };
    PortalManager::openPaintPortalWindowID(kWindow, nullptr);
    DeliverQueuedCalls();
    DeliverQueuedCalls();
    EXPECT_TRUE(portal.CallsOf(Kind::Command).empty());
    EXPECT_TRUE(portal.CallsOf(Kind::ParamApply).empty());
}

}  // namespace
