// The selection and caret of an editing controller.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CKwzArchive;
class CPlvCtrl;
class CPlvListPos2;
class CPlvNeuron;
class CPlvTopicPos2;
class IPlvSoma;

// Edit modes (_GetEditMode).
inline constexpr uint32_t PLV_EDITMODE_NONE = 0;
inline constexpr uint32_t PLV_EDITMODE_TOPIC = 1;
inline constexpr uint32_t PLV_EDITMODE_TEXT = 2;

// Selection kinds: the low four bits of the selection mode; 0 is no selection.
inline constexpr uint32_t PLV_SELKIND_MASK = 0xF;
inline constexpr uint32_t PLV_SELKIND_NONE = 0;
inline constexpr uint32_t PLV_SELKIND_TEXT = 1;
inline constexpr uint32_t PLV_SELKIND_CTRL = 4;
inline constexpr uint32_t PLV_SELKIND_TOPIC = 6;
inline constexpr uint32_t PLV_SELKIND_BOUNDARY = 7;
inline constexpr uint32_t PLV_SELKIND_RELATIONSHIP = 9;

// Topic caret movements (_MoveTopicCaret): the first and last command.
inline constexpr uint32_t PLV_TOPICCARET_FIRST = 33608;
inline constexpr uint32_t PLV_TOPICCARET_LAST = 33621;
// Text caret movements (_MoveTextCaret): the first and last command, and those other
// components ask for.
inline constexpr uint32_t PLV_TEXTCARET_FIRST = 33664;
inline constexpr uint32_t PLV_TEXTCARET_LAST = 33696;
inline constexpr uint32_t PLV_TEXTCARET_LIST_END = 33683;
inline constexpr uint32_t PLV_TEXTCARET_LIST_BEGIN = 33682;
// The flag of a movement that extends the selection.
inline constexpr uint32_t PLV_TEXTCARET_EXTEND = 1;

// Notification flags of a caret placement (_SetTopicPos): the low byte 0xFF places the
// caret without comparing it with the one before.
inline constexpr uint32_t PLV_CARET_NOTIFY_FRESH = 0xFF;

class IPlvRange : public IUnknown {
public:
    // 0 none, 1 topic, 2 text.
    virtual uint32_t _GetEditMode() = 0;
    // The kind in the low four bits, further mode bits above; 0 no selection.
    virtual uint32_t _GetSelectionMode() = 0;
    // Drops the selection, with notification; nothing without one.
    virtual void _CancelSelection() = 0;
    // Moves the caret between topics by the command (PLV_TOPICCARET_*); bit 0 of flags
    // extends the topic selection. False when the caret could not move.
    virtual bool _MoveTopicCaret(uint32_t, uint32_t) { return false; }
    // Moves the text caret by the movement command (PLV_TEXTCARET_*); bit 0 of flags
    // extends the selection. False when the caret could not move.
    virtual bool _MoveTextCaret(uint32_t, uint32_t) { return false; }
    // The caret topic; null when there is none.
    virtual CPlvNeuron* _GetNeuron() { return nullptr; }
    // Selects the topic (with extend, the run of siblings from the selection to it);
    // false when it could not.
    virtual bool _SelectNeuron(bool, CPlvNeuron*) { return false; }
    // The item of boundary or relationship selection record index (-1 counts as 0); null
    // in a selection of another kind.
    virtual IPlvSoma* _GetSelectedSoma(int32_t) const { return nullptr; }
    // The control of control-selection record index; with -1 the single selected
    // control; null when there is none.
    virtual CPlvCtrl* _GetSelectedCtrl(int32_t index) = 0;

    // Members the lower layers call beside the operations above.
    // The kind word of the text list under the caret (its first operation's answer);
    // false, with kind untouched, when the caret is in no text list.
    virtual bool _GetCaretListKind(uint32_t* kind) = 0;
    // Topic editing, no selection, the caret and the reference points cleared.
    virtual void _Reset() = 0;
    // Moves the caret to the position (null: nowhere) and notifies the controller with
    // the flags; answers the controller's update result.
    virtual int32_t _SetTopicPos(const CPlvTopicPos2* pos, uint32_t flags) = 0;
    // The caret, and its place in text.
    virtual CPlvTopicPos2* _GetTopicPos() = 0;
    virtual CPlvListPos2* _GetPos() = 0;
    // Moves the text caret to the place and notifies with the flags.
    virtual int32_t _SetListPos(const CPlvListPos2* pos, uint32_t flags) = 0;
    // Stores the selection (its mode, then its records) into the archive, or restores
    // it from there; a failure throws the stream layer's error code.
    virtual void _SerializeSelection(CKwzArchive& archive, bool storing) = 0;
};
