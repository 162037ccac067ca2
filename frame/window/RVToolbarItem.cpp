/*
 * Turns a command key into a toolbar widget: a button above a label, where the button either runs
 * the command or pulls down a private copy of a shared menu. Initialization first looks up the
 * texts, picture and tag, then makes the menu form, and TakeMenu decides the kind of button before
 * the face is built and sized. From then on a null m_menu marks a plain item. Afterwards validate
 * sets the enabled state, and a click on a plain item hands the menu form to the window's frame
 * actions.
 */
#include "frame/window/RVToolbarItem.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/core/Config.h"
#include "app/core/RVApplicationSite.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVEngineModes.h"
#include "frame/menu/RVContextMenu.h"
#include "frame/menu/RVMenuBuilder.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/menu/RVWideIconMenuStyle.h"
#include "frame/properties/boundary/RVBoundaryListView.h"
#include "frame/window/RVFrameActions.h"
#include "frame/window/RVToolbarPopupCell.h"

namespace {

const QString kBoundaryKey = QStringLiteral("ID_AXON_BOUNDARY_INSERT");
const QString kThemeColorKey = QStringLiteral("ID_RIBBON_DEFAULT_POPUP_THEME_COLOR");

// Attachment, boundary, note and hyperlink: these act on a selected item.
constexpr std::array<int64_t, 4> kSelectionTags{33040, 33080, 33131, 53341};
// Attachment, note and hyperlink open the item's pop-up beside the topic.
constexpr std::array<int64_t, 3> kPopupTags{33040, 33131, 53341};

}  // namespace

RVToolbarItem::RVToolbarItem(const QString& identifier, RVFrameController& controller, bool small, QObject* parent)
    : QWidgetAction(parent), m_identifier(identifier), m_controller(&controller)
{
    initialize(small);
}

void RVToolbarItem::initialize(bool small)
{
    setText(RVLocalAxonResString(m_identifier));
    setIconText(text());
    setToolTip(RVLocalAxonResString(m_identifier + QStringLiteral("_TOOLTIP")));
    if (const Config* config = Config::getConfig())
        setIcon(config->axonImageWithKey(m_identifier).value_or(QIcon()));
    const RVAxonTableItem* row = m_controller->axonTable().item(m_identifier);
    // Tag 0 is in neither tag list, so a key without a table row gets an ordinary menu action and
    // stays enabled without a selection.
    m_tag = row != nullptr ? row->axonID() : 0;
    const bool popup = std::find(kPopupTags.begin(), kPopupTags.end(), m_tag) != kPopupTags.end();
    // The two lists differ by one tag: 33080 needs a selection but is no pop-up tag, so its form
    // is a MenuAction, while 33131 gets a SomaPopover.
    m_menuForm = new RVMenuItem(popup ? RVMenuAction::SomaPopover : RVMenuAction::MenuAction, m_tag, this);
    m_menuForm->setAxonKey(m_identifier);
    TakeMenu();
    // TakeMenu sets m_view only together with m_menu. The plain button made here fills that gap,
    // since the lines below use m_view unchecked.
    if (m_menu == nullptr) {
        m_view = new QToolButton;
        connect(m_view, &QToolButton::clicked, this, &RVToolbarItem::Run);
    }
    m_view->setIcon(icon());
    m_view->setIconSize(QSize(kPictureSide, kPictureSide));
    m_view->setToolTip(toolTip());
    // The layout in MakeFace makes the button a child of the face, and the action takes ownership
    // of the face. applySize comes last because it needs both m_view and the final m_menu.
    setDefaultWidget(MakeFace());
    applySize(small);
}

// The button with the label under it, as a toolbar shows its items' names.
QWidget* RVToolbarItem::MakeFace()
{
    auto* face = new QWidget;
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(kLabelMargin, 0, kLabelMargin, 0);
    column->setSpacing(0);
    column->addWidget(m_view, 0, Qt::AlignHCenter);
    m_label = new QLabel(text(), face);
    m_label->setAlignment(Qt::AlignHCenter);
    m_label->setToolTip(toolTip());
    column->addWidget(m_label, 0, Qt::AlignHCenter);
    return face;
}

