/*
 * Gives each font name of a class a face id, and finds the face, its metrics and its place in the
 * enumeration from that id. The cache looks items up by class, name and flags; m_faces points to
 * the same items in the order they were added, and an id is a position in it, shared by all
 * classes. Lookups go through _LoadClass, which fills a class on first use. A document's font goes
 * through _ResolveFace, which answers a loaded face if it can and otherwise a substitute item
 * carrying the id of a real face; the name, flag and metrics getters follow that id.
 */
#include "engine/styles/resources/CPlvFontList.h"

#include <algorithm>
#include <cwchar>
#include <new>

#include "engine/book/IPlvSubstFaces.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/styles/PlvOpenMaps.h"
#include "engine/text/measure/PlvFontServices.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/forms/KwzParamSetXML.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterArray.h"
#include "params/xml/XMLite.h"

namespace {

// The host list's set and its arrays per class.
constexpr uint32_t kHostListArrays[PLV_FONT_SLOTS] = {16385, 16386};
// Enough buckets that a host with thousands of families keeps every bucket short.
constexpr uint32_t kCacheBuckets = 4099;

// Cuts the name to PLV_FACE_NAME_LEN - 1 units; null gives an empty name. The whole tail is
// zeroed, so the same name always yields the same array.
void CopyName(wchar_t (&target)[PLV_FACE_NAME_LEN], const wchar_t* name)
{
    size_t length = 0;
    for (; name && name[length] && length < PLV_FACE_NAME_LEN - 1; ++length)
        target[length] = name[length];
    std::fill(target + length, target + PLV_FACE_NAME_LEN, L'\0');
}

// Adding and finding both build their key here, so an overlong name is cut alike on both sides and
// is found again. Only the low byte of the flags takes part: 0x101 gives the same key as 1.
CKwzFaceItem MakeKey(uint32_t lang, const wchar_t* name, uint32_t flags)
{
    CKwzFaceItem key{};
    key.m_nLang = static_cast<uint8_t>(lang);
    CopyName(key.m_face.szName, name);
    key.m_face.nFlags = flags & 0xFF;
    key.m_nCJK = -1;
    return key;
}

}  // namespace

CPlvFontList::CPlvFontList()
{
    // The slots need an explicit empty mark, because id 0 already has a meaning: _GetFaceItem
    // takes it as the class's default face.
    for (LangState& state : m_lang) {
        std::fill(std::begin(state.recent.ids), std::end(state.recent.ids), PLV_NO_FACE);
        std::fill(std::begin(state.userRecent.ids), std::end(state.userRecent.ids), PLV_NO_FACE);
    }
}

CPlvFontList::~CPlvFontList()
{
    _SaveRecentFaces();
}

PRESULT CPlvFontList::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvFontList::_LoadClass(uint32_t lang)
{
    if (lang >= PLV_FONT_SLOTS)
        return false;
    if (!m_hasCache) {
        m_hasCache = m_cache.Create(0, 0, 0, kCacheBuckets);
        if (!m_hasCache)
            return false;
    }
    LangState& state = m_lang[lang];
    if (state.count != -1)
        return true;
    // A count of -1 means not loaded. It must change before the loading starts, because _AddFace
    // and GetFaceID call _LoadClass again and would otherwise recurse without end.
    state.count = 0;
    // Class 1 falls back to the default face of class 0 in _LoadDefaultFace, so class 0 has to be
    // complete first.
    if (lang == 1)
        _LoadClass(0);
    _LoadHostFaces(lang);
    _LoadDefaultFace(lang);
    _ReadRecent(lang, false);
    _ReadRecent(lang, true);
    return true;
}

void CPlvFontList::_LoadHostFaces(uint32_t lang)
{
    const wchar_t* text = nullptr;
    uint32_t length = 0;
    if (!FrameApiGetFontList(&text, &length))
        return;
    CommonMain::XMLite::XMLNode root;
    CKwzParameterSet set;
    // The host's text comes with a length, so it is copied into a string that ends with a zero for
    // Load.
    if (!root.Load(std::wstring(text, length).c_str(), CommonMain::XMLite::XMLDefaultParseSettings()) ||
        !KwzParamSetFromXML(&root, set, nullptr) || set.GetSetID() != PLVSET_HOST_FONT_LIST)
        return;
    // A list without the class's array offers it no face, as an empty array does: the
    // class then takes the typography's default face. A class left without any face
    // reads a document's faces back as faces of their own, and the shapes of default
    // text would no longer be shared with those the map already has.
    CKwzParameterArray names(set.GetArray(kHostListArrays[lang]), true);
    const int64_t count = names.IsEmpty() ? 0 : names.GetCount();
    for (int64_t i = 0; i < count; ++i) {
        const tagKWZPARAM* item = names.GetItemParam(i);
        if (const wchar_t* name = item ? item->GetString() : nullptr; name && *name)
            _AddFace(lang, name, 1);
    }
    if (count == 0) {
        CKwzStringW name;
        uint32_t flags = 1;
        if (FpsGetDefaultFontName(lang, name, flags))
            _AddFace(lang, name, flags);
    }
}

