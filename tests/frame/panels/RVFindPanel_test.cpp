// The find panel over the real engine: each action copies the shared find state into the
// current map window's find parameters and runs the command of its tag there; its height
// follows the options button and keeps the top edge.
#include "frame/panels/RVFindPanel.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string_view>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/model/geometry/CPlvDiagrams.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/view/IPlvView.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/window/RVFrameActions.h"
#include "tests/frame/support/ActivateWindow.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/frame/support/TitleTopic.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

constexpr uint64_t kFindSet = 0x8025;

class RVFindPanelTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        ASSERT_TRUE(ActivateWindow(view->window()));
        ASSERT_TRUE(TitleTopic(marker, view->windowID(), alder, QStringLiteral("Alder")));
        ASSERT_TRUE(TitleTopic(marker, view->windowID(), birch, QStringLiteral("Birch")));
        Config::getConfig()->findInfo().insert(QStringLiteral("ID_AXON_EDIT_FIND_TOPIC"), 1);
    }

    static void Find(const std::wstring& text) { State("ID_AXON_EDIT_FIND_STRING", QString::fromStdWString(text)); }
    static void State(const char* key, const QVariant& value)
    {
        Config::getConfig()->findInfo().insert(QString::fromLatin1(key), value);
    }
    // The topic holding the caret after a find.
    CPlvNeuron* Found() const { return marker->_GetRange()->_GetNeuron(); }

    RVFindPanel panel;
};

TEST_F(RVFindPanelTest, TheFindStateReachesTheWindowInTableOrder)
{
    State("ID_AXON_EDIT_FIND_STRING", QStringLiteral("needle"));
    State("ID_AXON_EDIT_FIND_MACTHCASE", 1);
    State("ID_AXON_EDIT_FIND_WHILDCARD", 1);
    State("ID_AXON_EDIT_FIND_DIRECTION", 3);
    EXPECT_TRUE(panel.onAction(7)) << "a tag without a command only copies";
    RVAxonTable& table = world.controller->windowControllerFromID(view->windowID())->axonTable();
    const QVariantMap& state = Config::getConfig()->findInfo();
    for (const RVFindPanel::FindKey& key : RVFindPanel::findKeys()) {
        SCOPED_TRACE(key.key);
        RVAxonTableItem* row = table.item(QString::fromLatin1(key.key));
        ASSERT_NE(row, nullptr);
        if (key.isText) {
            EXPECT_EQ(row->text(), state.value(QString::fromLatin1(key.key)).toString());
        } else {
            EXPECT_EQ(row->intValue(), state.value(QString::fromLatin1(key.key)).toLongLong());
        }
    }

    EXPECT_FALSE(panel.onAction(RVFindPanel::kTagFindNext)) << "nothing is found";
    CKwzParameterSet kept;
    ASSERT_TRUE(PlvSucceeded(PortalManager::openAxonOnInitialize(kFindSet, view->windowID(), kept)));
    EXPECT_EQ(std::wstring(kept.GetString(0x4001)), L"needle") << "the engine keeps the last search";
    EXPECT_EQ(kept.GetUInt(0x4004), 1u);
    EXPECT_EQ(kept.GetUInt(0x4005), 1u);
    EXPECT_EQ(kept.GetUInt(0x4003), 3u);
    PortalManager::openAxonOnFinalize(kFindSet, view->windowID(), kept);
}

TEST_F(RVFindPanelTest, TagsFindReplaceAndReplaceAll)
{
    SelectOnly(alder);
    Find(L"Birch");
    EXPECT_TRUE(panel.onAction(RVFindPanel::kTagFindPrevious)) << "tag 3 runs no command";
    EXPECT_EQ(Found(), alder);
    ASSERT_TRUE(panel.onAction(RVFindPanel::kTagFindNext));
    EXPECT_EQ(Found(), birch);

    State("ID_AXON_EDIT_REPLACE_STRING", QStringLiteral("Cedar"));
    State("ID_AXON_EDIT_FIND_IGNORE_MESSAGE", 1);
    panel.onAction(RVFindPanel::kTagReplaceAll);
    EXPECT_EQ(AppWorld::TopicTitle(birch), L"Cedar");
    EXPECT_EQ(AppWorld::TopicTitle(alder), L"Alder");

    Find(L"Alder");
    State("ID_AXON_EDIT_REPLACE_STRING", QStringLiteral("Aspen"));
    ASSERT_TRUE(panel.onAction(RVFindPanel::kTagFindNext));
    panel.onAction(RVFindPanel::kTagReplace);
    EXPECT_EQ(AppWorld::TopicTitle(alder), L"Aspen") << "the current match is replaced";
}

