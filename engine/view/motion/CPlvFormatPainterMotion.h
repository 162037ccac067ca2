// The pointer mode that pastes a copied format onto what the user clicks: a topic (also
// through its picture or icon marker), a relationship or a boundary. The cursor tells
// whether the object under the pointer takes the format; a click selects the object and
// runs the format paste, one undo step per click. A single apply ends with its click, a
// multi apply with a click on nothing or a cancel; the end runs the format clear, which
// forgets the copied format.
#pragma once

#include <cstdint>

#include "engine/view/motion/CPlvMotion.h"
#include "params/axon/PlvAxonIDs.h"

class CPlvCtrl;

// The host's cursors of the mode.
inline constexpr int32_t PLVCURSOR_FORMAT_PAINTER = 28;
inline constexpr int32_t PLVCURSOR_FORMAT_PAINTER_NONE = 30;

class CPlvFormatPainterMotion : public CPlvMotion {
public:
    CPlvFormatPainterMotion() = default;

    void OnCancel() override;
    void OnAfterMouseMove(const tagPOINT& point) override;
    void OnAfterClick(const tagPOINT& point) override;
    void OnAfterDoubleClick(const tagPOINT& point) override { OnAfterClick(point); }
    // The mode ends: the host's hint hidden, the view's pointer mode left, the default
    // motion current again and the format clear run once on the view's controller.
    void OnFinish() override;

    // Starts the mode in the view; always true.
    bool _BeginFormatPaint(CPlvView* view, bool multiApply);
    // The object under the pointer that a click would format, kept as the current control,
    // and the cursor for it: 28 when there is one, else 30.
    int32_t _EvaluateTarget();
    // Selects the current control and pastes the format onto it.
    void _ApplyFormat();

    CPlvCtrl* _GetCurrentCtrl() const { return m_currentCtrl; }
    void _SetCurrentCtrl(CPlvCtrl* ctrl) { m_currentCtrl = ctrl; }
    uint32_t _GetCursorType() const { return m_cursorType; }
    void _SetCursorType(uint32_t type) { m_cursorType = type; }
    bool _GetMultiApply() const { return m_multiApply; }
    void _SetMultiApply(bool on) { m_multiApply = on; }

private:
    CPlvCtrl* m_currentCtrl = nullptr;
    uint32_t m_cursorType = 0;
    bool m_multiApply = false;
    // Set while the mode ends: the clear it runs cancels the view's mode once more.
    bool m_finishing = false;
};

// The process's format painter, bound to the drawing library; null without one.
CPlvFormatPainterMotion* PlvGetFormatPainterMotion();
// The view's mode request: the format painter starts in the view, with multi apply when
// the value is not 0.
void PlvSetUpFormatPainter(CPlvView* view, int64_t value);
