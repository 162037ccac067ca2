// A square toggle button of a property toolbar row: off, on (the row's single choice) or
// pinned (kept open beside the choice). A press on the button that is on does nothing;
// the action runs when the press is released; a double click pins an unpinned button
// and makes a pinned one the choice again.
#pragma once

#include <QToolButton>
#include <cstdint>
#include <memory>

#include "frame/properties/toolbar/RVPropertyToolbarItem.h"

class RVPropertyToolbarButton : public QToolButton {
    Q_OBJECT
public:
    explicit RVPropertyToolbarButton(QWidget* parent = nullptr);

    int64_t selectionState() const { return m_selectionState; }
    // Shows the state and writes it into the toolbar item the button stands for.
    void setSelectionState(int64_t state);
    int64_t axonid() const { return m_axonid; }
    void setAxonid(int64_t axonid) { m_axonid = axonid; }
    const std::shared_ptr<RVPropertyToolbarItem>& controlProperty() const { return m_controlProperty; }
    void setControlProperty(std::shared_ptr<RVPropertyToolbarItem> item) { m_controlProperty = std::move(item); }

Q_SIGNALS:
    // The release of a press that was not ignored: the row's action.
    void selectedButton(RVPropertyToolbarButton* button);
    // After a double click changed the pin: the row restacks and saves.
    void pinChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Pressed { None, Single, Double };

    int64_t m_selectionState = RVPropertyToolbarItem::kOff;
    int64_t m_axonid = 0;
    std::shared_ptr<RVPropertyToolbarItem> m_controlProperty;
    Pressed m_pressed = Pressed::None;
};