TEST_F(RVFindPanelTest, AFoundMatchShowsItsTopicSelectedAndIsReplaced)
{
    auto* range = dynamic_cast<CPlvRange*>(marker->_GetRange());
    ASSERT_NE(range, nullptr);
    // A margin about the topic's box and its edge as drawn: the marks lie there, the
    // text's highlight and blinking caret inside.
    const auto picture = [&](CPlvNeuron* topic) {
        CKwzRect box;
        topic->_GetNeuronBoundRect(&box, 0);
        const CKwzPoint at = topic->_GetOffset(0);
        const QRect drawn(ToCanvas(at.x + box.left, at.y + box.top), ToCanvas(at.x + box.right, at.y + box.bottom));
        constexpr int kMargin = 12;
        constexpr int kEdge = 4;
        QImage shown = view->canvas()->grab(drawn.adjusted(-kMargin, -kMargin, kMargin, kMargin)).toImage();
        QPainter(&shown).fillRect(QRect(QPoint(kMargin, kMargin), drawn.size()).adjusted(kEdge, kEdge, -kEdge, -kEdge),
                                  Qt::black);
        return shown;
    };
    // The marks the view's canvas keeps for the topic, which it draws.
    const auto marked = [&](CPlvNeuron* topic) {
        return topic->_GetDiagrams()->_IsSelected(marker->_GetView()->GetCanvas(), 0);
    };
    // The pixels of the marks' blue, which neither the topic's colours nor the sheet's
    // white come near.
    const auto markPixels = [](const QImage& shown) {
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                count += c.blue() > 200 && c.red() < 150 ? 1 : 0;
            }
        return count;
    };
    // Whether Birch comes to show so many of them: the view draws after its formatting
    // timer, which a loaded machine delays.
    const auto birchSoon = [&](const std::function<bool(int)>& wanted) {
        return QTest::qWaitFor([&] { return wanted(markPixels(picture(birch))); }, 10000);
    };
    SelectOnly(birch);
    ASSERT_TRUE(birchSoon([](int count) { return count > 0; })) << "a selected topic's marks show about its box";
    const int selected = markPixels(picture(birch));
    SelectOnly(alder);
    EXPECT_TRUE(birchSoon([](int count) { return count == 0; }));

    Find(L"irc");
    ASSERT_TRUE(panel.onAction(RVFindPanel::kTagFindNext));
    EXPECT_EQ(Found(), birch);
    EXPECT_TRUE(marked(birch));
    // The match's highlight reaches into the edge a little.
    EXPECT_TRUE(birchSoon([&](int count) { return count > selected * 3 / 4; })) << "the found topic shows selected";

    Find(L"lde");
    ASSERT_TRUE(panel.onAction(RVFindPanel::kTagFindNext));
    ASSERT_EQ(Found(), alder);
    EXPECT_TRUE(marked(alder));
    EXPECT_FALSE(marked(birch)) << "the marks go on with the match";
    range->_CancelSelection(true);
    EXPECT_FALSE(marked(alder)) << "and go with it";

    SelectOnly(alder);
    Find(L"irc");
    ASSERT_TRUE(panel.onAction(RVFindPanel::kTagFindNext));
    ASSERT_EQ(Found(), birch);
    State("ID_AXON_EDIT_REPLACE_STRING", QStringLiteral("ee"));
    State("ID_AXON_EDIT_FIND_IGNORE_MESSAGE", 1);
    panel.onAction(RVFindPanel::kTagReplace);
    EXPECT_EQ(AppWorld::TopicTitle(birch), L"Beeh") << "the shown match is the one replaced";
}

// The window shows a found topic where it is: a find leaves the map where it is when the
// match is in view, and scrolls a match out of view into it (a topic's text had counted
// from its own corner, so the find scrolled to the page's corner and the map away).
TEST_F(RVFindPanelTest, AFoundTopicIsShownWhereTheMapPlacesIt)
{
    const QRect shown = view->viewport()->rect();
    // The view scrolls over rounds of its timers, which a loaded machine runs late: the
    // match is waited for in view before the origin is taken to keep still.
    const auto findBirch = [&] {
        SelectOnly(alder);
        Find(L"Birch");
        if (!panel.onAction(RVFindPanel::kTagFindNext) || Found() != birch)
            return false;
        PlvWaitUntil([&] { return shown.contains(TopicCentre(birch)); }, kPatienceMillis);
        return KeepsStill([&] { return view->visibleOrigin(); });
    };
    ASSERT_TRUE(KeepsStill([&] { return view->canvas()->drawnArea(); }));
    ASSERT_TRUE(shown.contains(TopicCentre(birch)));
    const QPointF origin = view->visibleOrigin();
    ASSERT_TRUE(findBirch());
    EXPECT_EQ(view->visibleOrigin(), origin) << "Birch was in view already";
    EXPECT_TRUE(shown.contains(TopicCentre(birch)));

    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    ASSERT_TRUE(KeepsStill([&] { return view->visibleOrigin(); }));
    ASSERT_FALSE(shown.contains(TopicCentre(birch))) << "the page is larger than the window";
    ASSERT_TRUE(findBirch());
    EXPECT_TRUE(shown.contains(TopicCentre(birch)));
}

