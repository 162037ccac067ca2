/*
 * Finds the map window a command item belongs to, decides whether the item may run there and then
 * runs it. The static entry points reach the window through targetOf and hand over to that
 * window's own RVFrameActions. There perform goes through validateUserInterfaceItem first, and
 * that call also rewrites titles and check marks, so merely asking about an item can change how it
 * looks. Editing commands and font traits take their state from the controller's axon table and
 * run through it; the other actions go straight to panels, exports, the active sheet view or the
 * engine.
 */
#include "frame/window/RVFrameActions.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <optional>

#include "app/alerts/RVAlert.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/media/RVMPanelController.h"
#include "frame/menu/RVContextMenu.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/panels/RVFindPanel.h"
#include "frame/popups/RVPopover.h"
#include "frame/popups/RVSomaManager.h"
#include "frame/popups/RVSomaPop.h"
#include "frame/properties/colour/RVTextColorWell.h"
#include "frame/properties/panel/RVPropertyViewController.h"
#include "frame/properties/panel/RVStyleProperty.h"
#include "frame/properties/topic/RVTopicStyleProperty.h"
#include "frame/properties/topic/RVTopicStyleTextProperty.h"
#include "frame/window/RVExportActions.h"
#include "frame/window/RVFontPanel.h"
#include "frame/window/RVGridLines.h"
#include "frame/window/RVPanelActions.h"
#include "params/PlvHostIds.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

// The character-format item each font trait's check mark reads, and whether a value
// other than 0 and 1 shows as partly checked.
struct TraitMark {
    // The command id as the axon table's state reports it; MarkFontTrait finds the entry by it.
    int64_t axonID;
    uint64_t item;
    // When false, any value but 0 counts as plainly checked.
    bool showsMixed;
};

constexpr TraitMark kTraitMarks[] = {
    {32780, 0x402A, true},   // bold
    {32781, 0x402B, true},   // italic
    {32782, 0x4036, false},  // underline
    {32783, 0x403B, false},  // strikethrough
};

// A key without text leaves the title as it was.
void SetTitleFromRes(RVMenuItem* item, const char* key)
{
    Config* config = Config::getConfig();
    const std::optional<QString> title =
        config != nullptr ? config->stringFromRes(QString::fromLatin1(key)) : std::nullopt;
    if (title && !title->isEmpty())
        item->setText(*title);
}

// The view a context menu holding the item was opened for; null for another menu.
QWidget* RelatedViewOf(const RVMenuItem* item)
{
    for (QObject* holder : item->associatedObjects())
        if (auto* context = qobject_cast<RVContextMenu*>(holder); context && context->relatedView())
            return context->relatedView();
    return nullptr;
}

// A null window, or one that is not a map window, gives null, so QApplication::activeWindow() can
// be passed in unchecked.
RVFrameController* ControllerOfWindow(QWidget* window)
{
    auto* frame = qobject_cast<RVWindow*>(window);
    return frame != nullptr ? frame->controller() : nullptr;
}

// Walks from the menu up to a context menu's view or to the window of a menu bar.
RVFrameController* ControllerOfMenu(QWidget* menu)
{
    for (QWidget* widget = menu; widget != nullptr; widget = widget->parentWidget()) {
        // A context menu with a view settles the question even when that view sits in no map
        // window: the walk then ends with null instead of going on to the parents. A context menu
        // without a view is passed over like any other widget.
        if (auto* context = qobject_cast<RVContextMenu*>(widget); context && context->relatedView())
            return ControllerOfWindow(context->relatedView()->window());
        if (RVFrameController* controller = ControllerOfWindow(widget))
            return controller;
    }
    return nullptr;
}

