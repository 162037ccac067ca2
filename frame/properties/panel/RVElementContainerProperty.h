// The element section: the task information and text marker parts under a row of two
// toolbar buttons; a part that is stacked anew is refreshed on the next turn of the
// event loop.
#pragma once

#include "frame/properties/panel/RVPropertyContainer.h"

class RVElementContainerProperty : public RVPropertyContainer {
    Q_OBJECT
public:
    enum Part : size_t { kTaskInfo, kTextMarker };

    explicit RVElementContainerProperty(QWidget* parent = nullptr);

    RVPropertyItem* taskInfoProperty() const { return part(kTaskInfo); }
    RVPropertyItem* textMarkerProperty() const { return part(kTextMarker); }

    void updateUI() override;

protected:
    void didStackPart(RVPropertyItem* part) override;
};
