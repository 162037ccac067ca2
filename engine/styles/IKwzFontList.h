// The engine's font list as text and styles see it. Character shapes hold 16-bit face
// ids, one per language class (0 "major": every face the host offers; 1 "minor": its East
// Asian faces); every id indexes one table shared by both classes, counted from 1. A face
// carries flags: bits 0-1 its kind (the host's faces have kind 1), bit 2 a substitute (a
// face a document named that the host lacks, drawn with another face, its real face).
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "foundation/CKwzCache.h"
#include "foundation/IUnknown.h"
#include "foundation/KwzSlot.h"

class IPlvSubstFaces;

inline constexpr uint32_t PLV_FONT_SLOTS = 2;
// Characters of a face name with its terminator.
inline constexpr uint32_t PLV_FACE_NAME_LEN = 64;
inline constexpr uint32_t KWZ_FACE_KIND_MASK = 0x3;
inline constexpr uint32_t KWZ_FACE_SUBSTITUTE = 0x4;
inline constexpr uint32_t KWZ_PANOSE_LEN = 10;
// Metrics record sizes: not measured, a PANOSE known but not measured, measured.
inline constexpr int32_t KWZ_METRICS_NONE = 0;
inline constexpr int32_t KWZ_METRICS_PANOSE = -1;
inline constexpr int32_t KWZ_METRICS_SIZE = 112;

// The public form of a face: the name (always terminated) and the flags (low 8 bits).
struct tagKWZFONTFACE {
    wchar_t szName[PLV_FACE_NAME_LEN];
    uint32_t nFlags;
};

// The text metrics of a face in the units of a face 1024 high; the height field is the
// face's EM square as text measuring uses it. All bytes past the named fields are 0.
struct KWZTEXTMETRICS {
    int32_t nSize;  // KWZ_METRICS_*
    int32_t nHeight;
    int32_t nAscent;
    int32_t nDescent;
    // Family kind, serif style, weight, proportion, contrast, stroke variation, arm
    // style, letterform, midline, x-height.
    uint8_t panose[KWZ_PANOSE_LEN];
    uint8_t reserved[KWZ_METRICS_SIZE - 16 - KWZ_PANOSE_LEN];
};
static_assert(sizeof(KWZTEXTMETRICS) == KWZ_METRICS_SIZE);

// One face of the list, as the face cache keeps it.
struct CKwzFaceItem {
    uint8_t m_nLang;
    tagKWZFONTFACE m_face;
    uint16_t m_nFaceID;
    uint16_t m_nRealFaceID;  // a substitute's real face
    KWZTEXTMETRICS m_metrics;
    uint8_t m_nBaseName;  // 0 not asked, 1 a base font name is known, 2 none
    int64_t m_nCJK;       // -1 not asked, else the answer

    // The name hash (h * 33 + c, a-z as A-Z) with the class at bit 4 and the flags at bit 8.
    uint32_t GetHash() const
    {
        return KwzCacheHashString(m_face.szName) | (static_cast<uint32_t>(m_nLang) << 4) | (m_face.nFlags << 8);
    }
    // Same class and flags and the same name, a-z compared as A-Z.
    bool Compare(const CKwzFaceItem& other) const
    {
        if (m_nLang != other.m_nLang || m_face.nFlags != other.m_face.nFlags)
            return false;
        const auto upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; };
        for (uint32_t i = 0; i < PLV_FACE_NAME_LEN; ++i) {
            if (upper(m_face.szName[i]) != upper(other.m_face.szName[i]))
                return false;
            if (m_face.szName[i] == L'\0')
                return true;
        }
        return true;
    }
    bool IsSubstitute() const { return (m_face.nFlags & KWZ_FACE_SUBSTITUTE) != 0; }
    bool HasPanose() const
    {
        return std::any_of(std::begin(m_metrics.panose), std::end(m_metrics.panose), [](uint8_t b) { return b != 0; });
    }
};