void CPlvFontList::_LoadDefaultFace(uint32_t lang)
{
    LangState& state = m_lang[lang];
    CKwzStringW name;
    uint32_t flags = 1;
    int32_t id = FpsGetDefaultFontName(lang, name, flags) ? GetFaceID(lang, name, flags) : -1;
    if (id <= 0 && lang == 1)
        id = m_lang[0].defaultFace;
    // 0 stands for no default. _GetFaceItem then meets the empty slot 0 and answers null.
    state.defaultFace = static_cast<uint16_t>(id > 0 ? id : 0);
}

int32_t CPlvFontList::_AddFace(uint32_t lang, const wchar_t* name, uint32_t flags)
{
    if (!_LoadClass(lang))
        return -1;
    const CKwzFaceItem key = MakeKey(lang, name, flags);
    // Slot 0 stays null, so real ids start at 1 and callers can test an id with > 0.
    if (m_faces.empty())
        m_faces.push_back(nullptr);
    // Ids are stored in 16 bits. A size of 0xFFFF still gives the last id, 65535; at 65536 the
    // cast below would wrap to 0.
    if (m_faces.size() > 0xFFFF)
        return -1;
    const auto id = static_cast<uint16_t>(m_faces.size());
    CKwzFaceItem* item = m_cache.Add(key);
    if (!item)
        return -1;
    item->m_nFaceID = id;
    try {
        m_faces.push_back(item);
    } catch (const std::bad_alloc&) {
        // Without this the cache would go on finding an item whose id has no slot in m_faces.
        m_cache.Remove(item);
        return -1;
    }
    ++m_lang[lang].count;
    return id;
}

int32_t CPlvFontList::GetFaceID(uint32_t lang, const wchar_t* name, uint32_t flags)
{
    if (!name || !_LoadClass(lang))
        return -1;
    const CKwzFaceItem* item = m_cache.Find(MakeKey(lang, name, flags));
    return item ? item->m_nFaceID : -1;
}

uint32_t CPlvFontList::GetDefaultFaceID(uint32_t lang)
{
    if (!_LoadClass(lang))
        return 0;
    const CKwzFaceItem* item = _GetRealFaceItem(lang, m_lang[lang].defaultFace);
    return item ? item->m_nFaceID : 0;
}

CKwzFaceItem* CPlvFontList::_GetFaceItem(uint32_t lang, uint32_t faceId)
{
    if (!_LoadClass(lang))
        return nullptr;
    const uint32_t defaultFace = m_lang[lang].defaultFace;
    // Id 0 and ids past the end mean the class's default face. The class serves only for that
    // choice: an id within the list is answered whichever class its face belongs to.
    if (faceId == 0 || faceId >= m_faces.size())
        faceId = defaultFace;
    if (faceId < m_faces.size() && m_faces[faceId])
        return m_faces[faceId];
    return faceId != defaultFace && defaultFace < m_faces.size() ? m_faces[defaultFace] : nullptr;
}

CKwzFaceItem* CPlvFontList::_GetRealFaceItem(uint32_t lang, uint32_t faceId)
{
    CKwzFaceItem* item = _GetFaceItem(lang, faceId);
    // One step is enough, as SetRealFace refuses a substitute as the target. A real face id of 0
    // leads to the default face through _GetFaceItem.
    return item && item->IsSubstitute() ? _GetFaceItem(lang, item->m_nRealFaceID) : item;
}

const wchar_t* CPlvFontList::GetFaceName(uint32_t lang, uint32_t faceId)
{
    if (const CKwzFaceItem* item = _GetRealFaceItem(lang, faceId))
        return item->m_face.szName;
    // Shared by all calls, so the pointer answered from it holds only until the next call that
    // finds no face.
    static CKwzStringW s_defaultName;
    uint32_t flags = 1;
    if (!FpsGetDefaultFontName(lang, s_defaultName, flags))
        s_defaultName = L"";
    return s_defaultName;
}

