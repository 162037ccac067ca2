/*
 * Turns mouse input into two signals and draws itself through the cell's static functions. A press
 * just records its kind; the release consumes that record and emits, so the row's handler has
 * finished before a pin change is made and announced.
 */
#include "frame/properties/toolbar/RVPropertyToolbarButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "frame/properties/toolbar/RVPropertyToolbarButtonCell.h"

RVPropertyToolbarButton::RVPropertyToolbarButton(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setAutoRaise(true);
    setFixedSize(RVPropertyToolbarButtonCell::kSide, RVPropertyToolbarButtonCell::kSide);
}

void RVPropertyToolbarButton::setSelectionState(int64_t state)
{
    m_selectionState = state;
    setChecked(state != RVPropertyToolbarItem::kOff);
    if (m_controlProperty)
        m_controlProperty->selectedState = state;
    // On and pinned both count as checked, so going from one to the other needs this explicit
    // repaint.
    update();
}

void RVPropertyToolbarButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The choice cannot be taken back by clicking it: another button takes it over.
    if (m_selectionState == RVPropertyToolbarItem::kOn)
        return;
    m_pressed = Pressed::Single;
}

// Qt sends press, release, double click, release: the first click has already acted as a single
// one.
void RVPropertyToolbarButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = Pressed::Double;
}

void RVPropertyToolbarButton::mouseReleaseEvent(QMouseEvent* event)
{
    const Pressed pressed = std::exchange(m_pressed, Pressed::None);
    if (pressed == Pressed::None || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // The row's handler may change the state read below: an on button is turned off here and then
    // pinned, while a pinned one stays pinned and then becomes on.
    Q_EMIT selectedButton(this);
    if (pressed != Pressed::Double)
        return;
    setSelectionState(m_selectionState == RVPropertyToolbarItem::kPinned ? RVPropertyToolbarItem::kOn
                                                                         : RVPropertyToolbarItem::kPinned);
    Q_EMIT pinChanged();
}

void RVPropertyToolbarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    RVPropertyToolbarButtonCell::drawBezelWithFrame(painter, rect(), m_selectionState);
    RVPropertyToolbarButtonCell::drawImage(painter, icon(), m_selectionState);
}
