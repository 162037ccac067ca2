// The caret of one view: embedded in the view's platform view, it shows the range's
// caret position (a focused topic or a text caret), scrolls the view to it and carries
// out the caret commands that depend on the screen. The view calls it at the end of a
// paint, on idle and after small scrolls; until its work is built every call changes
// nothing.
#pragma once

#include <cstdint>

class CPlvNeuron;
class CPlvSomaComponent;
class CPlvView;

class CPlvCaret {
public:
    explicit CPlvCaret(CPlvView* view) { _Init(view); }

    // Binds the caret to the view and forgets what it remembered.
    void _Init(CPlvView* view)
    {
        m_view = view;
        m_textBoxListID = 0;
        m_rememberedX = kUnset;
        m_rememberedY = kUnset;
        m_focusTopic = nullptr;
        m_focusItem = nullptr;
        m_busy = 0;
    }
    CPlvView* _GetView() const { return m_view; }

    // Refreshes the caret when the view's pending update word asks for it; non-zero when
    // nothing had to be done.
    int32_t _UpdateCaret(int32_t) { return 1; }
    // A caret command (bit 0 of flags extends the selection); true when something was
    // done.
    bool _DoCaretCommand(uint32_t, uint32_t) { return false; }

private:
    static constexpr int32_t kUnset = static_cast<int32_t>(0x80000000u);

    uint32_t m_textBoxListID = 0;
    int32_t m_rememberedX = kUnset;
    int32_t m_rememberedY = kUnset;
    CPlvNeuron* m_focusTopic = nullptr;
    CPlvSomaComponent* m_focusItem = nullptr;
    CPlvView* m_view = nullptr;
    uint8_t m_busy = 0;
};
