// The engine's side of the pasteboard exchange: four calls of the host's table. The host
// keeps the pasteboard and answers whether it holds text or a picture that the engine
// has neither written nor taken since its last reset.
#pragma once

#include "engine/shell/FrameApiImage.h"

// Hands the host the copy's text and picture file; an empty text means no text, an
// empty path no picture. Both must not be null.
inline void FrameApiSetClipBoard(const wchar_t* text, const wchar_t* picturePath)
{
    if (auto proc = PlvHostTable::Get().setClipBoard; proc != nullptr)
        proc(text, picturePath);
}

// The pasteboard's text and the path of a PNG file with its picture, each null when
// absent; the host keeps the texts, which are read at once.
inline void FrameApiGetClipBoard(const wchar_t** text, const wchar_t** picturePath)
{
    *text = nullptr;
    *picturePath = nullptr;
    if (auto proc = PlvHostTable::Get().getClipBoard; proc != nullptr)
        proc(text, picturePath);
}

// Whether the pasteboard holds content newer than the engine's last copy or paste.
inline bool FrameApiGetClipBoardStatus()
{
    auto proc = PlvHostTable::Get().getClipBoardStatus;
    return proc != nullptr && (proc() & 1) != 0;
}

// The engine owns what the pasteboard holds now.
inline void FrameApiResetClipBoardStatus()
{
    if (auto proc = PlvHostTable::Get().resetClipBoardStatus; proc != nullptr)
        proc();
}
