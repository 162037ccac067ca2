/*
 * Turns family names, full names and characters into font files by asking fontconfig for
 * candidates and CFontFile to open them. FindFont and ResolveGlyph both build a style pattern, let
 * BestFile walk fontconfig's ranking and remember the match in a map, so a successful search is
 * not repeated. The listing methods read fontconfig's data without opening a file. One mutex
 * guards the configuration and the three maps. It is not recursive: the private helpers expect it
 * to be held, and AdvancesInCentipoints, which calls ResolveGlyph per character, must not take it.
 */
#include "platform/text/CFontCatalog.h"

#include "platform/text/CFreeTypeLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

const FcChar8* Utf8(const std::string& text)
{
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

std::string FileKey(const std::string& path, int index)
{
    return path + '\n' + std::to_string(index);
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;

struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;

// A request for scalable faces of family (any family when empty) in a style.
PatternPtr StylePattern(const std::string& family, FontStyle style)
{
    PatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return nullptr;
    // FcFontSort treats these values as preferences, not as a filter, so a bitmap-only face may
    // still be ranked; CFontFile::Open turns it down.
    bool ok = FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue) &&
              FcPatternAddInteger(pattern.get(), FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR) &&
              FcPatternAddInteger(pattern.get(), FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (!family.empty())
        ok = ok && FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(family));
    return ok ? std::move(pattern) : nullptr;
}

// Faces whose families include family (exactly, as fontconfig compares names), or every
// scalable face when family is empty; with their family names.
FontSetPtr ListScalable(FcConfig* config, const std::string& family)
{
    // FcFontList returns only faces that match each property in the pattern, and no substitution
    // runs first, so aliases play no part here.
    PatternPtr pattern(FcPatternCreate());
    ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !objects || !FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue))
        return nullptr;
    if (!family.empty() && !FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(family)))
        return nullptr;
    return FontSetPtr(FcFontList(config, pattern.get(), objects.get()));
}