class IKwzFontList : public IUnknown {
public:
    virtual int64_t ReservedA() = 0;
    virtual int64_t ReservedB() = 0;
    // The id of the face with exactly this class, flags and name; -1 when none.
    virtual int32_t GetFaceID(uint32_t lang, const wchar_t* name, uint32_t flags) = 0;
    // The id of the real face of the class's default face; 0 when none.
    virtual uint32_t GetDefaultFaceID(uint32_t lang) = 0;
    // The name of the real face of the id; without any face, the typography's default
    // name for the class, in a buffer the next such answer overwrites.
    virtual const wchar_t* GetFaceName(uint32_t lang, uint32_t faceId) = 0;
    // The flags of the real face of the id; 1 when there is no face.
    virtual uint32_t GetFaceFlags(uint32_t lang, uint32_t faceId) = 0;
    // The metrics of the real face of the id, measured on the first request; null when
    // there is no face.
    virtual const KWZTEXTMETRICS* GetFaceMetrics(uint32_t lang, uint32_t faceId) = 0;

    // The face of the id: 0, an id past the table or an empty entry stands for the
    // class's default face; null only when the class has no face at all.
    virtual CKwzFaceItem* _GetFaceItem(uint32_t lang, uint32_t faceId) = 0;
    // As _GetFaceItem, a substitute replaced by its real face.
    virtual CKwzFaceItem* _GetRealFaceItem(uint32_t lang, uint32_t faceId) = 0;

protected:
    ~IKwzFontList() override = default;
};

// The full list the engine holds: enumeration, recent faces and substitutes.
class IPlvFontList : public IKwzFontList {
public:
    // Loads the class; whether it has at least one face.
    virtual bool HasFaces(uint32_t lang) = 0;
    // Walks the class's faces in the order they were added (start with the cursor -1; it
    // ends null); substitutes show only for a book that uses them.
    virtual const tagKWZFONTFACE* EnumFace(intptr_t& cursor, uint32_t lang, const IPlvSubstFaces* book) = 0;
    // Moves the face to the front of the recent faces; its id, or -1 for an unknown face.
    virtual int32_t AddRecentFace(uint32_t lang, const tagKWZFONTFACE& face) = 0;
    // All bits set when the first recent slot is used (the start of the walk), else 0.
    virtual int64_t HasRecentFaces(uint32_t lang) = 0;
    virtual const tagKWZFONTFACE* EnumRecentFace(int64_t& cursor, uint32_t lang, const IPlvSubstFaces* book) = 0;
    virtual int32_t AddUserRecentFace(uint32_t lang, const tagKWZFONTFACE& face) = 0;
    virtual int64_t HasUserRecentFaces(uint32_t lang) = 0;
    virtual const tagKWZFONTFACE* EnumUserRecentFace(int64_t& cursor, uint32_t lang, const IPlvSubstFaces* book) = 0;
    virtual void ClearUserRecentFaces() = 0;
    // The record of the real face of the named face (the class's default face for one
    // the list does not know); false only when there is no face at all.
    virtual bool GetRealFace(uint32_t lang, const tagKWZFONTFACE& face, tagKWZFONTFACE& real) = 0;
    // Makes real (not a substitute) the real face of the substitute and has every open
    // map formatted again; false, nothing changed, otherwise.
    virtual bool SetRealFace(uint32_t lang, const tagKWZFONTFACE& substitute, const tagKWZFONTFACE& real) = 0;

protected:
    ~IPlvFontList() override = default;
};

// The font list the text and the styles measure and name faces with: the engine installs
// its own when it is made and takes it out when it goes.
struct PlvEngineFontListSlot : KwzSlot<IPlvFontList*, PlvEngineFontListSlot> {};

// The installed font list; null without an engine.
inline IPlvFontList* PlvGetEngineFontList()
{
    return PlvEngineFontListSlot::Get();
}
