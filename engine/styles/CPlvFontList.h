// The engine's font list: the faces of each language slot (0 Latin, 1 other scripts),
// numbered from 1 in the order they are added. Text holds face ids; id 0, an id beyond
// the list and an emptied entry all stand for the language's default face.
#pragma once

#include <cstdint>

#include "engine/styles/IKwzFontList.h"
#include "foundation/CKwzArray.h"
#include "foundation/CKwzStringW.h"

inline constexpr uint32_t PLV_FONT_SLOTS = 2;
inline constexpr uint32_t PLV_FACE_NAME_LEN = 64;

// One face of a language slot. The name buffer is always terminated.
struct CPlvFaceItem {
    wchar_t m_szName[PLV_FACE_NAME_LEN];
    uint8_t m_nType;
    uint16_t m_nID;  // 0: an emptied entry
    bool m_bCJK;
    bool m_bHasMetrics;
    tagKWZTEXTMETRICS m_metrics;
};

class CPlvFontList : public IKwzFontList {
public:
    CPlvFontList() = default;
    CPlvFontList(const CPlvFontList&) = delete;
    CPlvFontList& operator=(const CPlvFontList&) = delete;
    ~CPlvFontList() override = default;

    // Adds a face (the name cut to 63 characters) and answers its id, or -1 for a bad
    // slot, an empty name, a full list or no memory. The first face of a slot becomes
    // its default face. A face already listed with that name and type answers its id.
    int32_t _AddFace(uint32_t slot, const wchar_t* name, uint8_t type, const tagKWZTEXTMETRICS* metrics = nullptr,
                     bool cjk = false);
    // Empties an entry; its id then shows the default face. False for an unknown id.
    bool _RemoveFace(uint32_t slot, uint32_t faceId);
    // Makes a listed face the default face of its slot.
    bool _SetDefaultFaceID(uint32_t slot, uint32_t faceId);
    uint32_t _GetDefaultFaceID(uint32_t slot) const;
    int32_t _GetFaceCount(uint32_t slot) const;

    // The face item of (slot, id): the default face stands in for 0, an unknown id and
    // an emptied entry; null when the language has no face at all.
    const CPlvFaceItem* _GetFaceItem(uint32_t slot, uint32_t faceId) const;
    // The face actually used for the id (no substitution is made on this platform).
    const CPlvFaceItem* _GetRealFaceItem(uint32_t slot, uint32_t faceId) const;
    // The id of a listed face of that name (compared without case) and type, or -1.
    int32_t _GetFaceID(uint32_t slot, const wchar_t* name, uint8_t type) const;

    const wchar_t* _GetRealFaceName(uint32_t slot, uint32_t faceId) const override;
    uint8_t _GetRealFaceType(uint32_t slot, uint32_t faceId) const override;
    const tagKWZTEXTMETRICS* _GetTextMetrics(uint32_t slot, uint32_t faceId) const override;
    bool _HasCJKSupport(uint32_t slot, uint32_t faceId) const override;

private:
    const CPlvFaceItem* _GetListed(uint32_t slot, uint32_t faceId) const;

    CKwzArray<CPlvFaceItem, const CPlvFaceItem&> m_faces[PLV_FONT_SLOTS];
    uint32_t m_nDefault[PLV_FONT_SLOTS] = {0, 0};
    // The language default names answered when a slot has no face.
    mutable CKwzStringW m_defaultName[PLV_FONT_SLOTS];
};

// The default font face name and type of a language slot. False for an unknown slot.
bool FpsGetDefaultFontName(uint32_t slot, CKwzStringW& name, uint8_t& type);

// The engine's font list: the engine enters its list here when it is made and clears
// the entry when it is destroyed.
inline CPlvFontList* g_pPlvFontList = nullptr;

inline CPlvFontList* PlvGetFontList()
{
    return g_pPlvFontList;
}
