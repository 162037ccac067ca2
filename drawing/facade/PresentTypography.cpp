/*
 * Answers font questions from the platform's catalogue and supplies the faces and font records
 * that drawing uses. Wide names from callers become UTF-8 for the catalogue, and the family it
 * finds goes back to wide text through WriteName. The name lookups answer 1 when they wrote a name
 * and 0 otherwise, a missing catalogue included. Default families and faces are kept in members
 * that the lookups fill without locking, so calls must not run at the same time.
 */
#include "drawing/facade/PresentTypography.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "foundation/KwzCharClass.h"
#include "foundation/KwzConvert.h"
#include "platform/text/CFontCatalog.h"

namespace {

// The language tag the catalogue ranks East Asian faces for.
constexpr const char* kEastAsianTag = "zh-cn";
constexpr const char* kGenericFamilies[] = {"sans-serif", "serif", "monospace", "system-ui", "cursive", "fantasy"};

std::string ToUtf8(const wchar_t* text)
{
    if (!text || !*text)
        return {};
    char buffer[PRESENT_FONT_NAME_CAPACITY * 4 + 1];
    const int length = _IntWideCharToMultiByte(0, KWZ_CP_UTF8, text, -1, buffer, sizeof buffer);
    return std::string(buffer, static_cast<size_t>(std::max(length, 0)));
}

// Writes the name into a buffer of PRESENT_FONT_NAME_CAPACITY characters; 0 for an empty
// name or one that does not convert.
int32_t WriteName(const std::string& name, wchar_t* buffer)
{
    if (!buffer || name.empty())
        return 0;
    const int length = _IntMultiByteToWideChar(0, KWZ_CP_UTF8, name.c_str(), static_cast<int>(name.size()), buffer,
                                               static_cast<int>(PRESENT_FONT_NAME_CAPACITY));
    return length > 0 ? 1 : 0;
}

// Compares byte by byte without regard to case; names of different length are unequal. The casts
// to unsigned char are needed because tolower is undefined for negative values, which UTF-8 bytes
// can be where char is signed.
bool SameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

PresentTypography::PresentTypography() : m_catalog(CFontCatalog::Create()) {}

// Defined here, where CFontCatalog is a complete type, as unique_ptr needs to delete it. The
// cached faces are declared after the catalogue and so are destroyed before it.
PresentTypography::~PresentTypography() = default;

PresentFontRecord* PresentTypography::CreateFontRecord(const PresentFontRecord* record)
{
    if (!record)
        return nullptr;
    auto* copy = new (std::nothrow) PresentFontRecordCopy;
    // Assigns through the base reference, so only the PresentFontRecord part is overwritten and
    // whatever the derived copy adds keeps its initial value.
    if (copy)
        static_cast<PresentFontRecord&>(*copy) = *record;
    return copy;
}

bool PresentTypography::ReleaseFontRecord(PresentFontRecord* record)
{
    if (!record)
        return false;
    // The cast is unchecked: the record must come from CreateFontRecord. The answer is true only
    // when this call deleted it; with a count of 2 the first release gives false and the second
    // true.
    auto* copy = static_cast<PresentFontRecordCopy*>(record);
    if (copy->refCount > 1) {
        --copy->refCount;
        return false;
    }
    delete copy;
    return true;
}

std::string PresentTypography::DefaultFamily(uint8_t language)
{
    // Language 1 has its own slot and every other value shares slot 0. An empty slot means not
    // found yet, so a lookup without a result is tried again on the next call.
    std::string& family = m_defaultFamilies[language == 1 ? 1 : 0];
    if (family.empty() && m_catalog) {
        std::vector<std::string> ranked =
            m_catalog->RankedFamilies("sans-serif", language == 1 ? kEastAsianTag : "", 1);
        if (!ranked.empty())
            family = ranked.front();
    }
    return family;
}

bool PresentTypography::FontExist(uint8_t, const wchar_t* faceName)
{
    return m_catalog && m_catalog->HasFamily(ToUtf8(faceName));
}

void PresentTypography::GetDefaultFontName(uint8_t language, wchar_t* buffer, uint32_t capacity)
{
    if (!buffer || capacity == 0)
        return;
    const std::string family = DefaultFamily(language);
    // The capacity is capped at the largest int, since a bigger value would turn negative in the
    // cast. A conversion that fails falls through to the built-in name.
    if (!family.empty() &&
        _IntMultiByteToWideChar(0, KWZ_CP_UTF8, family.c_str(), static_cast<int>(family.size()), buffer,
                                static_cast<int>(std::min<uint32_t>(capacity, 0x7FFFFFFF))) > 0)
        return;
    constexpr size_t kLength = std::size(kDefaultFontName) - 1;
    // Leaves room for the terminator: a capacity of 5 gives "Aria" and the zero, a capacity of 1
    // just the zero.
    const size_t length = std::min<size_t>(kLength, capacity - 1);
    std::copy_n(kDefaultFontName, length, buffer);
    buffer[length] = L'\0';
}

int32_t PresentTypography::GetBaseFontName(const wchar_t* faceName, wchar_t* buffer, uint16_t* value)
{
    if (!m_catalog)
        return 0;
    const std::string name = ToUtf8(faceName);
    const auto found = m_catalog->FamilyOfFullName(name);
    // A full name that is already its family's name has no separate base name and answers 0. The
    // buffer is written last, after the other tests have passed.
    if (!found || SameName(found->first, name) || !WriteName(found->first, buffer))
        return 0;
    // Limits the catalogue's number to 16 bits instead of letting it wrap: -1 becomes 0 and 70000
    // becomes 65535.
    if (value)
        *value = static_cast<uint16_t>(std::clamp(found->second, 0, 0xFFFF));
    return 1;
}

int32_t PresentTypography::GetSystemFontName(const wchar_t* faceName, wchar_t* buffer)
{
    const std::string name = ToUtf8(faceName);
    // Only the generic family names are resolved here; a concrete font name answers 0 even when it
    // is installed.
    const bool generic = std::any_of(std::begin(kGenericFamilies), std::end(kGenericFamilies),
                                     [&](const char* family) { return SameName(family, name); });
    if (!m_catalog || !generic)
        return 0;
    const std::vector<std::string> ranked = m_catalog->RankedFamilies(name, "", 1);
    return ranked.empty() ? 0 : WriteName(ranked.front(), buffer);
}

int32_t PresentTypography::GetSubstFontNameSimple(const wchar_t* faceName, wchar_t* buffer)
{
    const std::string name = ToUtf8(faceName);
    // An installed family needs no substitute, so it answers 0 just as an empty name does.
    if (!m_catalog || name.empty() || m_catalog->HasFamily(name))
        return 0;
    const std::vector<std::string> ranked = m_catalog->RankedFamilies(name, "", 1);
    return ranked.empty() ? 0 : WriteName(ranked.front(), buffer);
}

int32_t PresentTypography::GetSubstClassFontNameSimple(uint8_t language, const wchar_t* faceName, wchar_t* buffer,
                                                       uint32_t* first, uint32_t* second)
{
    if (!m_catalog || !first || !second)
        return 0;
    // The caller's first value is the cursor of the last candidate given. It is unsigned, so a
    // start of -1 wraps to 0 here; passing the value back unchanged steps to the next candidate.
    const uint32_t index = *first + 1;  // -1 starts at the first candidate
    const std::vector<std::string> ranked =
        m_catalog->RankedFamilies(ToUtf8(faceName), language == 1 ? kEastAsianTag : "", kMaxCandidates);
    // Past the last candidate, at index 8 at the latest, the call answers 0 and leaves both
    // counters as they were.
    if (index >= ranked.size() || !WriteName(ranked[index], buffer))
        return 0;
    *first = index;
    ++*second;
    return 1;
}

int32_t PresentTypography::GetCharClass(uint32_t character)
{
    // Only the low 16 bits are classified: 0x14E00 is treated as 0x4E00.
    return _IntGetCharClass(static_cast<wchar_t>(character & 0xFFFF));
}

const CFontFace* PresentTypography::FindFace(const PresentFontEntry& entry, int32_t pixelSize)
{
    if (!m_catalog)
        return nullptr;
    FaceKey key;
    // The name may fill the whole array without a terminator, so the search is bounded. Only the
    // characters before the zero are copied: the key compares its full array, and leftovers behind
    // the terminator would make equal names miss each other.
    const wchar_t* end = std::find(entry.faceName, entry.faceName + PRESENT_FACE_NAME_LEN, L'\0');
    std::copy(entry.faceName, end, key.name.begin());
    key.size = pixelSize;
    auto found = m_faces.find(key);
    if (found == m_faces.end()) {
        std::optional<CFontFace> face;
        if (end != entry.faceName) {
            // Holds the longest case, four UTF-8 bytes for each character.
            char name[PRESENT_FACE_NAME_LEN * 4 + 1];
            const int length = _IntWideCharToMultiByte(0, KWZ_CP_UTF8, entry.faceName,
                                                       static_cast<int>(end - entry.faceName), name, sizeof name);
            if (length > 0)
                face = m_catalog->FindFont(std::string(name, static_cast<size_t>(length)), pixelSize);
        }
        // A failed lookup is stored as an empty optional too, so the catalogue is not asked again
        // for that name and size.
        found = m_faces.emplace(key, std::move(face)).first;
    }
    // The pointer stays valid as long as this object lives, because map entries do not move when
    // others are added and none is erased.
    return found->second ? &*found->second : nullptr;
}
