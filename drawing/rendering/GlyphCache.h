// Glyphs as a bitmap shows them, kept so that a glyph drawn again is laid onto the pixels
// instead of being filled from its outline once more: for each face, size, style and
// transform of the device, the coverage of every glyph at each position it takes within a
// pixel (kPhases across and down); and the ink of each glyph, for text too small to read.
// The coverage is that of filling the glyph's outline, so a glyph laid from the cache
// differs from one filled in place only by where within a pixel it lies: at most half a
// phase. The masks held together stay within a budget; over it they are let go at the
// start of the next run. Like the rest of the drawing library it is used from the main
// thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/graphics/GraphicsGeometry.h"
#include "platform/text/CFontFace.h"

namespace Present::Rendering {

// How the glyphs of a run are drawn: slanted right by lean per unit of height, filled by
// the even-odd rule or the nonzero one, and for bold also stroked with a line of a share of
// each outline's height.
struct GlyphStyle {
    float lean = 0;
    bool evenOdd = false;
    bool bold = false;

    bool operator==(const GlyphStyle&) const = default;
};

// The stroke of bold outlines, a share of the outline's height.
inline constexpr double kBoldStroke = 0.05;

// One glyph's coverage: its top-left pixel lies left and top pixels from the pixel that
// holds the glyph's origin. Empty for a glyph that draws nothing.
struct GlyphMask {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint8_t> pixels;
};

class GlyphCache {
public:
    // Positions within a pixel a glyph is drawn at, across and down.
    static constexpr int kPhases = 16;
    // Bytes of coverage held before the masks are let go.
    static constexpr size_t kBudget = size_t(32) << 20;

    // The masks of one face drawn one way: valid until the cache is next opened.
    class Face {
    public:
        // The glyph drawn with its origin kPhases-ths of a pixel right of and below a pixel's
        // corner; made from the outline on first need.
        const GlyphMask& Mask(GlyphIndex glyph, int phaseX, int phaseY);
        // The area the glyph covers, in square units of the user space it is drawn in.
        double Ink(GlyphIndex glyph);

    private:
        friend class GlyphCache;
        struct Held;
        Face(GlyphCache& cache, Held& held) : m_cache(cache), m_held(held) {}

        GlyphCache& m_cache;
        Held& m_held;
    };

    // The cache the process's drawing shares.
    static GlyphCache& Shared();

    // The masks of face drawn with style through linear, the user-to-device transform
    // (its translation is not read). Lets go of every mask first when the budget is
    // spent.
    Face Open(const CFontFace& face, const GlyphStyle& style, const GTransform& linear);

    size_t HeldBytes() const { return m_bytes; }
    void Clear();

private:
    struct Key {
        const CFontFile* file;
        double size;
        double xx, yx, xy, yy;
        GlyphStyle style;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    std::unordered_map<Key, std::unique_ptr<Face::Held>, KeyHash> m_faces;
    size_t m_bytes = 0;
};

}  // namespace Present::Rendering