uint32_t CPlvFontList::GetFaceFlags(uint32_t lang, uint32_t faceId)
{
    const CKwzFaceItem* item = _GetRealFaceItem(lang, faceId);
    return item ? item->m_face.nFlags : 1;
}

const KWZTEXTMETRICS* CPlvFontList::GetFaceMetrics(uint32_t lang, uint32_t faceId)
{
    CKwzFaceItem* item = _GetRealFaceItem(lang, faceId);
    if (!item)
        return nullptr;
    // Faces are measured on first request. KWZ_METRICS_PANOSE marks an item that has only its
    // panose bytes, so it still needs measuring.
    if (item->m_metrics.nSize == KWZ_METRICS_NONE || item->m_metrics.nSize == KWZ_METRICS_PANOSE)
        PlvMeasureFace(lang, *item);
    return &item->m_metrics;
}

bool CPlvFontList::HasFaces(uint32_t lang)
{
    return _LoadClass(lang) && m_lang[lang].count > 0;
}

bool CPlvFontList::_ShownFor(const CKwzFaceItem* item, const IPlvSubstFaces* book) const
{
    // A substitute is listed only for a book that has registered it through _AddSubstFace; without
    // a book, only real faces are shown.
    return !item->IsSubstitute() || (book && book->_IsSubstFace(item->m_nFaceID));
}

const tagKWZFONTFACE* CPlvFontList::EnumFace(intptr_t& cursor, uint32_t lang, const IPlvSubstFaces* book)
{
    if (!_LoadClass(lang))
        return nullptr;
    auto qualifies = [&](const CKwzFaceItem* item) { return item->m_nLang == lang && _ShownFor(item, book); };
    // The cursor is the position in the add order of the next face to answer, plus 1.
    size_t next = 1;
    if (cursor == -1) {
        while (next < m_faces.size() && !(m_faces[next] && qualifies(m_faces[next])))
            ++next;
    } else if (cursor > 0) {
        // The previous call already moved the cursor to a qualifying face, so it is not tested
        // again; the caller must keep the same class and book during a walk. With matching faces
        // at 1, 2 and 5, the cursor goes from -1 to 2, 5 and 0, and the call after that answers
        // null.
        next = static_cast<size_t>(cursor);
    } else {
        return nullptr;
    }
    if (next >= m_faces.size()) {
        cursor = 0;
        return nullptr;
    }
    const tagKWZFONTFACE* face = &m_faces[next]->m_face;
    size_t after = next + 1;
    while (after < m_faces.size() && !(m_faces[after] && qualifies(m_faces[after])))
        ++after;
    cursor = after < m_faces.size() ? static_cast<intptr_t>(after) : 0;
    return face;
}

bool CPlvFontList::GetRealFace(uint32_t lang, const tagKWZFONTFACE& face, tagKWZFONTFACE& real)
{
    const int32_t id = _GetFaceID(lang, face);
    const CKwzFaceItem* item = _GetRealFaceItem(lang, id > 0 ? static_cast<uint32_t>(id) : 0);
    if (!item)
        return false;
    real = item->m_face;
    return true;
}

bool CPlvFontList::SetRealFace(uint32_t lang, const tagKWZFONTFACE& substitute, const tagKWZFONTFACE& real)
{
    const int32_t substituteId = _GetFaceID(lang, substitute);
    const int32_t realId = _GetFaceID(lang, real);
    if (substituteId <= 0 || realId <= 0)
        return false;
    CKwzFaceItem* substituteItem = m_faces[static_cast<size_t>(substituteId)];
    const CKwzFaceItem* realItem = m_faces[static_cast<size_t>(realId)];
    // The link may only run from a substitute to a real face, which keeps _GetRealFaceItem from
    // ending on another substitute.
    if (!substituteItem->IsSubstitute() || realItem->IsSubstitute())
        return false;
    substituteItem->m_nRealFaceID = static_cast<uint16_t>(realId);
    // Comes after the new link is set, so that the maps are formatted again with the new face.
    PlvReformatOpenMaps(m_openBooks, m_openMarkers);
    return true;
}

int32_t CPlvFontList::_ResolveFace(uint32_t lang, IPlvSubstFaces* book, const wchar_t* name, uint32_t flags,
                                   const uint8_t* panose, const wchar_t* baseName)
{
    if (!_LoadClass(lang))
        return -1;
    if (!name)
        name = L"";
    const int32_t found = _FindSubstitute(lang, name, flags, baseName);
    if (found > 0)
        return found;
    // Flags of 0 count as 1. The substitute mark is part of the key, so a substitute and a real
    // face of the same name are separate items.
    const uint32_t substituteFlags = (flags == 0 ? 1 : flags) | KWZ_FACE_SUBSTITUTE;
    const int32_t existing = GetFaceID(lang, name, substituteFlags);
    if (existing > 0) {
        // Substitutes are shared by the books, so a book that meets an existing one still has to
        // register it for EnumFace to show it there.
        if (book && GetFaceID(lang, name, flags) <= 0)
            book->_AddSubstFace(static_cast<uint16_t>(existing));
        return existing;
    }
    return _AddSubstitute(lang, book, name, flags, panose);
}

