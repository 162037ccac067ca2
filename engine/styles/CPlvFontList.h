// The engine's font list: the faces of each language slot (0 Latin, 1 other scripts),
// numbered from 1 in the order they are added. Text holds face ids; id 0, an id beyond
// the list and an emptied entry all stand for the language's default face.
#pragma once

#include <cstdint>

#include "engine/styles/IKwzFontList.h"
#include "foundation/CKwzArray.h"
#include "foundation/CKwzStringW.h"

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

    const CPlvFaceItem* _GetFaceItem(uint32_t slot, uint32_t faceId) const override;
    // The face actually used for the id (no substitution is made on this platform).
    const CPlvFaceItem* _GetRealFaceItem(uint32_t slot, uint32_t faceId) const;
    int32_t _GetFaceID(uint32_t slot, const wchar_t* name, uint8_t type) const override;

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