void RVToolbarItem::TakeMenu()
{
    const RVApplicationSite* documents = RVApplicationSite::current();
    const RVContextMenu* shared = documents != nullptr ? documents->sharedToolbarMenu(m_identifier) : nullptr;
    if (shared == nullptr)
        return;
    m_view = new RVToolbarPopupCell;
    std::unique_ptr<RVContextMenu> copy = shared->copy();
    // Parented to the face, so its items find this window through it.
    copy->setParent(m_view, copy->windowFlags());
    // The button now deletes the menu as its child, so the unique pointer must let go of it. The
    // window flags passed above keep the menu a pop-up window; setParent without them would make
    // it an embedded widget.
    m_menu = copy.release();
    // The first item is the face of the pull-down: it shows nothing and runs nothing.
    QAction* face = m_menu->actions().value(0);
    if (face != nullptr) {
        face->setText(QString());
        face->setVisible(false);
    }
    if (m_identifier == kBoundaryKey)
        PutBoundaryList();
    else
        RVMenuBuilder::validateOnShow(*m_menu);
    // The theme colour sets show their strips of colours at full width.
    if (m_identifier == kThemeColorKey) {
        // setStyle does not take ownership, so the style is made a child of the menu and goes with
        // it.
        auto* look = new RVWideIconMenuStyle;
        look->setParent(m_menu);
        m_menu->setStyle(look);
    }
    m_view->setMenu(m_menu);
}

void RVToolbarItem::PutBoundaryList()
{
    // Action 0 is the hidden face, so index 1 is the entry that the shape list replaces. A menu
    // with fewer than two actions stays as it was copied.
    QAction* second = m_menu->actions().value(1);
    if (second == nullptr)
        return;
    m_boundaryList = new RVBoundaryListView;
    auto* holder = new QWidgetAction(m_menu);
    holder->setDefaultWidget(m_boundaryList);
    // The old entry marks the place to insert at, so it must still be in the menu here and is
    // removed only afterwards.
    m_menu->insertAction(second, holder);
    m_menu->removeAction(second);
    second->deleteLater();
    m_boundaryList->setMenuDelegate(m_menu);
}

// With a menu the button measures 50, or 42 when small; without one 40 or 32, and 32 is just the
// picture's own side. Needs m_view, so it cannot run before the button is made.
void RVToolbarItem::applySize(bool small)
{
    const int side = small ? kSmallSide : kRegularSide;
    const int length = m_menu != nullptr ? side : side - kPlainInset;
    m_view->setFixedSize(length, length);
}

// QWidgetAction passes the enabled state on to its default widget, so the button and its label
// change together.
void RVToolbarItem::validate()
{
    setEnabled(validateMenuItem());
}

// Tags outside kSelectionTags are enabled at once, even when the controller is gone. The others
// need a live controller, a selection and an enabled state in the command table; a missing state
// counts as disabled.
bool RVToolbarItem::validateMenuItem() const
{
    if (!NeedsSelection())
        return true;
    if (m_controller == nullptr || !SomethingSelected())
        return false;
    const RVAxonTableItem* state = m_controller->axonTable().openAxonState(m_identifier);
    return state != nullptr && state->enable();
}

bool RVToolbarItem::NeedsSelection() const
{
    return std::find(kSelectionTags.begin(), kSelectionTags.end(), m_tag) != kSelectionTags.end();
}

// Uses m_controller unchecked, so a caller must test it first, as validateMenuItem does.
// Unreadable modes count as nothing selected, just as an editMode of 0 does.
bool RVToolbarItem::SomethingSelected() const
{
    const RVSheetView* view = m_controller->activeSheetView();
    const std::optional<PLVMODES> modes = RVEngineModes::read(view != nullptr ? view->windowID() : 0);
    return modes.has_value() && modes->editMode != 0;
}

void RVToolbarItem::Run()
{
    if (m_controller != nullptr)
        m_controller->frameActions().perform(m_menuForm);
}
