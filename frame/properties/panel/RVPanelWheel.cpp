#include "frame/properties/panel/RVPanelWheel.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace {

// A control whose value the wheel steps.
bool StepsByWheel(const QObject* object)
{
    return qobject_cast<const QAbstractSpinBox*>(object) != nullptr ||
           qobject_cast<const QComboBox*>(object) != nullptr;
}

// The wheel alone gives such a control no focus: the program gives it before any filter
// sees the wheel, and the first notch would choose the control.
void TakeWheelFocus(QObject& object)
{
    if (!StepsByWheel(&object))
        return;
    auto& control = static_cast<QWidget&>(object);
    if (control.focusPolicy() == Qt::WheelFocus)
        control.setFocusPolicy(Qt::StrongFocus);
}

}  // namespace

RVPanelWheel::RVPanelWheel(QWidget& panel) : RVPanelWatcher(panel)
{
    WatchAll(panel);
}

void RVPanelWheel::Watching(QObject& object)
{
    TakeWheelFocus(object);
}

bool RVPanelWheel::Filter(QObject& watched, QEvent& event)
{
    // A control added later is whole by the time it is polished.
    if (event.type() == QEvent::Polish) {
        TakeWheelFocus(watched);
        return false;
    }
    if (event.type() != QEvent::Wheel || !StepsByWheel(&watched) || static_cast<QWidget&>(watched).hasFocus())
        return false;
    for (QWidget* up = static_cast<QWidget&>(watched).parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
            QCoreApplication::sendEvent(area->verticalScrollBar(), &event);
            break;
        }
    }
    return true;
}
