/*
 * Refreshes both parts of the element section together, and a newly stacked part by itself.
 */
#include "frame/properties/panel/RVElementContainerProperty.h"

#include <QPointer>
#include <QTimer>

RVElementContainerProperty::RVElementContainerProperty(QWidget* parent)
    : RVPropertyContainer({{"RV_PROPERTY_TOOLBAR_TASKINFO"}, {"RV_PROPERTY_TOOLBAR_TEXTMARKER"}},
                          QStringLiteral("RV_PROPERTYTITLE_ELEMENT"), parent)
{
}

void RVElementContainerProperty::updateUI()
{
    updatePartUI(kTaskInfo);
    updatePartUI(kTextMarker);
}

void RVElementContainerProperty::didStackPart(RVPropertyItem* part)
{
    // The part is also the timer's context object, so the call is dropped if the part is destroyed
    // first.
    QTimer::singleShot(0, part, [part] { part->updateUI(); });
}
