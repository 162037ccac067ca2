/*
 * Builds a row of buttons from a section's items and settles their states across the row. Clicks
 * arrive through the buttons' signals and end in one update, which tells the container and then
 * writes the preferences. Saved states are restored through that same update, once the event loop
 * runs again after the buttons are made.
 */
#include "frame/properties/toolbar/RVPropertyToolbarView.h"

#include <QTimer>
#include <algorithm>

#include "app/core/Config.h"
#include "frame/properties/toolbar/RVPropertyToolbarButton.h"
#include "frame/properties/toolbar/RVPropertyToolbarButtonCell.h"
#include "frame/properties/toolbar/RVPropertyToolbarItemDelegate.h"

namespace {

// Neighbours share a one-point border.
constexpr int kButtonStep = RVPropertyToolbarButtonCell::kSide - 1;

}  // namespace

RVPropertyToolbarView::RVPropertyToolbarView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setGeometry(frame);
}

void RVPropertyToolbarView::setPropertyItem(const RVPropertyItem::ToolbarItems& items, const QString& identity)
{
    m_itemArray = items;
    m_identity = identity;
    reloadData_();
    // The container has to be set before this runs to hear of the restored states; if the view is
    // destroyed first, the call is dropped.
    QTimer::singleShot(0, this, &RVPropertyToolbarView::loadCurrentState);
}

void RVPropertyToolbarView::reloadData_()
{
    // The buttons are deleted at once, so this must not be reached from a button's signal: its
    // release handler goes on using the button after emitting.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    int index = 0;
    for (const std::shared_ptr<RVPropertyToolbarItem>& item : m_itemArray) {
        auto* button = new RVPropertyToolbarButton(this);
        // With a side of 32 the step is 31, so the buttons start at 0, 31, 62 and so on.
        button->move(kButtonStep * index++, 0);
        button->setIcon(item->image);
        button->setIconSize(QSize(RVPropertyToolbarButtonCell::kSide, RVPropertyToolbarButtonCell::kSide));
        button->setToolTip(item->tooltip);
        button->setAxonid(item->axonid);
        button->setControlProperty(item);
        connect(button, &RVPropertyToolbarButton::selectedButton, this, &RVPropertyToolbarView::onButtonSelected_);
        connect(button, &RVPropertyToolbarButton::pinChanged, this, &RVPropertyToolbarView::updateViews_);
        button->show();
        m_buttons.push_back(button);
    }
}

void RVPropertyToolbarView::onButtonSelected_(RVPropertyToolbarButton* button)
{
    const int64_t state = button->selectionState();
    // A single press on an on button is ignored, so this case comes from a double click, after
    // which the button pins itself.
    if (state == RVPropertyToolbarItem::kOn)
        button->setSelectionState(RVPropertyToolbarItem::kOff);
    else if (state == RVPropertyToolbarItem::kOff)
        button->setSelectionState(RVPropertyToolbarItem::kOn);
    // Pinned buttons keep their state and just the former choice gives way: with 1, -1, 0, 0, a
    // click on the third leaves 0, -1, 1, 0.
    if (button->selectionState() != RVPropertyToolbarItem::kOff)
        for (RVPropertyToolbarButton* other : m_buttons)
            if (other != button && other->selectionState() == RVPropertyToolbarItem::kOn)
                other->setSelectionState(RVPropertyToolbarItem::kOff);
    updateViews_();
}

void RVPropertyToolbarView::updateViews_()
{
    if (m_container != nullptr)
        m_container->updateFromToolbarKey(m_identity);
    saveCurrentState();
}

// The key follows from the button count alone; a row of another size gets an empty key and is
// neither saved nor restored.
QString RVPropertyToolbarView::StateKey(size_t buttons)
{
    if (buttons == 4)
        return QString::fromLatin1(kStyleKey);
    if (buttons == 2)
        return QString::fromLatin1(kElementKey);
    return {};
}

void RVPropertyToolbarView::saveCurrentState()
{
    const QString key = StateKey(m_buttons.size());
    Config* config = Config::getConfig();
    if (key.isEmpty() || config == nullptr)
        return;
    // The preferences keep lists of texts: each state is written as its number.
    QStringList states;
    for (const RVPropertyToolbarButton* button : m_buttons)
        states.append(QString::number(button->selectionState()));
    config->setValue(states, key);
}

void RVPropertyToolbarView::loadCurrentState()
{
    const QString key = StateKey(m_buttons.size());
    Config* config = Config::getConfig();
    if (!key.isEmpty() && config != nullptr) {
        const QStringList saved = config->getValue(key).toStringList();
        // A list of another length is read as far as both reach, and a 0 or a text that is no
        // number leaves its button untouched.
        for (qsizetype i = 0; i < std::min<qsizetype>(saved.size(), static_cast<qsizetype>(m_buttons.size())); ++i)
            if (const qlonglong state = saved[i].toLongLong(); state != 0)
                m_buttons[static_cast<size_t>(i)]->setSelectionState(state < 0 ? RVPropertyToolbarItem::kPinned
                                                                               : RVPropertyToolbarItem::kOn);
    }
    const bool anyShown = std::any_of(m_buttons.begin(), m_buttons.end(), [](const RVPropertyToolbarButton* button) {
        return button->selectionState() != RVPropertyToolbarItem::kOff;
    });
    // With nothing saved, or everything saved as off, the first button becomes the choice.
    if (!anyShown && !m_buttons.empty())
        m_buttons.front()->setSelectionState(RVPropertyToolbarItem::kOn);
    updateViews_();
}