// Commands whose availability comes from the axon table's state for the item's key. TopicEdit and
// SomaPopover are listed for validation only: perform has branches of their own for them, while
// the others end in onMenuAction.
bool FollowsCommandState(RVMenuAction action)
{
    switch (action) {
        case RVMenuAction::Cut:
        case RVMenuAction::Copy:
        case RVMenuAction::Paste:
        case RVMenuAction::Delete:
        case RVMenuAction::AlignLeft:
        case RVMenuAction::AlignRight:
        case RVMenuAction::AlignJustified:
        case RVMenuAction::AlignCenter:
        case RVMenuAction::MenuAction:
        case RVMenuAction::TopicEdit:
        case RVMenuAction::SomaPopover: return true;
        default: return false;
    }
}

// Kept apart from the other editing commands because the check mark comes from the character
// format rather than the state's select flag, and because the traits stay available while an item
// pop-up has the keys.
bool IsFontTrait(RVMenuAction action)
{
    return action == RVMenuAction::FontTrait || action == RVMenuAction::Underline || action == RVMenuAction::Strike;
}

}  // namespace

// An item can sit in several menus, and the first one that leads to a window wins. A holder that
// is not a QMenu casts to null, for which the walk finds nothing. The active window decides only
// when no holder leads to a controller.
RVFrameController* RVFrameActions::targetOf(const RVMenuItem* item)
{
    for (QObject* holder : item->associatedObjects())
        if (RVFrameController* controller = ControllerOfMenu(qobject_cast<QMenu*>(holder)))
            return controller;
    return ControllerOfWindow(QApplication::activeWindow());
}

void RVFrameActions::send(RVMenuItem* item)
{
    if (RVFrameController* controller = targetOf(item))
        controller->frameActions().perform(item);
}

bool RVFrameActions::validate(RVMenuItem* item)
{
    RVFrameController* controller = targetOf(item);
    return controller != nullptr && controller->frameActions().validateUserInterfaceItem(item);
}

void RVFrameActions::perform(RVMenuItem* item)
{
    // Checked again at the moment of running, since the state may have changed after the item was
    // shown. This also keeps out callers that never validated.
    if (!validateUserInterfaceItem(item))
        return;
    const RVMenuAction action = item->menuAction();
    // A branch with an extra condition, such as an export without a document, falls through to the
    // last test when the condition fails. That test does not accept those actions, so nothing
    // runs.
    if (action == RVMenuAction::Zoom100Scale)
        zoom100Scale();
    else if (action == RVMenuAction::SetThemeColor)
        onSetThemeColor(item->tag());
    else if (action == RVMenuAction::TogglePropertyContainer)
        togglePropertyContainer();
    else if (action == RVMenuAction::ToggleFullScreen)
        m_controller.toggleFullScreen();
    else if (action == RVMenuAction::TabbarMenuAxon)
        m_controller.onTabbarMenuAxon(item->tag(), RelatedViewOf(item));
    else if (action == RVMenuAction::OrderFrontFontPanel) {
        // It opens on the selection's font, not on whatever it showed last.
        RVFontPanel::orderFrontFontPanel();
        // Comes second because the panel is made on first use by the call before it.
        m_controller.fontPanelUpdate_();
    } else if (action == RVMenuAction::OrderFrontTextColor)
        orderFrontTextColor();
    else if (action == RVMenuAction::OrderFrontDocinfoPanel)
        m_controller.panelActions().orderFrontDocinfoPanel();
    else if (action == RVMenuAction::OrderFrontFindPanel)
        RVFindPanel::sharedFindPanel()->orderFront(static_cast<int>(item->tag()));
    else if (action == RVMenuAction::OrderFrontSortPanel)
        m_controller.orderFrontSortPanel();
    else if (action == RVMenuAction::ShowHideGridline && RVApplicationSite::current() != nullptr)
        RVApplicationSite::current()->showHideGridline();
    else if (action == RVMenuAction::TopicEdit)
        onTopicEdit();
    else if (action == RVMenuAction::ImportDocument)
        RVExportActions::importDocument(item->tag(), m_controller.window());
    else if (action == RVMenuAction::ExportImage && m_controller.documentX() != nullptr)
        RVExportActions::exportImage(*m_controller.documentX(), item->tag());
    else if (action == RVMenuAction::ExportText && m_controller.documentX() != nullptr)
        RVExportActions::exportText(*m_controller.documentX());
    else if (action == RVMenuAction::ExportPDF)
        m_controller.exportPDF();
    else if (action == RVMenuAction::SomaPopover)
        onSomaPopover(item);
    else if (action == RVMenuAction::ToggleMediaBrowser)
        RVMPanelController::sharedPanelController()->orderFrontWithIdentity();
    else if (action == RVMenuAction::ToggleBackground)
        RVMPanelController::sharedPanelController()->orderFrontWithIdentity(RVMPanelController::kBackgroundIdentifier);
    else if (action == RVMenuAction::ToggleMarker)
        RVMPanelController::sharedPanelController()->orderFrontWithIdentity(RVMPanelController::kIconMarkerIdentifier);
    else if (action == RVMenuAction::SelectAll || IsFontTrait(action) || FollowsCommandState(action))
        onMenuAction(item);
}

