// The font list as the text measurement sees it: the real face behind a face id of a
// language slot, its metrics and whether it can show CJK characters. Faces are kept
// per language slot: 0 Latin, 1 other scripts.
#pragma once

#include <cstdint>

#include "foundation/CKwzStringW.h"

inline constexpr uint32_t PLV_FONT_SLOTS = 2;
inline constexpr uint32_t PLV_FACE_NAME_LEN = 64;

// The text metrics of one face, in the face's design units.
struct tagKWZTEXTMETRICS {
    int32_t height;    // ascent + descent
    int32_t emSquare;  // design units per em
    int32_t ascent;
    int32_t descent;
};

// One face of a language slot. The name buffer is always terminated.
struct CPlvFaceItem {
    wchar_t m_szName[PLV_FACE_NAME_LEN];
    uint8_t m_nType;
    uint16_t m_nID;  // 0: an emptied entry
    bool m_bCJK;
    bool m_bHasMetrics;
    tagKWZTEXTMETRICS m_metrics;
};

class IKwzFontList {
public:
    // The face item of (slot, id): the default face stands in for 0, an unknown id and
    // an emptied entry; null when the language has no face at all.
    virtual const CPlvFaceItem* _GetFaceItem(uint32_t slot, uint32_t faceId) const = 0;
    // The id of a listed face of that name (compared without case) and type, or -1.
    virtual int32_t _GetFaceID(uint32_t slot, const wchar_t* name, uint8_t type) const = 0;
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

// The default font face name and type of a language slot: the faces the platform's font
// configuration always offers. False for an unknown slot.
inline bool FpsGetDefaultFontName(uint32_t slot, CKwzStringW& name, uint8_t& type)
{
    static const wchar_t* const kNames[PLV_FONT_SLOTS] = {L"DejaVu Sans", L"Noto Sans CJK SC"};
    if (slot >= PLV_FONT_SLOTS)
        return false;
    name = kNames[slot];
    type = 1;
    return true;
}

// The engine's font list: the engine enters its list here when it is made and clears
// the entry when it is destroyed.
inline IKwzFontList* g_pPlvFontList = nullptr;

inline IKwzFontList* PlvGetFontList()
{
    return g_pPlvFontList;
}
