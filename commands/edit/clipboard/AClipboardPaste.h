// Paste (32820, 32819): the engine's clipboard, after it took in what another
// application put on the pasteboard, into the targets of the selection. Text outside
// text editing arrives as an outline: one topic per line below the caret topic, a line's
// leading tabs giving its depth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class CPlvMarker;
class CPlvNeuron;
class IPlvMarker;

// The deepest outline level a pasted line takes: deeper lines stay at it, so that the
// saved map nests no deeper than its stored form can be read back.
inline constexpr size_t PLVOUTLINE_MAX_LEVEL = 200;

class AClipboardPaste : public TPlvAxon<AClipboardPaste> {
public:
    // Disabled when the clipboard has nothing; in text editing, unless the host says its
    // pasteboard holds a string.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;

private:
    // The outline paste of the source's text below the target's caret topic; false when a
    // line's topic could not be made or written (the lines made before stay).
    bool _PasteTextLines(CPlvMarker* target, IPlvMarker* source);
    // Makes the line's topic at the line's level below the topic of the level above,
    // empty topics filling skipped levels, and pushes it.
    bool _OpenLineTopic(CPlvMarker* target, const std::wstring& line);
    // Replaces the title of the target's caret topic by the line (trailing blanks and
    // leading tabs left out).
    bool _SetLineText(CPlvMarker* target, const std::wstring& line);
    bool _PasteLine(CPlvMarker* target, const std::wstring& line);

    // The open outline levels: the caret topic at the start, then the last topic made on
    // each deeper level. Empty between pastes.
    std::vector<CPlvNeuron*> m_levels;
};
