// The property side panel of a real map window: sliding in and out beside the map area,
// folding its areas, the title bar following the visible section's toolbar row, the
// covers of map editing, and the refresh of the visible section from the engine's modes.
#include "frame/properties/panel/RVPropertyViewController.h"

#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/bridge/PlvResult.h"
#include "app/document/RVDocument.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvMapView.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/properties/panel/RVElementProperty.h"
#include "frame/properties/panel/RVPropertyScrollView.h"
#include "frame/properties/panel/RVPropertyTabViewItem.h"
#include "frame/properties/panel/RVStyleProperty.h"
#include "frame/views/RVClearView.h"
#include "frame/views/RVGradientView.h"
#include "frame/window/RVFrameActions.h"
#include "frame/window/RVToolbar.h"
#include "params/axon/PlvAxonIDs.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// The literal does not fit a signed 32-bit int, so it is unsigned and keeps its positive value
// when widened to 64 bits; a sign test sees it as negative only after narrowing to 32 bits.
constexpr int64_t kNoView = 0x8000400D;

// Stands in for a real section of the style area. It counts its refreshes and names just enough
// for the engine traffic of one refresh to be predictable: one command whose state is asked for,
// and no parameter sets unless a test puts some in.
class CountingSection final : public RVPropertyItem {
public:
    void updateUI() override { ++updates; }
    // A single command, so the shown section's refresh adds one fast call to the one for the
    // modes; the counts of 1 and 2 in TheEnginesModesChooseTheSection rest on it.
    QStringList updateUIAxonIDs() const override { return {QStringLiteral("ID_AXON_EDIT_SELECT_ALL")}; }
    QStringList paramsetList() const override { return sets; }
    int updates = 0;
    // Empty at first, so a refresh reads no parameter set.
    // TheShownSectionReadsItsParameterSetsUnlessTheMapIsEdited fills it to make such a read
    // visible.
    QStringList sets;
};

class RVPropertyViewControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        // Written before the document is made, so that the panel starts open whatever visibility
        // the settings held; the first geometry checks count on an open panel.
        Config::getConfig()->setValue(1, QString::fromLatin1(RVPropertyViewController::kVisibleKey));
        document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        frame = document->frameController();
        frame->showWindow();
        // Active before the recording starts: the activation's refresh, late on a slow
        // machine, would otherwise count among the panel's queries.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame->window()));
        QCoreApplication::processEvents();
        panel = frame->propertyViewController();
        ASSERT_NE(panel, nullptr);
        // The window's first refresh has run; the recording portal answers from here on.
        PlvWaitQueuedCalls();
        portal = std::make_unique<RecordingPortal>();
    }

    // Waits up to three seconds for a running slide or fold, since sizes checked midway would be
    // in-between values. A timeout fails the test but returns from this helper alone, so the
    // checks after the call still run.
    void Settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !panel->isAnimating(); }, 3000));
        // One more pass delivers what the end of the animation left in the event queue before
        // sizes are read.
        QCoreApplication::processEvents();
    }

    // Scripts the engine's answer to the modes query; records of other queries are left as they
    // came. The two numbers are captured by value because the function runs long after this call
    // has returned. A later call replaces the earlier answer.
    void AnswerModes(uint32_t edit, uint32_t selection)
    {
        portal->filling = [edit, selection](uint64_t id, uint64_t, void* record) {
            if (id == PLVFAST_MODES)
                *static_cast<PLVMODES*>(record) = PLVMODES{edit, selection};
        };
    }

    // Declared first and so destroyed last: the portal goes before the world does. The three
    // pointers below it are borrowed and not deleted here.
    AppWorld world;
    RVDocument* document = nullptr;
    RVFrameController* frame = nullptr;
    RVPropertyViewController* panel = nullptr;
    // Null until the end of SetUp, so the window comes up on the real engine. A test that wants
    // the real engine back resets it.
    std::unique_ptr<RecordingPortal> portal;
};

