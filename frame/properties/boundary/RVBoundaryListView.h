// The boundary toolbar item's menu: a grid of the 19 boundary shapes, five to a row
// (trumpet, polygon and rectangle outlines, then the summary shapes), with a delete
// control. Opening the menu marks the current boundary's shape, running nothing, and
// reads whether a boundary can be deleted; a click on a shape runs its command and
// closes the menu; the delete control removes the boundary and closes the menu.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "frame/properties/panel/RVCollectionViewDelegate.h"

class QMenu;
class RVCollectionViewController;

class RVBoundaryListView : public QWidget, public RVCollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;
    static constexpr const char* kDeleteKey = "ID_AXON_BOUNDARY_DELETE";

    explicit RVBoundaryListView(QWidget* parent = nullptr);

    // The 19 keys, in display order.
    static QStringList shapeKeys();
    // The key of the engine's boundary type and shape number; empty for any other pair.
    static QString boundaryShapeFromType(uint64_t type, uint64_t shape);

    RVCollectionViewController* shapesView() const { return m_shapesView; }
    // Makes this list follow the menu that hosts it.
    void setMenuDelegate(QMenu* menu);
    void menuWillOpen();

    void didSelectItem(const QString& key) override;
    void shapeDelete(QObject* sender) override;

private:
    void initContent();
    void ReadDeleteState();
    void CloseMenu();

    RVCollectionViewController* m_shapesView = nullptr;
    QPointer<QMenu> m_parentMenu;
};
