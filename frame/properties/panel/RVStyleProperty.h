// The style area's controller: the topic, boundary, relationship and empty style
// sections, of which each refresh shows the one the selection asks for. With nothing
// selected the map is being edited: the area is covered and its section not refreshed.
#pragma once

#include "frame/properties/panel/RVPropertiesViewController.h"

class RVStyleProperty : public RVPropertiesViewController {
    Q_OBJECT
public:
    static constexpr const char* kTopicStyle = "RVTopicStyleProperty";
    static constexpr const char* kBoundaryStyle = "RVBoundaryStyleProperty";
    static constexpr const char* kRelationStyle = "RVRelationStyleProperty";
    static constexpr const char* kEmptyProperty = "RVEmptyProperty";

    // The sections of the area, each taken over with the identity above; a missing one
    // makes no page.
    struct Sections {
        RVPropertyItem* topicStyle = nullptr;
        RVPropertyItem* boundaryStyle = nullptr;
        RVPropertyItem* relationStyle = nullptr;
        RVPropertyItem* emptyProperty = nullptr;
    };

    RVStyleProperty(QStackedWidget* tabView, RVFrameController* parentWindowController,
                    RVPropertyToolbarDelegate* toolbarDelegate, const Sections& sections);

    RVPropertyItem* topicStyle() const { return m_topicStyle; }
    RVPropertyItem* boundaryStyle() const { return m_boundaryStyle; }
    RVPropertyItem* relationStyle() const { return m_relationStyle; }
    RVPropertyItem* emptyProperty() const { return m_emptyProperty; }

    // Chooses the section from the engine's edit and selection modes and tells the
    // panels whether the map is being edited; a failed query changes nothing.
    bool onUpdateUI() override;

private:
    QPointer<RVPropertyItem> m_topicStyle;
    QPointer<RVPropertyItem> m_boundaryStyle;
    QPointer<RVPropertyItem> m_relationStyle;
    QPointer<RVPropertyItem> m_emptyProperty;
};
