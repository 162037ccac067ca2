// The base of every section of the property panel: a view that knows its identity and
// the map window it serves, and that sends commands to the window's active sheet view
// unless it is filling its own controls.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/properties/panel/RVAxonIdentifierProtocol.h"
#include "frame/properties/toolbar/RVPropertyToolbarItem.h"

class RVFrameController;

class RVPropertyItem : public QWidget, public RVAxonIdentifierProtocol {
    Q_OBJECT
public:
    using ToolbarItems = std::vector<std::shared_ptr<RVPropertyToolbarItem>>;

    explicit RVPropertyItem(QWidget* parent = nullptr);

    QString identity() const override { return m_identity; }
    void setIdentity(const QString& identity) override { m_identity = identity; }
    void initilizeWithMainFrame(RVFrameController* frameController) override;
    // Null once the window controller has gone.
    RVFrameController* frameController() const { return m_frameGuard != nullptr ? m_frameController : nullptr; }
    bool isUpdating() const { return m_isUpdating; }
    void setIsUpdating(bool updating) { m_isUpdating = updating; }

    // Sends the command to the window's active sheet view and answers the engine's
    // result; while the section fills its controls nothing is sent and the answer is the
    // window's "no target".
    int64_t openAxon(int64_t axonID) const;
    // The window id of the active sheet's view; 0 when the window, its document, the
    // active sheet or its view is missing.
    uint64_t windowID() const;

    // The section's title for its area's title bar; none for a plain section.
    virtual QString propertyTitle() const { return {}; }
    // The items of the section's toolbar row; empty for a section without a row.
    virtual ToolbarItems propertyToolbarItems() { return {}; }
    // Restacks the parts after a change of the toolbar row's states.
    virtual void updateForToolbarItems() {}
    // Asked of a part when a container stacks it.
    virtual void onReload() {}

private:
    QString m_identity;
    RVFrameController* m_frameController = nullptr;
    QPointer<QObject> m_frameGuard;
    bool m_isUpdating = false;
};