bool RVFrameActions::validateUserInterfaceItem(RVMenuItem* item) const
{
    // Refused before any marking, so under a modal dialog an item also keeps the title and check
    // mark it had.
    if (QApplication::activeModalWidget() != nullptr)
        return false;
    const RVMenuAction action = item->menuAction();
    // An item pop-up with the keys takes the editing commands itself.
    const bool inPopup = qobject_cast<RVPopover*>(QApplication::activeWindow()) != nullptr;
    // Most of these answers need no command state; the sort panel is the exception. An action that
    // is not listed here, is no font trait and does not follow a command state is refused at the
    // end.
    switch (action) {
        case RVMenuAction::TogglePropertyContainer: MarkPropertyTitle(item); return true;
        case RVMenuAction::ToggleFullScreen: MarkFullScreenTitle(item); return true;
        case RVMenuAction::SelectAll: return !inPopup;
        case RVMenuAction::Zoom100Scale:
        case RVMenuAction::TabbarMenuAxon:
        case RVMenuAction::OrderFrontDocinfoPanel:
        case RVMenuAction::OrderFrontFontPanel:
        case RVMenuAction::OrderFrontTextColor:
        case RVMenuAction::ToggleMediaBrowser:
        case RVMenuAction::ToggleBackground:
        case RVMenuAction::ToggleMarker:
        case RVMenuAction::ImportDocument: return true;
        // A print reads the book's views: no export starts while one runs.
        case RVMenuAction::ExportImage:
        case RVMenuAction::ExportText:
        case RVMenuAction::ExportPDF:
            return m_controller.documentX() != nullptr && !m_controller.documentX()->nowPrinting();
        case RVMenuAction::SetThemeColor: MarkThemeColor(item); return true;
        // Tag 0 may always open the panel; any other tag depends on whether there is something to
        // find next.
        case RVMenuAction::OrderFrontFindPanel: return item->tag() == 0 || RVFindPanel::canFindNext();
        case RVMenuAction::OrderFrontSortPanel: return ValidateByState(item);
        case RVMenuAction::ShowHideGridline: MarkGridTitle(item); return true;
        default: break;
    }
    // Has to stay ahead of the pop-up test below, which would refuse the traits while a pop-up is
    // active.
    if (IsFontTrait(action)) {
        RVAxonTableItem* state = m_controller.axonTable().openAxonState(item->axonKey());
        if (state == nullptr)
            return false;
        // Marked before the enabled state is answered, so a disabled item still shows the
        // selection's format.
        MarkFontTrait(item, state->axonID());
        return state->enable();
    }
    // SomaPopover is the one command-state action still let through while a pop-up is active.
    if (inPopup && action != RVMenuAction::SomaPopover)
        return false;
    return FollowsCommandState(action) && ValidateByState(item);
}

