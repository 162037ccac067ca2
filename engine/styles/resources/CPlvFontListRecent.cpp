// The recent and user-recent faces of the font list and their registry values: each
// "Font%04d:%d" (class + 1, position) holds the face's flags as a 32-bit value and its
// name as 32-bit character codes with the terminator.
#include <algorithm>
#include <cstdio>

#include "engine/book/IPlvSubstFaces.h"
#include "engine/styles/resources/CPlvFontList.h"
#include "params/registry/XMLRegistry.h"

namespace {

constexpr const wchar_t* kRecentKeys[] = {L"PLV\\Fonts\\MRU", L"PLV\\Fonts\\UserMRU"};
constexpr int kMaxValueBytes = PLV_RECENT_VALUE_MAX;
// Marks a cursor that points at a further slot, apart from -1 for the start and 0 for the end:
// slot 3 travels as 0x80000003.
constexpr int64_t kRunning = 0x80000000;

void ValueName(wchar_t (&name)[32], uint32_t lang, uint32_t position)
{
    // Class 0 at position 2 gives "Font0001:2".
    std::swprintf(name, std::size(name), L"Font%04d:%d", static_cast<int>(lang + 1), static_cast<int>(position));
}

uint32_t ReadLE32(const uint8_t* bytes)
{
    // Each byte is widened before its shift: a uint8_t would be promoted to int, and a top byte of
    // 0x80 or more shifted by 24 would run into the sign bit.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void WriteLE32(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

bool PlvDecodeRecentFace(const uint8_t* bytes, int count, tagKWZFONTFACE& face)
{
    if (!bytes || count < 8)
        return false;
    face = tagKWZFONTFACE{};
    face.nFlags = ReadLE32(bytes) & 0xFF;
    // Bytes that do not fill a whole character are dropped: 27 bytes give (27 - 4) / 4 = 5
    // characters. A full value of 260 bytes gives 64, cut to 63, so the last element of the
    // cleared szName stays the terminator.
    const int chars = std::min((count - 4) / 4, static_cast<int>(PLV_FACE_NAME_LEN) - 1);
    for (int i = 0; i < chars; ++i) {
        const uint32_t c = ReadLE32(bytes + 4 + 4 * i);
        if (c == 0)
            break;
        face.szName[i] = static_cast<wchar_t>(c);
    }
    return face.szName[0] != L'\0';
}

// A name of three characters takes 4 + 4 * 4 = 20 bytes, terminator included; the longest, 63
// characters, takes 260 and exactly fills the array.
int PlvEncodeRecentFace(const tagKWZFONTFACE& face, uint8_t (&bytes)[kMaxValueBytes])
{
    WriteLE32(bytes, face.nFlags);
    int length = 0;
    while (length < static_cast<int>(PLV_FACE_NAME_LEN) - 1 && face.szName[length])
        ++length;
    for (int i = 0; i <= length; ++i)
        WriteLE32(bytes + 4 + 4 * i, i < length ? static_cast<uint32_t>(face.szName[i]) : 0);
    return 4 + 4 * (length + 1);
}

// Moves the face to the front, keeping the list packed and free of duplicates. With ids 5, 8, 3,
// adding 3 finds slot 2 and shifts two entries, giving 3, 5, 8. Adding 7 finds nothing, so found
// stays at the last slot and everything shifts, giving 7, 5, 8, 3; in a full list the oldest entry
// drops out. A face with id 0 is refused like an unknown one.
int32_t CPlvFontList::_AddToRecent(RecentList& list, uint32_t lang, const tagKWZFONTFACE& face)
{
    const int32_t id = _GetFaceID(lang, face);
    if (id <= 0)
        return -1;
    uint32_t found = PLV_RECENT_FACES - 1;
    for (uint32_t i = 0; i + 1 < PLV_RECENT_FACES && list.ids[i] != PLV_NO_FACE; ++i) {
        if (list.ids[i] == id) {
            found = i;
            break;
        }
    }
    // The ranges overlap by all but one slot, so the copy has to run from the back.
    std::copy_backward(list.ids, list.ids + found, list.ids + found + 1);
    list.ids[0] = static_cast<uint16_t>(id);
    return id;
}

int32_t CPlvFontList::AddRecentFace(uint32_t lang, const tagKWZFONTFACE& face)
{
    return _LoadClass(lang) ? _AddToRecent(m_lang[lang].recent, lang, face) : -1;
}

int32_t CPlvFontList::AddUserRecentFace(uint32_t lang, const tagKWZFONTFACE& face)
{
    return _LoadClass(lang) ? _AddToRecent(m_lang[lang].userRecent, lang, face) : -1;
}

int64_t CPlvFontList::HasRecentFaces(uint32_t lang)
{
    // The -1 for "yes" is also the value that starts an enumeration, and 0 the value that ends
    // one. A class that cannot be loaded counts as empty.
    return _LoadClass(lang) && m_lang[lang].recent.ids[0] != PLV_NO_FACE ? -1 : 0;
}

int64_t CPlvFontList::HasUserRecentFaces(uint32_t lang)
{
    return _LoadClass(lang) && m_lang[lang].userRecent.ids[0] != PLV_NO_FACE ? -1 : 0;
}

void CPlvFontList::ClearUserRecentFaces()
{
    // Clears the lists in memory only; the registry values of loaded classes are deleted by the
    // next _SaveRecentFaces.
    for (LangState& state : m_lang)
        std::fill(std::begin(state.userRecent.ids), std::end(state.userRecent.ids), PLV_NO_FACE);
}

const tagKWZFONTFACE* CPlvFontList::EnumRecentFace(int64_t& cursor, uint32_t lang, const IPlvSubstFaces* book)
{
    return _LoadClass(lang) ? _EnumRecent(m_lang[lang].recent, true, cursor, lang, book) : nullptr;
}

const tagKWZFONTFACE* CPlvFontList::EnumUserRecentFace(int64_t& cursor, uint32_t lang, const IPlvSubstFaces* book)
{
    return _LoadClass(lang) ? _EnumRecent(m_lang[lang].userRecent, false, cursor, lang, book) : nullptr;
}

// Answers the face at the cursor and, before returning, moves the cursor to the next slot whose
// face is shown for the book. With ids 5 and 8, both shown, a cursor of -1 answers face 5 and
// becomes 0x80000001; the next call answers face 8 and sets 0. The last face thus arrives together
// with a cursor of 0, so callers must use the result before testing the cursor.
const tagKWZFONTFACE* CPlvFontList::_EnumRecent(RecentList& list, bool answerDefault, int64_t& cursor, uint32_t lang,
                                                const IPlvSubstFaces* book)
{
    if (cursor == 0)
        return nullptr;
    const uint32_t slot = cursor == -1 ? 0 : static_cast<uint32_t>(cursor & ~kRunning);
    if (slot >= PLV_RECENT_FACES) {
        cursor = 0;
        return nullptr;
    }
    if (list.ids[slot] == PLV_NO_FACE && !answerDefault) {
        cursor = 0;
        return nullptr;
    }
    // Reached with a free slot only when answerDefault is set; face 0 then stands in, so an empty
    // recent list still answers one face.
    const CKwzFaceItem* item = _GetFaceItem(lang, list.ids[slot] == PLV_NO_FACE ? 0 : list.ids[slot]);
    cursor = 0;
    for (uint32_t next = slot + 1; next < PLV_RECENT_FACES && list.ids[next] != PLV_NO_FACE; ++next) {
        const CKwzFaceItem* candidate = _GetFaceItem(lang, list.ids[next]);
        if (candidate && _ShownFor(candidate, book)) {
            cursor = next | kRunning;
            break;
        }
    }
    return item ? &item->m_face : nullptr;
}

void CPlvFontList::_ReadRecent(uint32_t lang, bool user)
{
    CommonMain::XMLRegistry key;
    if (!key.Open(kRecentKeys[user ? 1 : 0], CommonMain::XMLRegistry::kSystem))
        return;
    // Runs from the last position to the first because _AddToRecent puts each face in front:
    // position 0 is added last and ends up first. Missing or refused values are skipped and leave
    // no gap.
    for (uint32_t position = PLV_RECENT_FACES; position-- > 0;) {
        wchar_t name[32];
        ValueName(name, lang, position);
        // A value larger than any face's is not read at all.
        uint8_t bytes[kMaxValueBytes];
        int count = 0;
        tagKWZFONTFACE face;
        if (!key.QueryBinary(name, bytes, kMaxValueBytes, count) || !PlvDecodeRecentFace(bytes, count, face))
            continue;
        if (user)
            _AddToRecent(m_lang[lang].userRecent, lang, face);
        else
            _AddToRecent(m_lang[lang].recent, lang, face);
    }
}

void CPlvFontList::_SaveRecentFaces()
{
    _SaveRecent(false);
    _SaveRecent(true);
}

void CPlvFontList::_SaveRecent(bool user)
{
    if (m_lang[0].count == -1 && m_lang[1].count == -1)
        return;
    CommonMain::XMLRegistry key;
    if (!key.Open(kRecentKeys[user ? 1 : 0], CommonMain::XMLRegistry::kSystem))
        return;
    for (uint32_t lang = 0; lang < PLV_FONT_SLOTS; ++lang) {
        // The lists of a class that is not loaded were not filled from the registry, so its stored
        // values are left alone.
        if (m_lang[lang].count == -1)
            continue;
        RecentList& list = user ? m_lang[lang].userRecent : m_lang[lang].recent;
        uint32_t position = 0;
        if (list.ids[0] != PLV_NO_FACE) {
            int64_t cursor = -1;
            while (cursor != 0 && position < PLV_RECENT_FACES) {
                const tagKWZFONTFACE* face = _EnumRecent(list, false, cursor, lang, nullptr);
                if (!face)
                    break;
                wchar_t name[32];
                ValueName(name, lang, position);
                uint8_t bytes[kMaxValueBytes];
                // The encoder fills bytes while the arguments are evaluated, which is complete
                // before SetBinary runs.
                if (!key.SetBinary(name, bytes, PlvEncodeRecentFace(*face, bytes))) {
                    key.Save();
                    return;
                }
                ++position;
            }
        }
        // Deletes the positions after the last one written, so a list that has shrunk leaves no
        // old faces: with three faces, 0 to 2 are written and 3 to 9 removed.
        for (; position < PLV_RECENT_FACES; ++position) {
            wchar_t name[32];
            ValueName(name, lang, position);
            key.DeleteValue(name);
        }
    }
    key.Save();
}
