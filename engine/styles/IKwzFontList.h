// The font list as the text measurement sees it: the real face behind a face id of a
// language slot, its metrics and whether it can show CJK characters. Faces are kept
// per language slot: 0 Latin, 1 other scripts.
#pragma once

#include <cstdint>

// The text metrics of one face, in the face's design units.
struct tagKWZTEXTMETRICS {
    int32_t height;    // ascent + descent
    int32_t emSquare;  // design units per em
    int32_t ascent;
    int32_t descent;
};

class IKwzFontList {
public:
    // The name of the real face of (slot, id), or the language's default font name when
    // there is none.
    virtual const wchar_t* _GetRealFaceName(uint32_t slot, uint32_t faceId) const = 0;
    // Its face type byte, or 1 when there is none.
    virtual uint8_t _GetRealFaceType(uint32_t slot, uint32_t faceId) const = 0;
    // Its text metrics, or null when they are not known.
    virtual const tagKWZTEXTMETRICS* _GetTextMetrics(uint32_t slot, uint32_t faceId) const = 0;
    // Whether the real face can show Chinese, Japanese and Korean characters.
    virtual bool _HasCJKSupport(uint32_t slot, uint32_t faceId) const = 0;

protected:
    virtual ~IKwzFontList() = default;
};