// Goes through the window's action rather than the panel, so the whole path from command to stored
// setting is covered. The panel is 250 wide: in a host of 1000 the map area takes 0 to 750 and the
// panel starts at x = 750; hidden, the map takes 1000 and the panel waits at x = 1000.
TEST_F(RVPropertyViewControllerTest, TheWindowsToggleSlidesThePanelAndRemembersIt)
{
    QWidget* host = panel->view()->parentWidget();
    const int width = host->width();
    EXPECT_EQ(panel->siblingWindow()->width(), width - 250);
    EXPECT_EQ(panel->view()->geometry(), QRect(width - 250, 0, 250, host->height()));

    frame->frameActions().togglePropertyContainer();
    Settle();
    EXPECT_FALSE(panel->isPropertyVisible());
    EXPECT_EQ(panel->siblingWindow()->width(), width) << "the map area takes the whole width";
    EXPECT_EQ(panel->view()->x(), width) << "the panel lies just past the right edge";
    // The setting is kept as a number, 0 or 1, under the same key that SetUp writes.
    EXPECT_EQ(Config::getConfig()->getValue(QString::fromLatin1(RVPropertyViewController::kVisibleKey)).toInt(), 0);

    frame->frameActions().togglePropertyContainer();
    Settle();
    EXPECT_EQ(panel->siblingWindow()->width(), width - 250);
    EXPECT_EQ(panel->view()->x(), width - 250);
    EXPECT_EQ(Config::getConfig()->getValue(QString::fromLatin1(RVPropertyViewController::kVisibleKey)).toInt(), 1);
}

// Folds and unfolds each area once and compares the final sizes exactly, so an animation that
// stops a pixel short or past its end fails.
TEST_F(RVPropertyViewControllerTest, FoldingTheAreasEndsExactlyOnTheirBounds)
{
    Settle();
    // Measures the container around the title and the sections, not the title itself: 400 when
    // open, and 21 when folded, which is also the title bar's height without a toolbar row. Read
    // anew at each call, since the height changes between the checks.
    const auto styleHeight = [this] { return panel->styleTitleView()->parentWidget()->height(); };
    EXPECT_EQ(styleHeight(), 400);
    panel->styleCloser()->click();
    Settle();
    EXPECT_EQ(styleHeight(), 21);
    EXPECT_FALSE(panel->styleCloser()->isChecked());
    panel->styleCloser()->click();
    Settle();
    EXPECT_EQ(styleHeight(), 400);
    EXPECT_TRUE(panel->styleCloser()->isChecked());

    panel->elementCloser()->click();
    Settle();
    EXPECT_EQ(panel->elementTabView()->height(), 0);
    panel->elementCloser()->click();
    Settle();
    // QRect::bottom() is y + height - 1, so an area that fills its container ends at the
    // container's height less one: in a container of 300 the last row is 299.
    EXPECT_EQ(panel->elementTabView()->geometry().bottom(), panel->elementTitleView()->parentWidget()->height() - 1);
}

// The title bar is 21 high alone and 57 with the section's toolbar row, so the row takes 36. The
// sections must start right below it, at y = 57, or they would overlap the row or leave a gap.
TEST_F(RVPropertyViewControllerTest, TheStyleTitleFollowsTheVisibleSectionsRow)
{
    RVStyleProperty* style = panel->styleProperty();
    // Starts from the section without a row, so that the change to the topic section has to grow
    // the bar.
    style->selectPropertyFromIdentity(QString::fromLatin1(RVStyleProperty::kEmptyProperty));
    Settle();
    EXPECT_EQ(panel->styleTitleView()->height(), 21) << "a section without a row shrinks the title bar";
    style->selectPropertyFromIdentity(QString::fromLatin1(RVStyleProperty::kTopicStyle));
    Settle();
    EXPECT_EQ(panel->styleTitleView()->height(), 57);
    EXPECT_EQ(panel->styleTabView()->y(), 57);
    EXPECT_TRUE(panel->styleToolbar()->isVisible());
}

TEST_F(RVPropertyViewControllerTest, MapEditingCoversBothAreasAndStopsTheirControls)
{
    // Posted without a sender, the state travelling in EDITMODE. The checks follow each post with
    // no wait between, so the covers and controls must change within the post itself.
    const auto post = [](bool editing) {
        CNotificationCenter::Default().Post(QStringLiteral("kRVMapEditModeChange"), nullptr,
                                            QVariantMap{{QStringLiteral("EDITMODE"), editing}});
    };
    post(true);
    EXPECT_TRUE(panel->mapEditView()->isVisible());
    EXPECT_TRUE(panel->mapEditView2()->isVisible());
    EXPECT_EQ(panel->mapEditView()->geometry(), panel->styleTabView()->geometry());
    EXPECT_FALSE(panel->styleTabView()->isEnabled()) << "no keyboard focus under a cover";
    // Taken while the cover is up and kept for the check after it is gone, so both looks at the
    // scroller concern the same section.
    RVPropertyTabViewItem* shown = panel->styleProperty()->selectedTabViewItem();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->view()->hasVerticalScroller()) << "the wheel no longer scrolls";
    post(false);
    EXPECT_FALSE(panel->mapEditView()->isVisible());
    EXPECT_TRUE(panel->elementTabView()->isEnabled());
    EXPECT_TRUE(shown->view()->hasVerticalScroller());
}

