// The pointer mode that places a floating topic (or a floating picture) with the next
// click: the cursor tells whether the point under it takes one (empty map and branch
// lines do, topics and items do not); a click ends the mode and, where it may, inserts the
// topic at the nearest free place as one undo step.
#pragma once

#include <cstdint>

#include "engine/view/motion/CPlvMotion.h"
#include "params/axon/PlvAxonIDs.h"

// The host's cursors of the mode.
inline constexpr int32_t PLVCURSOR_FLOATING_ADD = 4;
inline constexpr int32_t PLVCURSOR_FLOATING_NONE = 5;

class CPlvFloatingTopicMotion : public CPlvMotion {
public:
    CPlvFloatingTopicMotion() = default;

    bool CanLeaveMotion() override { return false; }
    void OnCancel() override;
    void OnAfterMouseMove(const tagPOINT& point) override;
    void OnAfterClick(const tagPOINT& point) override;
    // The mode ends: the arrow cursor, the view's pointer mode left and the default motion
    // current again.
    void OnFinish() override;

    // Starts the mode in the view, for a floating picture when picture is set; always
    // true.
    bool _Begin(CPlvView* view, bool picture);
    // 4 where a click places a floating topic, else 5.
    int32_t _GetPlaceCursor();
    // Asks the user for a picture and inserts it in a new floating topic at the pixel
    // point; false when the user declines or nothing is inserted.
    bool _InsertPictureTopic(CPlvView* view, const tagPOINT& point);

    uint32_t _GetCursorType() const { return m_cursorType; }
    void _SetCursorType(uint32_t type) { m_cursorType = type; }
    bool _GetInsertPicture() const { return m_insertPicture != 0; }
    void _SetInsertPicture(bool on) { m_insertPicture = on ? 1 : 0; }

private:
    uint32_t m_cursorType = 0;
    uint8_t m_insertPicture = 0;
};

// The process's floating topic motion, bound to the drawing library; null without one.
CPlvFloatingTopicMotion* PlvGetFloatingTopicMotion();
// The view's mode request: the mode starts in the view, for a picture when the value is
// not 0.
void PlvSetUpFloatingTopic(CPlvView* view, int64_t value);
