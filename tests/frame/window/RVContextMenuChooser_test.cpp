// The context menu a right click gets: chosen by the engine's modes and the selected
// object's kind over the recording portal; opened once by a right click, after a closing
// item pop-up; on the real engine, the topic menu on a topic and the area menu beside it;
// and the tooltip host message reaching the sheet view.
#include "frame/window/RVContextMenuChooser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <cwchar>

#include "app/application/RVSharedMenus.h"
#include "app/bridge/HostCallbacks.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "frame/panels/RVTooltipWindow.h"
#include "frame/popups/RVPopover.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

// Compares menus by address with the shared ones held by the application's controller, so a
// different menu with equal items would not pass. Two tests put a recording portal between the
// chooser and the engine to script what it reports, while the other two let the real engine
// answer. What a test opens outlives the call that opened it, so the popup helper hides the menu
// it finds and the teardown closes the tooltip.
constexpr int64_t kRefused = 0x80004005;

class RVContextMenuChooserTest : public MapWindowTest {
protected:
    RVSharedMenus& Menus() const { return *world.controller->sharedMenus(); }
    // Waits for the menu to pop up and closes it; null when none popped up.
    static QMenu* PoppedUpMenu()
    {
        // Waiting runs the event loop, so a menu opened on a later turn is still found.
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 10000))
            return nullptr;
        // A popup of another kind casts to null and is left open, so the caller's comparison fails
        // instead of matching.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu != nullptr)
            menu->hide();
        return menu;
    }
    // The tooltip window is shared, so text left by one test would otherwise still be there for
    // the next.
    void TearDown() override { RVTooltipWindow::sharedTooltipWindow()->closeTooltip(); }
};

TEST_F(RVContextMenuChooserTest, TheModesAndTheSelectedKindChooseTheMenu)
{
    RecordingPortal portal;
    uint32_t editMode = 0;
    uint32_t kind = 0;
    // The captures are references, so each table row only has to change the two variables for the
    // next query to report them. Queries with other ids leave their record as it was.
    portal.filling = [&](uint64_t id, uint64_t, void* record) {
        if (id == PLVFAST_MODES)
            static_cast<PLVMODES*>(record)->editMode = editMode;
        if (id == PLVFAST_CARET_KIND)
            *static_cast<uint32_t*>(record) = kind;
    };
    enum Menu { None, Area, Topic, Relationship };
    // The last rows pair a usable kind with something that must override it: "text edited" reports
    // a topic under edit mode 2, and "the kind refused" fills in a topic but answers with a
    // failure. Neither may give the topic menu.
    const struct {
        const char* name;
        int64_t modesAnswer;
        uint32_t editMode;
        int64_t kindAnswer;
        uint32_t kind;
        Menu menu;
    } cases[] = {
        {"nothing selected", 0, 0, 0, 0, Area},
        {"a topic", 0, 1, 0, PLVCTRLID_NEURON, Topic},
        {"a boundary", 0, 1, 0, PLVCTRLID_BOUNDARY, Topic},
        {"a picture", 0, 1, 0, PLVCTRLID_PICTURE, Topic},
        {"a note", 0, 1, 0, PLVCTRLID_NOTE, None},
        {"a hyperlink", 0, 1, 0, PLVCTRLID_HYPERLINK, None},
        {"an icon marker", 0, 1, 0, PLVCTRLID_ICONMARKER, None},
        {"a relationship", 0, 1, 0, PLVCTRLID_RELATIONSHIP, Relationship},
        {"the kind refused", 0, 1, kRefused, PLVCTRLID_NEURON, None},
        {"text edited", 0, 2, 0, PLVCTRLID_NEURON, None},
        {"the modes refused", kRefused, 0, 0, 0, None},
    };
    for (const auto& c : cases) {
        // The answer is the call's return value and is separate from the record filled above, so a
        // query can fail although its record was written.
        portal.fastAnswers[PLVFAST_MODES] = c.modesAnswer;
        portal.fastAnswers[PLVFAST_CARET_KIND] = c.kindAnswer;
        editMode = c.editMode;
        kind = c.kind;
        const RVContextMenu* expected = c.menu == Area           ? &Menus().sharedDocumentAreaMenu()
                                        : c.menu == Topic        ? &Menus().sharedTopicMenu()
                                        : c.menu == Relationship ? &Menus().sharedRelationshipMenu()
                                                                 : nullptr;
        EXPECT_EQ(RVContextMenuChooser::ctxMenu_(view->windowID()), expected) << c.name;
    }
}