// Return in either field finds the next match, as the panel's default button shows.
TEST_F(RVFindPanelTest, ReturnInAFieldFindsTheNextMatch)
{
    for (const char* key : {"ID_AXON_EDIT_FIND_STRING", "ID_AXON_EDIT_REPLACE_STRING"}) {
        SCOPED_TRACE(key);
        SelectOnly(alder);
        auto* field = panel.findChild<QLineEdit*>(QString::fromLatin1(key));
        ASSERT_NE(field, nullptr);
        if (std::string_view(key) == "ID_AXON_EDIT_FIND_STRING") {
            field->clear();
            QTest::keyClicks(field, QStringLiteral("Birch"));
        }
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(Found(), birch);
    }
}

TEST_F(RVFindPanelTest, AFindFromTheMenuRunsWithoutShowingThePanel)
{
    Find(L"Birch");
    SelectOnly(alder);
    panel.orderFront(RVFindPanel::kTagFindNext);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(Found(), birch);
    panel.orderFront(0);
    EXPECT_TRUE(panel.isVisible());
}

TEST_F(RVFindPanelTest, FindNextInTheMenuSearchesAgainWithThePanelClosed)
{
    RVFrameController* frame = view->frameController();
    RVMenuItem* next = nullptr;
    for (RVMenuItem* item : frame->window()->menuBar()->findChildren<RVMenuItem*>())
        next = item->axonKey() == QLatin1String("ID_AXON_EDIT_FIND_NEXT") ? item : next;
    ASSERT_NE(next, nullptr);
    RVFindPanel::sharedFindPanel()->hide();
    Find(L"");
    EXPECT_FALSE(frame->frameActions().validateUserInterfaceItem(next)) << "nothing to search for";

    // Both titles hold an r: each Find Next steps on to the next one.
    Find(L"r");
    SelectOnly(alder);
    ASSERT_TRUE(frame->frameActions().validateUserInterfaceItem(next));
    next->trigger();
    EXPECT_EQ(Found(), alder);
    next->trigger();
    EXPECT_EQ(Found(), birch);
    EXPECT_FALSE(RVFindPanel::sharedFindPanel()->isVisible());
}

TEST_F(RVFindPanelTest, AFindFollowsTheCurrentDocument)
{
    Find(L"Birch");
    ASSERT_TRUE(panel.onAction(RVFindPanel::kTagFindNext));
    RVDocument* other = world.controller->newDocument();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(ActivateWindow(other->frameController()->window()));
    ASSERT_EQ(world.controller->currentDocument(), other);
    Find(L"nothing of the kind");
    panel.onAction(RVFindPanel::kTagFindNext);
    CKwzParameterSet kept;
    const uint64_t otherID = other->frameController()->activeSheetView()->windowID();
    ASSERT_TRUE(PlvSucceeded(PortalManager::openAxonOnInitialize(kFindSet, otherID, kept)));
    EXPECT_EQ(std::wstring(kept.GetString(0x4001)), L"nothing of the kind");
    PortalManager::openAxonOnFinalize(kFindSet, otherID, kept);
}

// Under a window manager the panel is the active window while it is used: its find goes
// to the map window worked in last, not to the map opened last. Offscreen a tool window
// never becomes active, so a plain window stands in for it here.
TEST_F(RVFindPanelTest, AFindGoesToTheMapWindowWorkedInLastWhileAPanelIsActive)
{
    RVDocument* other = world.controller->newDocument();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(ActivateWindow(other->frameController()->window()));
    ASSERT_TRUE(ActivateWindow(view->window()));
    QWidget activePanel;
    ASSERT_TRUE(ActivateWindow(&activePanel));
    ASSERT_FALSE(view->window()->isActiveWindow());

    SelectOnly(alder);
    Find(L"Birch");
    ASSERT_TRUE(panel.onAction(RVFindPanel::kTagFindNext));
    EXPECT_EQ(Found(), birch);
    EXPECT_EQ(world.controller->currentDocument(), view->frameController()->documentX());
}

TEST(RVFindPanelHeightTest, TheOptionsSetTheHeightAndTheTopEdgeStays)
{
    RVFindPanel panel;
    panel.move(100, 200);
    panel.orderFront(0);
    EXPECT_EQ(panel.geometry().height(), RVFindPanel::kHeightWithoutOptions);
    const int top = panel.geometry().top();
    for (const int height : {RVFindPanel::kHeightWithOptions, RVFindPanel::kHeightWithoutOptions}) {
        SCOPED_TRACE(height);
        panel.optionButton()->click();
        // The animation takes kAnimationMillis; a loaded, sanitized run can take longer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel.geometry().height() == height; }, 5000));
        EXPECT_EQ(panel.geometry().top(), top);
    }
}

}  // namespace