// A style area of counting sections over the window's controller, answered by the
// recording portal.
class StyleRefreshTest : public RVPropertyViewControllerTest {
protected:
    // The base comes first, since the style area built here needs its frame, and the portal must
    // be recording by then.
    void SetUp() override
    {
        RVPropertyViewControllerTest::SetUp();
        // A hidden toolbar validates nothing, so the engine queries counted are the panel's.
        frame->toolbarX()->hide();
        tabs = std::make_unique<QStackedWidget>();
        for (CountingSection*& section : sections)
            section = new CountingSection;
        // The order of the sections matters: the third, sections[2], is the one shown for a
        // relationship, and AFailedModeQueryRefreshesTheCurrentSectionAndPostsNothing reads its
        // counter. The fixture keeps plain pointers to read the counters and does not delete the
        // sections.
        style = std::make_unique<RVStyleProperty>(
            tabs.get(), frame, nullptr, RVStyleProperty::Sections{sections[0], sections[1], sections[2], sections[3]});
        // Keeps each posted state in order, so a test can tell one notification from none or from
        // two, and not just the last state.
        observer = CNotificationCenter::Default().AddObserver(
            nullptr, QStringLiteral("kRVMapEditModeChange"), nullptr, [this](const PlvNotification& notification) {
                editModes.push_back(notification.userInfo.value(QStringLiteral("EDITMODE")).toBool());
            });
    }
    // The callback holds this fixture's address, so it must be gone before the fixture is; a later
    // post would otherwise write into a destroyed vector.
    void TearDown() override { CNotificationCenter::Default().RemoveObserver(observer); }

    // The identity is what the kTopicStyle, kBoundaryStyle and kRelationStyle constants are
    // compared with.
    QString Shown() const { return style->selectedProperty()->identity(); }
    // Takes the notification route, with the frame as sender, where the other tests call
    // onUpdateUI_ directly. ARefreshDuringADragIsDroppedNotPostponed needs this route.
    void Refresh() { CNotificationCenter::Default().Post(QStringLiteral("kRVOnUpdateUI_Internal"), frame); }
    // Counts the modes queries recorded since the portal was made or its calls were last cleared.
    // The window's own style area uses the same portal, so its queries count as well.
    size_t ModeQueries() const
    {
        size_t queries = 0;
        for (const RecordingPortal::Call& call : portal->CallsOf(RecordingPortal::Kind::FastCall))
            queries += call.id == PLVFAST_MODES ? 1 : 0;
        return queries;
    }

    // Declared before the style area, which is given a bare pointer to it, so that it is destroyed
    // after it.
    std::unique_ptr<QStackedWidget> tabs;
    CountingSection* sections[4] = {};
    std::unique_ptr<RVStyleProperty> style;
    CNotificationCenter::ObserverId observer = 0;
    std::vector<bool> editModes;
};