// Over the recording portal, which reports nothing selected: the area menu is chosen.
TEST_F(RVContextMenuChooserTest, TheMenuWaitsForAnOpenItemPopUpToClose)
{
    RecordingPortal portal;
    auto* popover = new RVPopover(view->window());
    popover->showRelativeToRect(QRectF(10, 10, 20, 20), view->canvas(), RVPopover::kRightOfAnchor);
    popover->activateWindow();
    // The click has to arrive while the pop-up is the active window, or the test would not cover
    // the closing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == popover; }, 1000));
    // Closing may delete the pop-up; the guarded pointer then turns null instead of dangling.
    QPointer<RVPopover> open(popover);

    QTest::mouseClick(view->canvas(), Qt::RightButton, {}, QPoint(5, 5));
    QMenu* menu = PoppedUpMenu();

    EXPECT_TRUE(open == nullptr || !open->isVisible()) << "the release closes the pop-up";
    EXPECT_EQ(menu, &Menus().sharedDocumentAreaMenu());
}

// On the real engine: a topic selected by a click gets the topic menu on a right click,
// the empty corner the area menu.
TEST_F(RVContextMenuChooserTest, ARightClickOnTheRealEngineOpensTheTopicOrTheAreaMenu)
{
    LaidOut();
    CKwzRect box;
    alder->_GetNeuronBoundRect(&box, 0);
    const CKwzPoint at = alder->_GetOffset(0);
    // The bounds are relative to the topic's offset. With an offset of 100, a left edge of -40 and
    // a width of 80, the middle lies at 100 - 40 + 40 = 100.
    const QPoint topic = ToCanvas(at.x + box.left + box.Width() / 2, at.y + box.top + box.Height() / 2);
    const struct {
        const char* name;
        QPoint point;
        const RVContextMenu* menu;
    } cases[] = {
        {"the selected topic", topic, &Menus().sharedTopicMenu()},
        {"the empty corner", QPoint(5, 5), &Menus().sharedDocumentAreaMenu()},
    };
    for (const auto& c : cases) {
        // Each case starts with the topic selected, so in the second one the area menu must come
        // from the point clicked and not from an empty selection.
        Click(topic);
        ASSERT_EQ(marker->_GetRange()->_GetNeuron(), alder) << c.name;
        QTest::mouseClick(view->canvas(), Qt::RightButton, {}, c.point);
        EXPECT_EQ(PoppedUpMenu(), c.menu) << c.name;
    }
}

TEST_F(RVContextMenuChooserTest, TheTooltipMessageShowsKeepsAndClosesThroughTheView)
{
    // Builds the record and hands it to the frame's dispatcher directly. The length counts wide
    // characters without the terminator, so an empty text has length 0.
    auto send = [&](const wchar_t* text, uint64_t object, uint64_t window) {
        PLVTOOLTIPRECORD record;
        record.ctrlID = static_cast<int32_t>(object);
        record.kind = static_cast<int32_t>(PLVCTRLID_HYPERLINK);
        record.text = text;
        record.length = static_cast<int32_t>(std::wcslen(text));
        return HostCallbacks::dispatcher(PLV_FRAMEAPI_TOOLTIP, &record, window);
    };
    RVTooltipWindow* tooltip = RVTooltipWindow::sharedTooltipWindow();
    EXPECT_EQ(send(L"Alder", 7, view->windowID()), 0);
    EXPECT_EQ(tooltip->tooltipString(), "Alder");
    EXPECT_EQ(tooltip->objectID(), 7U);
    EXPECT_EQ(send(L"Birch", 7, view->windowID()), 0);
    EXPECT_EQ(tooltip->tooltipString(), "Alder") << "the same object keeps its tooltip";
    // An empty text for the object shown closes the tooltip, which resets the object to 0.
    EXPECT_EQ(send(L"", 7, view->windowID()), 0);
    EXPECT_EQ(tooltip->objectID(), 0U);
    EXPECT_EQ(send(L"Birch", 8, 0x7FFFFFF0), 0x80004004) << "no view";
    EXPECT_EQ(tooltip->objectID(), 0U);
}

}  // namespace
