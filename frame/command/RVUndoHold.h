// The engine stops recording undo steps for a sheet while a control is dragged, so a
// drag's many applies become one step: the first apply during a left-button drag raises
// the sheet's hold and the next apply that is not a drag lowers it. A drag's last apply
// is often not followed by another, so the hold is also lowered when the left button is
// released after a drag apply; otherwise every later edit of that sheet would go
// unrecorded.
#pragma once

#include <QObject>
#include <cstdint>
#include <set>

class RVUndoHold : public QObject {
    Q_OBJECT
public:
    // Watches the application's mouse events; none are watched without an application.
    RVUndoHold();

    // Tells the engine, before an apply for the window, whether the apply is part of a
    // left-button drag.
    void beforeApply(uint64_t windowID);
    bool isLeftDrag() const { return m_leftDown && m_moved; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReleaseHolds();

    bool m_leftDown = false;
    bool m_moved = false;
    // The windows whose last apply was a drag apply.
    std::set<uint64_t> m_held;
};
