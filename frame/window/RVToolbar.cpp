/*
 * Builds a window's row of command items and keeps their size and enabled state current. A new
 * item gets the current size mode, is added as an action, recorded in m_toolbarItems and validated
 * at once; later a notification validates the visible ones again. The context menu's toggle goes
 * through setSizeMode, which resizes the recorded items and stores the choice for the next
 * toolbar's constructor to read.
 */
#include "frame/window/RVToolbar.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "app/core/Config.h"
#include "frame/RVFrameController.h"
#include "frame/window/RVToolbarItem.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

// The insert commands first, then the layout of the map, then its look, then the
// pop-ups of a topic's note, attachments and hyperlink.
const char* const kDefaultItems[] = {
    "ID_AXON_INSERT_TOPIC_RIBBON",
    "ID_AXON_INSERT_SUBTOPIC",
    "ID_RIBBON_ALWAYS_SELECT",
    "ID_AXON_RELATIONSHIP_INSERT",
    "ID_AXON_BOUNDARY_INSERT",
    "ID_RIBBON_DEFAULT_POPUP_GROWTH_DIRECTION",
    "ID_RIBBON_DEFAULT_POPUP_TOPIC_ALIGN",
    "ID_AXON_DETAIL_DETAIL",
    "ID_RIBBON_DEFAULT_POPUP_THEME_COLOR",
    "ID_AXON_NOTE_REPLACE_TEXT",
    "ID_AXON_ATTACHMENT_INSERT_RIBBON",
    "ID_AXON_FRAME_UPDATE_HYPERLINK",
};

}  // namespace

RVToolbar::RVToolbar(RVFrameController& controller, QWidget* parent)
    : QToolBar(parent), m_frameController(&controller), m_sizeMode(StoredSizeMode())
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    CNotificationCenter::Default().AddObserver(this, QStringLiteral("kRVOnUpdateUI_Internal"),
                                               static_cast<const void*>(&controller),
                                               [this](const PlvNotification&) { validateVisibleItems(); });
}

void RVToolbar::insertDefaultItems()
{
    for (const char* identifier : kDefaultItems)
        insertItemWithItemIdentifier(QString::fromLatin1(identifier));
}

// The toolbar is the item's parent and deletes it; the list holds plain pointers. Identifiers are
// not checked for duplicates: a second item with the same one is added, and itemForItemIdentifier
// still answers the earlier.
RVToolbarItem* RVToolbar::insertItemWithItemIdentifier(const QString& identifier)
{
    auto* item = new RVToolbarItem(identifier, *m_frameController, m_sizeMode == SizeMode::Small, this);
    addAction(item);
    m_toolbarItems.push_back(item);
    item->validate();
    return item;
}

RVToolbarItem* RVToolbar::itemForItemIdentifier(const QString& identifier) const
{
    for (RVToolbarItem* item : m_toolbarItems)
        if (item->itemIdentifier() == identifier)
            return item;
    return nullptr;
}

void RVToolbar::setSizeMode(SizeMode mode)
{
    // Kept in the member too, because items inserted later take their size from it. Without a
    // configuration the new size still applies to this toolbar but is not stored.
    m_sizeMode = mode;
    for (RVToolbarItem* item : m_toolbarItems)
        item->applySize(mode == SizeMode::Small);
    if (Config* config = Config::getConfig())
        config->setValue(mode == SizeMode::Small, QString::fromLatin1(kSmallSizeKey));
}

void RVToolbar::validateVisibleItems()
{
    // The items of a hidden toolbar keep their last state until a refresh comes while it shows.
    if (!isVisible())
        return;
    for (RVToolbarItem* item : m_toolbarItems)
        if (item->isVisible())
            item->validate();
}

void RVToolbar::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu;
    QAction* small = menu.addAction(tr("Use Small Size"));
    small->setCheckable(true);
    // Set before the connection is made, so opening the menu on a small toolbar does not itself
    // run setSizeMode.
    small->setChecked(m_sizeMode == SizeMode::Small);
    connect(small, &QAction::toggled, this,
            [this](bool checked) { setSizeMode(checked ? SizeMode::Small : SizeMode::Regular); });
    // exec returns after the menu has closed, so the menu on the stack outlives the toggle it
    // sends.
    menu.exec(event->globalPos());
}

RVToolbar::SizeMode RVToolbar::StoredSizeMode()
{
    Config* config = Config::getConfig();
    const bool small = config != nullptr && config->getValue(QString::fromLatin1(kSmallSizeKey)).toBool();
    return small ? SizeMode::Small : SizeMode::Regular;
}