bool RVFrameActions::ValidateByState(RVMenuItem* item) const
{
    RVAxonTableItem* state = m_controller.axonTable().openAxonState(item->axonKey());
    if (state == nullptr)
        return false;
    // The check mark is written only for an enabled command whose state carries the select bit. In
    // the other cases the item keeps the mark it had, so commands that are not on/off switches
    // never gain one here.
    if (state->enable() && (state->observerState() & PLVAXONSTATE_SELECT) != 0)
        item->setCheckState(state->select() ? Qt::Checked : Qt::Unchecked);
    return state->enable();
}

// Reads the trait from the engine's character format. For example, command 32781 finds the italic
// entry and asks for item 0x402B. An id that is not in the table asks for item 0, and any value
// but 0 then shows as checked.
void RVFrameActions::MarkFontTrait(RVMenuItem* item, int64_t axonID) const
{
    const TraitMark* mark = nullptr;
    for (const TraitMark& candidate : kTraitMarks)
        if (candidate.axonID == axonID)
            mark = &candidate;
    int64_t value = 0;
    // On failure the previous mark stays, as there is no value to show.
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_CHAR_SHAPE_ITEM, ActiveWindowID(), mark != nullptr ? mark->item : 0,
                                            &value)))
        return;
    // A value of 2 makes bold or italic partly checked, but underline and strikethrough fully
    // checked, because their entries do not show a mixed state.
    if (value == 0)
        item->setCheckState(Qt::Unchecked);
    else if (value == 1 || mark == nullptr || !mark->showsMixed)
        item->setCheckState(Qt::Checked);
    else
        item->setCheckState(Qt::PartiallyChecked);
}

void RVFrameActions::MarkThemeColor(RVMenuItem* item) const
{
    // Starts at -1 so that, if the call writes no index, no item tagged 0 or above is checked.
    int32_t index = -1;
    PortalManager::onFastCall(PLVFAST_THEME_COLOR_INDEX, ActiveWindowID(), 0, &index);
    item->setCheckState(item->tag() == index ? Qt::Checked : Qt::Unchecked);
}

void RVFrameActions::MarkPropertyTitle(RVMenuItem* item) const
{
    // A window without a property panel counts as having it hidden, so the title offers to show
    // it.
    const RVPropertyViewController* panel = m_controller.propertyViewController();
    SetTitleFromRes(item, panel != nullptr && panel->isPropertyVisible() ? "RVMENU_WINDOW_PROPERTY_HIDE"
                                                                         : "RVMENU_WINDOW_PROPERTY_SHOW");
}

void RVFrameActions::MarkFullScreenTitle(RVMenuItem* item) const
{
    SetTitleFromRes(item, m_controller.isFullScreen() ? "RVMENU_FULLSCREEN_EXIT" : "RVMENU_FULLSCREEN_ENTER");
}

void RVFrameActions::MarkGridTitle(RVMenuItem* item)
{
    const QString title = RVGridLines::menuTitle();
    // The title is empty without a configuration or without the text; the item then keeps its own.
    if (!title.isEmpty())
        item->setText(title);
}

void RVFrameActions::onMenuAction(const RVMenuItem* item) const
{
    const RVAxonTableItem* row = m_controller.axonTable().item(item->axonKey());
    // A row with command id 0 has no engine command to open.
    if (row != nullptr && row->axonID() != 0)
        m_controller.axonTable().openAxon(static_cast<uint64_t>(row->axonID()));
}

void RVFrameActions::onTopicEdit() const
{
    RVSheetView* view = m_controller.activeSheetView();
    if (view == nullptr || view->isShowTextInputBox())
        return;
    PortalManager::onFastCall(PLVFAST_START_TEXT_EDIT, view->windowID(), 0, nullptr);
    // The editor opens during a paint, so one is requested here; otherwise it would wait until
    // something else repainted the view.
    view->invalidateRect(std::nullopt);
}

