// The installed fonts: finds faces by family name through fontconfig (with its aliases and
// fallbacks, so "Arial" finds a metric-compatible face), lists the families, and finds a face
// for a character that a font lacks. Font files are opened once and kept until the catalog
// and every CFontFace made from them are gone.
#pragma once

#include "platform/text/CFontFace.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CFreeTypeLibrary;
typedef struct _FcConfig FcConfig;
typedef struct _FcPattern FcPattern;

struct FontStyle {
    bool bold = false;
    bool italic = false;
};

// A character's glyph together with the font that has it.
struct ResolvedGlyph {
    CFontFace font;
    GlyphIndex glyph;
};

class CFontCatalog {
public:
    // Null when FreeType or fontconfig cannot be started.
    static std::unique_ptr<CFontCatalog> Create();

    CFontCatalog(const CFontCatalog&) = delete;
    CFontCatalog& operator=(const CFontCatalog&) = delete;
    ~CFontCatalog();

    // The face that best matches family (UTF-8) and style, at pointSize. A family that is not
    // installed gives its configured substitute or the default face, so the answer is empty
    // only for a size CFontFace refuses or when no scalable font at all can be opened.
    std::optional<CFontFace> FindFont(const std::string& family, double pointSize, FontStyle style = {});

    // Whether a scalable face of exactly this family is installed (case and spaces aside),
    // without aliases or substitutes.
    bool HasFamily(const std::string& family);

    // Every family name under which installed scalable faces are found, sorted, each once.
    std::vector<std::string> FamilyNames();

    // The installed families fontconfig ranks for family (its aliases, substitutes and
    // defaults, for a language tag when one is given), best first, each once, at most
    // limit of them.
    std::vector<std::string> RankedFamilies(const std::string& family, const std::string& language, size_t limit);

    // The family and weight (fontconfig's scale) of the installed face whose full name is
    // fullName ("Family Bold"); none when no face has that full name.
    std::optional<std::pair<std::string, int>> FamilyOfFullName(const std::string& fullName);

    // The glyph of c in font, or, when font has none, in the face closest to font (same size,
    // similar family and style) that has one; when no installed face has c, font with glyph 0.
    ResolvedGlyph ResolveGlyph(const CFontFace& font, char32_t c);

    // The advance of each character of text in 1/100 point at font's size, each character set
    // in the font that ResolveGlyph gives for it. The advances are the differences of the
    // rounded running positions, so they add up to the rounded width of the whole text.
    std::vector<std::int32_t> AdvancesInCentipoints(const CFontFace& font, std::u32string_view text);

private:
    CFontCatalog(std::shared_ptr<CFreeTypeLibrary> library, FcConfig* config);

    // The first of the faces fontconfig ranks for pattern that opens and passes accept.
    template <typename Accept>
    std::shared_ptr<const CFontFile> BestFile(FcPattern* pattern, Accept accept);
    std::shared_ptr<const CFontFile> OpenFile(const std::string& path, int index);

    std::shared_ptr<CFreeTypeLibrary> m_library;
    FcConfig* m_config;
    std::mutex m_mutex;
    // Opened files by path and face index.
    std::map<std::string, std::shared_ptr<const CFontFile>> m_files;
    // Match results by family and style.
    std::map<std::string, std::shared_ptr<const CFontFile>> m_matches;
    // Fallback faces by font file and character; null when no face has the character.
    std::map<std::string, std::shared_ptr<const CFontFile>> m_fallbacks;
};
