// The element area's controller: one page, the element container.
#pragma once

#include "frame/properties/panel/RVPropertiesViewController.h"

class RVElementProperty : public RVPropertiesViewController {
    Q_OBJECT
public:
    static constexpr const char* kElement = "RVElementContainerProperty";

    // Takes the section over with the identity above.
    RVElementProperty(QStackedWidget* tabView, RVFrameController* parentWindowController,
                      RVPropertyToolbarDelegate* toolbarDelegate, RVPropertyItem* element);

    RVPropertyItem* element() const { return m_element; }

private:
    QPointer<RVPropertyItem> m_element;
};