// The face a document's name stands for without a substitute: the font itself, its
// system face or its base font; -1 when there is none.
int32_t CPlvFontList::_FindSubstitute(uint32_t lang, const wchar_t* name, uint32_t flags, const wchar_t* baseName)
{
    CKwzStringW systemName;
    const uint32_t kinds = FpsFontExist(lang, name);
    if (kinds != 0) {
        const uint32_t lookup = flags == 0 ? 1 : flags;
        // Uses the wanted flags if the font has them all, otherwise the flags it does have. Wanted
        // 1 with kinds 3 looks up 1; wanted 2 with kinds 1 looks up 1, since 1 & 2 is 0.
        const int32_t id = GetFaceID(lang, name, (kinds & lookup) == lookup ? lookup : kinds);
        if (id > 0)
            return id;
    } else if (baseName && !*baseName) {
        const uint32_t lookup = flags == 0 ? 1 : flags;
        if (FpsGetSystemFontName(lang, name, lookup, systemName)) {
            const int32_t id = GetFaceID(lang, systemName, lookup);
            if (id > 0)
                return id;
        }
    }
    // Tried also when the font exists but has no id here. A null or empty base name skips it, and
    // only an empty one, not null, asks for the system face above.
    if (flags != 0 && baseName && *baseName) {
        // May answer -1 for a base font that is not loaded; _ResolveFace tests for > 0 and goes on
        // to a substitute.
        if (FpsFontExist(lang, baseName) != 0)
            return GetFaceID(lang, baseName, 1);
        if (FpsGetSystemFontName(lang, baseName, flags, systemName)) {
            const int32_t id = GetFaceID(lang, systemName, flags);
            if (id > 0)
                return id;
        }
    }
    return -1;
}

uint16_t CPlvFontList::_SubstituteRealFace(uint32_t lang, const wchar_t* name)
{
    CKwzStringW candidate;
    if (FpsGetSubstFontNameSimple(lang, name, candidate)) {
        const int32_t id = GetFaceID(lang, candidate, 1);
        if (id > 0)
            return static_cast<uint16_t>(id);
    }
    // These two carry the position of the walk from one call to the next, so they must not be
    // reset inside the loop. A candidate counts only if this list has loaded it with flags 1.
    uint32_t first = 0xFFFFFFFF;
    uint32_t second = 0;
    // The typography's candidates are finite; the bound keeps a faulty one from looping.
    for (int tries = 0; tries < 64 && FpsGetSubstClassFontNameSimple(lang, name, candidate, first, second); ++tries) {
        const int32_t id = GetFaceID(lang, candidate, 1);
        if (id > 0)
            return static_cast<uint16_t>(id);
    }
    return m_lang[lang].defaultFace;
}

int32_t CPlvFontList::_AddSubstitute(uint32_t lang, IPlvSubstFaces* book, const wchar_t* name, uint32_t flags,
                                     const uint8_t* panose)
{
    const uint16_t realId = _SubstituteRealFace(lang, name);
    // Keeps the document's own flags, as a 0 is replaced below by those of the real face. The
    // panose bytes are taken over only if the document gave flags and not all bytes are zero.
    const uint32_t ownFlags = flags;
    if (flags == 0)
        if (const CKwzFaceItem* real = _GetFaceItem(lang, realId))
            flags = real->m_face.nFlags;
    const int32_t id = _AddFace(lang, name, flags | KWZ_FACE_SUBSTITUTE);
    if (id <= 0)
        return 0;
    CKwzFaceItem* item = m_faces[static_cast<size_t>(id)];
    item->m_nRealFaceID = realId;
    if (ownFlags != 0 && panose && std::any_of(panose, panose + KWZ_PANOSE_LEN, [](uint8_t b) { return b != 0; })) {
        item->m_metrics.nSize = KWZ_METRICS_PANOSE;
        std::copy_n(panose, KWZ_PANOSE_LEN, item->m_metrics.panose);
    }
    if (book)
        book->_AddSubstFace(static_cast<uint16_t>(id));
    return id;
}
