// The toolbar row of a section container: one toggle button per part the container can
// stack, of which one is the single choice and any number pinned. Every change of the
// states, by click or by reading them back, restacks the container's parts once and
// saves the states: the topic style row (four buttons) and the element row (two) each
// under their own key, shared by every window.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "frame/properties/panel/RVPropertyItem.h"

class RVPropertyToolbarButton;
class RVPropertyToolbarItemDelegate;

class RVPropertyToolbarView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kStyleKey = "kStyleProperty_selectedItem";
    static constexpr const char* kElementKey = "kElementProperty_selectedItem";

    explicit RVPropertyToolbarView(const QRect& frame, QWidget* parent = nullptr);

    const QString& identity() const { return m_identity; }
    const RVPropertyItem::ToolbarItems& itemArray() const { return m_itemArray; }
    RVPropertyToolbarItemDelegate* container() const { return m_container; }
    void setContainer(RVPropertyToolbarItemDelegate* container) { m_container = container; }
    const std::vector<RVPropertyToolbarButton*>& buttons() const { return m_buttons; }

    // Builds the buttons now and reads the saved states back on the next turn of the
    // event loop (a row that is gone by then reads nothing).
    void setPropertyItem(const RVPropertyItem::ToolbarItems& items, const QString& identity);
    void onButtonSelected_(RVPropertyToolbarButton* button);
    void updateViews_();
    void saveCurrentState();
    void loadCurrentState();

private:
    void reloadData_();
    // The key the states of a row of this many buttons are saved under; empty for any
    // other size.
    static QString StateKey(size_t buttons);

    QString m_identity;
    RVPropertyItem::ToolbarItems m_itemArray;
    RVPropertyToolbarItemDelegate* m_container = nullptr;
    std::vector<RVPropertyToolbarButton*> m_buttons;
};