// Each case scripts a pair of modes and runs one refresh. The selection decides even while text is
// edited: edit mode 2 shows the boundary section for 0x17 but the topic section for 1. With both
// modes at 0 the map itself is edited: the topic section is chosen, yet not refreshed.
TEST_F(StyleRefreshTest, TheEnginesModesChooseTheSection)
{
    struct Case {
        const char* name;
        uint32_t edit;
        uint32_t selection;
        const char* shown;
        bool mapEdit;
    };
    const Case cases[] = {
        {"a boundary while text is edited", 2, 0x17, RVStyleProperty::kBoundaryStyle, false},
        {"a relationship", 1, 9, RVStyleProperty::kRelationStyle, false},
        {"topics", 1, 6, RVStyleProperty::kTopicStyle, false},
        {"text editing", 2, 1, RVStyleProperty::kTopicStyle, false},
        {"nothing selected", 0, 0, RVStyleProperty::kTopicStyle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerModes(c.edit, c.selection);
        editModes.clear();
        portal->calls.clear();
        std::vector<int> updates;
        // The counters run on from case to case, so each case compares against its own starting
        // values.
        for (const CountingSection* section : sections)
            updates.push_back(section->updates);
        style->onUpdateUI_();
        EXPECT_EQ(Shown(), QString::fromLatin1(c.shown));
        // One notification for each refresh, even when the state has not changed: the first four
        // cases each post false in a row.
        EXPECT_EQ(editModes, std::vector<bool>{c.mapEdit});
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(sections[i]->updates - updates[i], !c.mapEdit && sections[i] == style->selectedProperty() ? 1 : 0)
                << "only the shown section is refreshed, and not while the map is edited";
        // Map editing stops after the modes query, which leaves one call. Otherwise the shown
        // section's single command adds the second.
        EXPECT_EQ(portal->CallsOf(RecordingPortal::Kind::FastCall).size(), c.mapEdit ? 1u : 2u)
            << "the modes, then the section's command state";
    }
}

// All four sections name a set, so the one read shows that the hidden three are left alone. With
// modes 0 and 0, which mean map editing, the shown section's set is not read either.
TEST_F(StyleRefreshTest, TheShownSectionReadsItsParameterSetsUnlessTheMapIsEdited)
{
    for (CountingSection* section : sections)
        section->sets = {QStringLiteral("ID_AXON_PICTURE_UPDATE")};
    AnswerModes(1, 6);
    portal->calls.clear();
    style->onUpdateUI_();
    EXPECT_EQ(portal->CallsOf(RecordingPortal::Kind::ParamInitialize).size(), 1u);
    AnswerModes(0, 0);
    portal->calls.clear();
    style->onUpdateUI_();
    EXPECT_TRUE(portal->CallsOf(RecordingPortal::Kind::ParamInitialize).empty());
}

// A first, answered refresh brings up the relationship section, which is not the one chosen for
// modes of 0. Its staying up after the failure shows that the failed query was not taken for empty
// modes, and the post is left out because the state is unknown.
TEST_F(StyleRefreshTest, AFailedModeQueryRefreshesTheCurrentSectionAndPostsNothing)
{
    AnswerModes(1, 9);
    style->onUpdateUI_();
    // Sets the call's result alone; the filling from AnswerModes stays in place, so the record may
    // hold good numbers that the result has to overrule.
    portal->fastAnswers[PLVFAST_MODES] = kNoView;
    editModes.clear();
    const int before = sections[2]->updates;
    style->onUpdateUI_();
    EXPECT_EQ(Shown(), QString::fromLatin1(RVStyleProperty::kRelationStyle));
    EXPECT_TRUE(editModes.empty());
    EXPECT_EQ(sections[2]->updates, before + 1);
}

TEST_F(StyleRefreshTest, ARefreshDuringADragIsDroppedNotPostponed)
{
    // Relationship modes, so that the last check can tell a refresh that ran from one that did
    // not.
    AnswerModes(1, 9);
    const auto drag = [](bool dragging) {
        CNotificationCenter::Default().Post(QStringLiteral("kN_TEMP_CheckDragGesture"), nullptr,
                                            QVariantMap{{QStringLiteral("A"), dragging}});
    };
    drag(true);
    Refresh();
    EXPECT_EQ(ModeQueries(), 0u);
    drag(false);
    // A refresh put off to the end of the drag would run in this pass, so the count is taken again
    // after it.
    QCoreApplication::processEvents();
    EXPECT_EQ(ModeQueries(), 0u) << "nothing runs at the drag's end";
    Refresh();
    EXPECT_EQ(Shown(), QString::fromLatin1(RVStyleProperty::kRelationStyle));
}

// The window's refresh requests within one pass of the event loop reach the panel once.
TEST_F(StyleRefreshTest, TheWindowsUpdatesInOnePassRefreshOnce)
{
    AnswerModes(1, 9);
    // Whatever SetUp left in the queue runs now and is cleared away, so that the counts belong to
    // the five requests below.
    QCoreApplication::processEvents();
    portal->calls.clear();
    for (int i = 0; i < 5; ++i)
        frame->updateUI_();
    QCoreApplication::processEvents();
    // The text part's colour well asks for the selection once at each of its refreshes.
    size_t textRefreshes = 0;
    for (const RecordingPortal::Call& call : portal->CallsOf(RecordingPortal::Kind::ParamInitialize))
        textRefreshes += call.id == 40549 ? 1 : 0;
    EXPECT_LE(textRefreshes, 1u);
    // Two queries come from the window's own style area and the one this fixture built, and one
    // more if the text part refreshed. Five requests run one by one would make at least ten.
    EXPECT_EQ(ModeQueries(), 2u + textRefreshes) << "one refresh for each of the two style areas";
}

// The modes query of the cases above on the real engine: what is selected on the map
// chooses the section, and a map with nothing in editing is map editing.
TEST_F(StyleRefreshTest, TheRealEnginesModesChooseTheSection)
{
    // With the recording portal gone, calls reach the real engine again; the commands below would
    // otherwise be recorded and change nothing.
    portal.reset();
    const uint64_t window = frame->activeSheetView()->windowID();
    IPlvMapView* map = PlvFindViewByWindowID(static_cast<int32_t>(window));
    IPlvMarker* marker = map != nullptr ? PlvAsMarker(map->_GetMarker()) : nullptr;
    ASSERT_NE(marker, nullptr);
    // The boundary and relationship selections below are called on the concrete range. The cast
    // gives null for another kind of range, which the assertion catches.
    auto* range = dynamic_cast<CPlvRange*>(marker->_GetRange());
    ASSERT_NE(range, nullptr);
    CPlvNeuron* wood = marker->_GetRootNerve()->_GetHeadNeuron();
    // Adds a last child to the root and returns it, or null if the selection or the insertion
    // fails. It relies on the insertion leaving the new topic selected, since that is how the
    // topic is found. The selection is cleared first because _SelectNeuron(false, ...) adds to it,
    // and the root must be the one target.
    const auto addChild = [&] {
        range->_CancelSelection();
        return range->_SelectNeuron(false, wood) && marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr)
                   ? range->_GetNeuron()
                   : nullptr;
    };
    CPlvNeuron* alder = addChild();
    CPlvNeuron* birch = addChild();
    ASSERT_TRUE(alder && birch);
    range->_CancelSelection();
    ASSERT_TRUE(range->_SelectNeuron(false, alder));
    // The command works on the selection, so the boundary belongs to alder alone and is looked up
    // there below.
    ASSERT_TRUE(PlvSucceeded(frame->axonTable().openAxon(PLVAXON_BOUNDARY_POLYGON_WAVES)));
    range->_CancelSelection();
    // The second call keeps the first topic selected; the relationship needs both ends.
    ASSERT_TRUE(range->_SelectNeuron(false, alder) && range->_SelectNeuron(false, birch));
    ASSERT_TRUE(PlvSucceeded(frame->axonTable().openAxon(PLVAXON_DIRECT_INSERT_RELATIONSHIP)));
    // The relationship may appear after the command has returned. The outcome of the wait is not
    // looked at here; a relationship that never came fails the null check below.
    PlvWaitUntil([&] {
        return PlvGetTopicSoma(alder, PLVCTRLID_RELATIONSHIP) != nullptr ||
               PlvGetTopicSoma(birch, PLVCTRLID_RELATIONSHIP) != nullptr;
    });
    CPlvCtrl* boundary = PlvGetTopicSoma(alder, PLVCTRLID_BOUNDARY);
    CPlvCtrl* relationship = PlvGetTopicSoma(alder, PLVCTRLID_RELATIONSHIP);
    if (relationship == nullptr)
        relationship = PlvGetTopicSoma(birch, PLVCTRLID_RELATIONSHIP);
    ASSERT_NE(boundary, nullptr);
    ASSERT_NE(relationship, nullptr);

    struct Case {
        const char* name;
        // Makes the case's selection on the live map and tells whether it worked, so that a
        // refused selection stops the test before the section is judged.
        std::function<bool()> select;
        const char* shown;
        bool mapEdit;
    };
    const Case cases[] = {
        {"a boundary", [&] { return range->_SelectBoundary(boundary); }, RVStyleProperty::kBoundaryStyle, false},
        {"a relationship", [&] { return range->_SelectRelationship(relationship); }, RVStyleProperty::kRelationStyle,
         false},
        {"a topic", [&] { return range->_SelectNeuron(false, birch); }, RVStyleProperty::kTopicStyle, false},
        {"nothing in editing",
         [&] {
             // Clearing the selection is done for each case already; what sets this one apart is
             // the edit mode, which is turned off explicitly. It stands last, so no other case
             // starts from that mode.
             range->_SetEditMode(PLV_EDITMODE_NONE);
             return true;
         },
         RVStyleProperty::kTopicStyle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selections add up, so one left from the case before would mix into this one's modes.
        range->_CancelSelection();
        ASSERT_TRUE(c.select());
        editModes.clear();
        style->onUpdateUI_();
        EXPECT_EQ(Shown(), QString::fromLatin1(c.shown));
        EXPECT_EQ(editModes, std::vector<bool>{c.mapEdit});
    }
}

}  // namespace