std::int32_t ClampToInt32(std::int64_t value)
{
    // Only a pathological face (a huge advance over a tiny em) at a large size gets here.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::unique_ptr<CFontCatalog> CFontCatalog::Create()
{
    std::shared_ptr<CFreeTypeLibrary> library = CFreeTypeLibrary::Create();
    if (!library)
        return nullptr;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return nullptr;
    // The catalog owns config from here on; its constructor is private, which rules out
    // make_unique.
    return std::unique_ptr<CFontCatalog>(new CFontCatalog(std::move(library), config));
}

CFontCatalog::CFontCatalog(std::shared_ptr<CFreeTypeLibrary> library, FcConfig* config)
    : m_library(std::move(library)), m_config(config)
{
}

CFontCatalog::~CFontCatalog()
{
    FcConfigDestroy(m_config);
}

std::shared_ptr<const CFontFile> CFontCatalog::OpenFile(const std::string& path, int index)
{
    // A failed open leaves a null slot, so the next request for the same face tries again. The
    // caller holds m_mutex.
    std::shared_ptr<const CFontFile>& slot = m_files[FileKey(path, index)];
    if (!slot)
        slot = CFontFile::Open(m_library, path, index);
    return slot;
}

template <typename Accept>
std::shared_ptr<const CFontFile> CFontCatalog::BestFile(FcPattern* pattern, Accept accept)
{
    // Sorting needs both substitutions first: the configuration's rules add aliases to the
    // pattern, then defaults fill properties still unset.
    if (!FcConfigSubstitute(m_config, pattern, FcMatchPattern))
        return nullptr;
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off: faces that add no new characters stay in the list, so accept
    // sees the whole ranking.
    FontSetPtr ranked(FcFontSort(m_config, pattern, FcFalse, nullptr, &result));
    if (!ranked)
        return nullptr;
    for (int i = 0; i < ranked->nfont; ++i) {
        FcPattern* candidate = ranked->fonts[i];
        FcChar8* path = nullptr;
        int index = 0;
        if (FcPatternGetString(candidate, FC_FILE, 0, &path) != FcResultMatch)
            continue;
        if (FcPatternGetInteger(candidate, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        // Asked before opening, so a rejected face costs no file access. path belongs to candidate
        // and lives as long as ranked.
        if (!accept(candidate))
            continue;
        std::shared_ptr<const CFontFile> file = OpenFile(reinterpret_cast<const char*>(path), index);
        if (file)
            return file;
    }
    return nullptr;
}

std::optional<CFontFace> CFontCatalog::FindFont(const std::string& family, double pointSize, FontStyle style)
{
    std::lock_guard lock(m_mutex);
    // Bold upright Arial gives "Arial", a newline and "b-". The size is left out, so one match
    // serves all sizes.
    const std::string key = family + '\n' + (style.bold ? 'b' : '-') + (style.italic ? 'i' : '-');
    std::shared_ptr<const CFontFile>& match = m_matches[key];
    if (!match) {
        PatternPtr pattern = StylePattern(family, style);
        if (pattern)
            match = BestFile(pattern.get(), [](FcPattern*) { return true; });
        // The null entry stays in the map, and the test above makes the next call search again.
        if (!match)
            return std::nullopt;
    }
    return CFontFace::Make(match, pointSize);
}

bool CFontCatalog::HasFamily(const std::string& family)
{
    if (family.empty())
        return false;
    std::lock_guard lock(m_mutex);
    FontSetPtr faces = ListScalable(m_config, family);
    return faces && faces->nfont > 0;
}

std::vector<std::string> CFontCatalog::FamilyNames()
{
    std::lock_guard lock(m_mutex);
    std::set<std::string> names;
    FontSetPtr faces = ListScalable(m_config, std::string());
    for (int i = 0; faces && i < faces->nfont; ++i) {
        FcChar8* name = nullptr;
        // A face may carry several family names, for instance in different languages; the loop
        // ends at the first index without one, and the set sorts them and drops repeats.
        for (int n = 0; FcPatternGetString(faces->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
            names.insert(reinterpret_cast<const char*>(name));
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> CFontCatalog::RankedFamilies(const std::string& family, const std::string& language,
                                                      size_t limit)
{
    std::vector<std::string> families;
    std::lock_guard lock(m_mutex);
    PatternPtr pattern = StylePattern(family, {});
    if (!pattern || (!language.empty() && !FcPatternAddString(pattern.get(), FC_LANG, Utf8(language))) ||
        !FcConfigSubstitute(m_config, pattern.get(), FcMatchPattern))
        return families;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FontSetPtr ranked(FcFontSort(m_config, pattern.get(), FcFalse, nullptr, &result));
    // limit counts distinct names, not faces: with families A, A, B ranked in this order and limit
    // 2, the result is A, B.
    for (int i = 0; ranked && i < ranked->nfont && families.size() < limit; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(ranked->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch)
            continue;
        std::string text(reinterpret_cast<const char*>(name));
        if (std::find(families.begin(), families.end(), text) == families.end())
            families.push_back(std::move(text));
    }
    return families;
}

std::optional<std::pair<std::string, int>> CFontCatalog::FamilyOfFullName(const std::string& fullName)
{
    if (fullName.empty())
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    PatternPtr pattern(FcPatternCreate());
    ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, nullptr));
    if (!pattern || !objects || !FcPatternAddString(pattern.get(), FC_FULLNAME, Utf8(fullName)))
        return std::nullopt;
    FontSetPtr faces(FcFontList(m_config, pattern.get(), objects.get()));
    if (!faces || faces->nfont == 0)
        return std::nullopt;
    FcChar8* family = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetString(faces->fonts[0], FC_FAMILY, 0, &family) != FcResultMatch)
        return std::nullopt;
    // The result is not checked: without an integer weight in the pattern, weight keeps
    // FC_WEIGHT_REGULAR.
    FcPatternGetInteger(faces->fonts[0], FC_WEIGHT, 0, &weight);
    return std::make_pair(std::string(reinterpret_cast<const char*>(family)), weight);
}

ResolvedGlyph CFontCatalog::ResolveGlyph(const CFontFace& font, char32_t c)
{
    // Needs no catalog lock, since CFontFile guards its own face; characters the font covers never
    // wait for m_mutex.
    if (const GlyphIndex glyph = font.GlyphForChar(c))
        return {font, glyph};
    std::lock_guard lock(m_mutex);
    const CFontFile& file = font.File();
    const std::string key = FileKey(file.Path(), file.Index()) + '\n' + std::to_string(c);
    auto found = m_fallbacks.find(key);
    // An entry holding null counts as found, unlike in FindFont, so a character that no face has
    // is searched for once per font file.
    if (found == m_fallbacks.end()) {
        std::shared_ptr<const CFontFile> fallback;
        PatternPtr pattern = StylePattern(file.FamilyName(), {file.IsBold(), file.IsItalic()});
        CharSetPtr wanted(FcCharSetCreate());
        // fontconfig ranks coverage of the wanted characters above the family.
        if (pattern && wanted && FcCharSetAddChar(wanted.get(), c) &&
            FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get())) {
            // Ranking only prefers coverage, so each candidate's character set is checked as well.
            fallback = BestFile(pattern.get(), [c](FcPattern* candidate) {
                FcCharSet* covered = nullptr;
                return FcPatternGetCharSet(candidate, FC_CHARSET, 0, &covered) == FcResultMatch &&
                       FcCharSetHasChar(covered, c);
            });
        }
        // fontconfig's character set and the opened face's character map can disagree; a face
        // without a glyph is stored as none.
        if (fallback && fallback->GlyphForChar(c) == 0)
            fallback = nullptr;
        found = m_fallbacks.emplace(key, std::move(fallback)).first;
    }
    if (found->second)
        if (std::optional<CFontFace> face = CFontFace::Make(found->second, font.PointSize()))
            return {*face, found->second->GlyphForChar(c)};
    return {font, 0};
}

std::vector<std::int32_t> CFontCatalog::AdvancesInCentipoints(const CFontFace& font, std::u32string_view text)
{
    std::vector<std::int32_t> advances;
    advances.reserve(text.size());
    double position = 0;
    std::int64_t previous = 0;
    for (char32_t c : text) {
        const ResolvedGlyph resolved = ResolveGlyph(font, c);
        // An advance that cannot be read counts as zero width.
        position += resolved.font.Advance(resolved.glyph).value_or(0) * 100;
        // Rounding the running position keeps errors from adding up: three advances of 3.336
        // points reach 333.6, 667.2 and 1000.8, rounded to 334, 667 and 1001, so the results are
        // 334, 333 and 334.
        const std::int64_t rounded = std::llround(position);
        advances.push_back(ClampToInt32(rounded - previous));
        previous = rounded;
    }
    return advances;
}
