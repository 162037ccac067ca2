// The zoom control at the right end of a sheet view's horizontal scroll bar: its title is
// the zoom in per cent, and its menu offers the two fit commands, fixed steps and a field
// for a typed percentage.
#pragma once

#include <QToolButton>

class QAction;
class QLineEdit;
class RVSheetView;
class ShortCutAxonItem;

class RVZoomPopUpButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kSteps[] = {300, 200, 150, 100, 75, 50, 33};

    explicit RVZoomPopUpButton(RVSheetView& view);

    // The field of a typed percentage while it is open.
    QLineEdit* customField() const { return m_customField; }
    // Runs the item as the menu would.
    void zoomButtonSelected(QAction* item);
    // The fit commands follow the window's validation; every other item is enabled.
    void validateMenuItems();
    // The typed percentage sets the zoom (0 and nothing leave it); the field goes.
    void controlTextDidEndEditing();

private:
    void OpenCustomField();

    RVSheetView& m_view;
    ShortCutAxonItem* m_fitMap;
    ShortCutAxonItem* m_fitSelection;
    QAction* m_custom;
    QLineEdit* m_customField = nullptr;
};
