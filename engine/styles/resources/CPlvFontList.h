// The engine's font list: the faces the host offers (asked per language class on first
// use), substitutes for the faces documents name that the host lacks, the class defaults
// from the typography, and the recent and user-recent faces, which persist in the
// settings registry under "PLV\Fonts\MRU" and "PLV\Fonts\UserMRU". Faces are only ever
// added; their ids stay valid for the list's life.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/styles/IKwzFontList.h"
#include "foundation/CKwzCache.h"

class CPlvDataBlock;
class CPlvXMLBlock;
class IPlvBookContainer;
class IPlvMarkerList;

inline constexpr uint32_t PLV_RECENT_FACES = 10;
inline constexpr uint16_t PLV_NO_FACE = 0xFFFF;
// The largest recent-face registry value: flags, 63 characters and the terminator.
inline constexpr int PLV_RECENT_VALUE_MAX = 4 + 4 * static_cast<int>(PLV_FACE_NAME_LEN);

// A recent-face registry value read within its own bytes: a value too short for the flags
// and a terminator, or with an empty name, is refused; a name without terminator ends
// with the value, cut to 63 characters.
bool PlvDecodeRecentFace(const uint8_t* bytes, int count, tagKWZFONTFACE& face);
// The value of a face; answers its byte count.
int PlvEncodeRecentFace(const tagKWZFONTFACE& face, uint8_t (&bytes)[PLV_RECENT_VALUE_MAX]);

class CPlvFontList : public IPlvFontList {
public:
    CPlvFontList();
    CPlvFontList(const CPlvFontList&) = delete;
    CPlvFontList& operator=(const CPlvFontList&) = delete;
    // Saves the recent lists of the loaded classes.
    ~CPlvFontList() override;

    // Owned by the engine: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    int64_t ReservedA() override { return 0; }
    int64_t ReservedB() override { return 0; }

    int32_t GetFaceID(uint32_t lang, const wchar_t* name, uint32_t flags) override;
    uint32_t GetDefaultFaceID(uint32_t lang) override;
    const wchar_t* GetFaceName(uint32_t lang, uint32_t faceId) override;
    uint32_t GetFaceFlags(uint32_t lang, uint32_t faceId) override;
    const KWZTEXTMETRICS* GetFaceMetrics(uint32_t lang, uint32_t faceId) override;
    CKwzFaceItem* _GetFaceItem(uint32_t lang, uint32_t faceId) override;
    CKwzFaceItem* _GetRealFaceItem(uint32_t lang, uint32_t faceId) override;

    bool HasFaces(uint32_t lang) override;
    const tagKWZFONTFACE* EnumFace(intptr_t& cursor, uint32_t lang, const IPlvSubstFaces* book) override;
    int32_t AddRecentFace(uint32_t lang, const tagKWZFONTFACE& face) override;
    int64_t HasRecentFaces(uint32_t lang) override;
    const tagKWZFONTFACE* EnumRecentFace(int64_t& cursor, uint32_t lang, const IPlvSubstFaces* book) override;
    int32_t AddUserRecentFace(uint32_t lang, const tagKWZFONTFACE& face) override;
    int64_t HasUserRecentFaces(uint32_t lang) override;
    const tagKWZFONTFACE* EnumUserRecentFace(int64_t& cursor, uint32_t lang, const IPlvSubstFaces* book) override;
    void ClearUserRecentFaces() override;
    bool GetRealFace(uint32_t lang, const tagKWZFONTFACE& face, tagKWZFONTFACE& real) override;
    bool SetRealFace(uint32_t lang, const tagKWZFONTFACE& substitute, const tagKWZFONTFACE& real) override;

    int32_t _GetFaceID(uint32_t lang, const tagKWZFONTFACE& face) { return GetFaceID(lang, face.szName, face.nFlags); }
    // Adds a face (the name cut to 63 characters) to the class, loading it first; its
    // new id, or -1 for a face the class holds already (class, flags and name alike, the
    // name's case aside) or no memory.
    int32_t _AddFace(uint32_t lang, const wchar_t* name, uint32_t flags);
    // The face id a document's face resolves to in this run: a face the typography knows,
    // else a substitute (made once, drawing with the typography's substitute or the
    // class's default face), which the book records. 0 when a needed substitute cannot
    // be added; -1 only when the class cannot be loaded.
    int32_t _ResolveFace(uint32_t lang, IPlvSubstFaces* book, const wchar_t* name, uint32_t flags,
                         const uint8_t* panose, const wchar_t* baseName);

    // Record 20: writes the face of (lang, id), or reads one and answers the resolved id
    // (a read that resolves nothing fails through the block's error mode).
    int32_t _SerializeFont(CPlvDataBlock& block, uint32_t lang, uint32_t faceId);
    // "m:Font": writes the face under the block's parent element with the index, or reads
    // the parent element (the caller makes it the "m:Font" element); 0 for nothing.
    int32_t _SerializeFontPLVX(CPlvXMLBlock& block, uint32_t lang, uint32_t faceId, uint32_t index);

    // The recent lists to and from the settings registry; done by loading and destroying,
    // and open to callers that keep the list alive.
    void _SaveRecentFaces();

    // The open books and the controllers whose maps a new real face formats again: the
    // engine gives its own; a list without them formats nothing.
    void _SetOpenMaps(IPlvBookContainer* books, IPlvMarkerList* markers)
    {
        m_openBooks = books;
        m_openMarkers = markers;
    }

private:
    struct RecentList {
        uint16_t ids[PLV_RECENT_FACES];
    };
    struct LangState {
        int32_t count = -1;  // -1 while not loaded
        RecentList recent;
        RecentList userRecent;
        uint16_t defaultFace = 0;
    };

    bool _LoadClass(uint32_t lang);
    void _LoadHostFaces(uint32_t lang);
    void _LoadDefaultFace(uint32_t lang);
    int32_t _FindSubstitute(uint32_t lang, const wchar_t* name, uint32_t flags, const wchar_t* baseName);
    int32_t _AddSubstitute(uint32_t lang, IPlvSubstFaces* book, const wchar_t* name, uint32_t flags,
                           const uint8_t* panose);
    uint16_t _SubstituteRealFace(uint32_t lang, const wchar_t* name);
    bool _ShownFor(const CKwzFaceItem* item, const IPlvSubstFaces* book) const;

    int32_t _AddToRecent(RecentList& list, uint32_t lang, const tagKWZFONTFACE& face);
    const tagKWZFONTFACE* _EnumRecent(RecentList& list, bool answerDefault, int64_t& cursor, uint32_t lang,
                                      const IPlvSubstFaces* book);
    void _ReadRecent(uint32_t lang, bool user);
    void _SaveRecent(bool user);

    bool _BaseFontName(CKwzFaceItem& item, wchar_t* name);

    CKwzCache<CKwzFaceItem> m_cache;
    bool m_hasCache = false;
    std::vector<CKwzFaceItem*> m_faces;
    LangState m_lang[PLV_FONT_SLOTS];
    IPlvBookContainer* m_openBooks = nullptr;
    IPlvMarkerList* m_openMarkers = nullptr;
};