void RVFrameActions::zoom100Scale() const
{
    RVSheetView* view = m_controller.activeSheetView();
    if (view == nullptr)
        return;
    // The zoom keeps the middle of the window, which may be no part of the map: the
    // topic worked on is brought back into view.
    view->setZoomScale(1.0);
    // Has to come before the topic's rectangle is read, so that the scroll works from the position
    // at the new scale and not the old one.
    view->followEngineNow();
    if (const std::optional<QRectF> topic = RVSomaManager::FocusedTopicRect(*view))
        RVSomaManager::ScrollIntoView(*view, *topic);
}

void RVFrameActions::onSetThemeColor(int64_t index) const
{
    MindDataset dataset(kThemeColorDataset);
    // The notify call takes no window argument, so the target window travels inside the dataset.
    dataset.setUInt(QStringLiteral("ThemeColorWindowID"), ActiveWindowID());
    dataset.setInt(QStringLiteral("ThemeColorIndex"), index);
    PortalManager::openNotifyPortal(PLVNOTIFY_APPLY_THEME_COLOR, dataset);
    // Posted after the scheme is applied, so that a list refreshing on it can read the new index.
    CNotificationCenter::Default().Post(QStringLiteral("kRVUpdateThemeColorList"));
}

void RVFrameActions::orderFrontTextColor() const
{
    // The colour well belongs to the text section of the property panel, reached step by step from
    // the controller. If any step is missing, no colour panel opens.
    const RVPropertyViewController* panel = m_controller.propertyViewController();
    const auto* topic =
        panel != nullptr ? qobject_cast<const RVTopicStyleProperty*>(panel->styleProperty()->topicStyle()) : nullptr;
    auto* text = topic != nullptr ? qobject_cast<RVTopicStyleTextProperty*>(topic->topicStyleText()) : nullptr;
    if (text == nullptr)
        return;
    // The well starts from the selection's colour, not from what it showed last.
    text->updateUI();
    // A well that is active already has just been refreshed and needs no second activation.
    if (!text->textColorButton()->isActive())
        text->textColorButton()->activate();
}

void RVFrameActions::togglePropertyContainer() const
{
    // The controller goes along so that a listener can tell which map window is meant.
    CNotificationCenter::Default().Post(QStringLiteral("kRVTogglePropertyViewVisible"), &m_controller);
}

// Goes by the axon table's window, so that marks are read from the same sheet the commands run on.
uint64_t RVFrameActions::ActiveWindowID() const
{
    return m_controller.axonTable().activeWindowID();
}

void RVFrameActions::onSomaPopover(const RVMenuItem* item) const
{
    RVSomaManager::createWithAxonID(item->axonKey(), &m_controller);
}

void RVFrameActions::onSomaDelete(RVSomaPop* popup) const
{
    if (popup == nullptr || popup->axonKey().isEmpty())
        return;
    // The alert runs its own event loop, in which the pop-up's window may go.
    QPointer<RVSomaPop> asking(popup);
    // Set before the alert starts its loop, so the pop-up cannot be closed while the question is
    // open.
    popup->setDisableClose(true);
    const int answer =
        RVAlert::runModalWithNilable(QStringLiteral("RVALERT_") + popup->axonKey(), RVAlert::kFirstButton);
    if (asking == nullptr)
        return;
    // Lifted before either answer is acted on: a refusal leaves a pop-up that can be closed again,
    // and a confirmed delete closes it below.
    asking->setDisableClose(false);
    if (answer != RVAlert::kFirstButton) {
        // The pop-up takes the keys back from the alert, as it had them before.
        asking->window()->activateWindow();
        return;
    }
    // The command is found by the pop-up's own key, so it is sent before the pop-up closes.
    m_controller.axonTable().openAxonWithKey(asking->axonKey());
    asking->close(false);
}
