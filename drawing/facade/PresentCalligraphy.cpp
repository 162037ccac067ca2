/*
 * Draws and measures text runs, and draws the lines, highlights and filled rectangles that go with
 * them. Characters fall into two groups, each with its own font entry; a run is handled one group
 * at a time, and the measured positions are then merged into one sequence. GlyphFinder picks a
 * face for each character in both passes, so drawing and measuring agree on fallbacks. Input is in
 * 1/7200 inch and is scaled by m_dpi. Without a native context the drawing calls paint nothing,
 * while measuring still works.
 */
#include "drawing/facade/PresentCalligraphy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "drawing/PresentFontRecord.h"
#include "drawing/PresentTextRun.h"
#include "drawing/RawColorUtil.h"
#include "drawing/facade/PresentMakeColor.h"
#include "drawing/facade/PresentTypography.h"
#include "drawing/rendering/RenderGlyphs.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/type/SchemeColor.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzPlatform.h"
#include "platform/graphics/CGraphicsContext.h"
#include "platform/text/CFontCatalog.h"
#include "platform/text/CFontFile.h"

namespace {

constexpr int64_t kEngineUnitsPerInch = 7200;
constexpr uint32_t kOpaqueBlack = 0xFF000000;
// Both highlight colours have alpha 0x7F, about half, so what lies below shows through.
constexpr uint32_t kHighlightStroke = 0x7FFFFFFF;
constexpr uint32_t kHighlightFill = 0x7F4992C3;
// How far italic outlines lean per unit of height.
constexpr float kItalicLean = 0.4f;

bool IsHighSurrogate(uint32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// How many units the character at i takes: 2 for a surrogate pair, else 1.
int32_t CharUnits(const wchar_t* chars, int32_t i, int32_t count)
{
    // The bound is tested first, so a high surrogate at the very end is not paired with memory
    // past the text; it counts as one unit.
    return i + 1 < count && IsHighSurrogate(static_cast<uint32_t>(chars[i])) &&
                   IsLowSurrogate(static_cast<uint32_t>(chars[i + 1]))
               ? 2
               : 1;
}

// Characters above U+FFFF (whole or as a surrogate pair) are set as a space.
bool IsAboveBmp(const wchar_t* chars, int32_t i, int32_t count)
{
    return static_cast<uint32_t>(chars[i]) > 0xFFFF || CharUnits(chars, i, count) == 2;
}

// A character of the basic plane as UTF-8.
std::string Utf8(char32_t c)
{
    // The caller must have ruled out characters above U+FFFF, which a 16-bit wchar_t would cut
    // off.
    const wchar_t wide = static_cast<wchar_t>(c);
    char bytes[8] = {};
    const int length = _IntWideCharToMultiByte(0, KWZ_CP_UTF8, &wide, 1, bytes, sizeof bytes);
    // A failed conversion gives an empty string, not a negative length.
    return std::string(bytes, static_cast<size_t>(std::max(length, 0)));
}

}  // namespace

// What one group's measuring pass leaves: the position after each of its characters,
// its width and height (engine units).
struct PresentCalligraphy::Pass {
    std::vector<int32_t> positions;
    int64_t width = 0;
    int64_t height = 0;
};

// Where the glyph of a character comes from: the group's face, else the run's fallback
// face (made on first need), else the closest installed face that has it; glyph 0 of the
// group's face when none has it.
class PresentCalligraphy::GlyphFinder {
public:
    GlyphFinder(PresentCalligraphy& owner, const PresentTextRun& run, uint8_t group, const CFontFace& face)
        : m_owner(owner), m_run(run), m_group(group), m_face(face)
    {
    }

    // The reference may point into m_resolved, which a later call replaces. A caller that needs
    // the face beyond the next call must copy it, as DrawGroup does with batchFace.
    const CFontFace& Find(char32_t c, GlyphIndex& glyph)
    {
        if ((glyph = m_face.GlyphForChar(c)) != 0)
            return m_face;
        if (m_run.fallback) {
            // The flag records the attempt, not its success, so a fallback that cannot be found is
            // not searched for again for each character.
            if (!m_fallbackTried) {
                m_fallback = m_owner.GroupFace(m_run.fallback->entries[m_group]);
                m_fallbackTried = true;
            }
            if (m_fallback && (glyph = m_fallback->GlyphForChar(c)) != 0)
                return *m_fallback;
        }
        CFontCatalog* catalog = m_owner.m_typography.GetCatalog();
        // Without a catalog the search ends with the group's face and glyph 0, left by the failed
        // lookups above.
        if (!catalog)
            return m_face;
        ResolvedGlyph resolved = catalog->ResolveGlyph(m_face, c);
        glyph = resolved.glyph;
        // The catalog's face is moved into the finder, which keeps it alive for the returned
        // reference.
        m_resolved.emplace(std::move(resolved.font));
        return *m_resolved;
    }

private:
    PresentCalligraphy& m_owner;
    const PresentTextRun& m_run;
    uint8_t m_group;
    const CFontFace& m_face;
    const CFontFace* m_fallback = nullptr;
    bool m_fallbackTried = false;
    std::optional<CFontFace> m_resolved;
};

// The resolution is rounded and kept at 1 or more, because lengths are divided by it when
// measuring.
PresentCalligraphy::PresentCalligraphy(PresentTypography& typography, CGraphicsContext* native, float dpi,
                                       bool overContext)
    : m_typography(typography),
      m_native(native),
      m_overContext(overContext),
      m_dpi(std::max(1, static_cast<int32_t>(std::lround(dpi))))
{
}

// The result indexes the font entries of a run: U+AC00 gives 1, while a Latin letter or the
// ideograph U+4E00 gives 0.
uint8_t PresentCalligraphy::_GetGroup(uint32_t c)
{
    const bool korean = (c >= 0x1100 && c <= 0x1DFF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7FF);
    return korean ? 1 : 0;
}

double PresentCalligraphy::ToDevice(int64_t value) const
{
    // At 96 dpi, 7200 becomes 96 and 75 becomes 1; fractions are kept.
    return static_cast<double>(value) * m_dpi / kEngineUnitsPerInch;
}

// Finds the face of a font entry at its pixel size, ignoring the sign of the height. At 96 dpi a
// height of -1200 gives 1200 * 96 / 7200 = 16 pixels, and a height of 50 would give 0 and is
// raised to 1. The result may be null, which each caller checks.
const CFontFace* PresentCalligraphy::GroupFace(const PresentFontEntry& entry)
{
    const int64_t pixels =
        static_cast<int64_t>(std::llabs(std::clamp<int64_t>(entry.height, -std::numeric_limits<int32_t>::max(),
                                                            std::numeric_limits<int32_t>::max()))) *
        m_dpi / kEngineUnitsPerInch;
    const int32_t size =
        static_cast<int32_t>(std::clamp<int64_t>(pixels, 1, static_cast<int64_t>(CFontFace::kMaxPointSize)));
    return m_typography.FindFace(entry, size);
}

uint32_t PresentCalligraphy::ResolveColor(uint64_t color) const
{
    // A colour record's modulations are the record's; the value resolves by its kind.
    std::unique_ptr<Present::Type::Color> resolved = Present::Drawing::_MakeColor(color);
    if (!resolved)
        return kOpaqueBlack;
    if (resolved->IsTypeScheme()) {
        // A scheme colour is an entry of the palette, so without a palette there is nothing to
        // look up and black stands in.
        if (!m_palette)
            return kOpaqueBlack;
        static_cast<Present::Type::SchemeColor&>(*resolved)._ResolveColor(m_palette);
    }
    return resolved->GetColor();
}

// Takes one advance for each wchar_t unit, not for each character, so both halves of a surrogate
// pair have one.
bool PresentCalligraphy::DrawText(const PresentTextRun& run, const wchar_t* chars, int32_t count,
                                  const int32_t* advances)
{
    if (!run.font || count < 0 || (count > 0 && (!chars || !advances)))
        return false;
    // Empty text counts as group 0, so the call still reports whether that group's face can be
    // found.
    bool occurs[2] = {count == 0, false};
    for (int32_t i = 0; i < count; ++i)
        occurs[_GetGroup(static_cast<uint32_t>(chars[i]))] = true;
    bool drawn = true;
    for (uint8_t group = 0; group < 2; ++group) {
        // DrawGroup stands before the && so that the second group is drawn even when the first one
        // failed.
        if (occurs[group])
            drawn = DrawGroup(run, group, chars, count, advances) && drawn;
    }
    return drawn;
}

bool PresentCalligraphy::DrawGroup(const PresentTextRun& run, uint8_t group, const wchar_t* chars, int32_t count,
                                   const int32_t* advances)
{
    const CFontFace* face = GroupFace(run.font->entries[group]);
    if (!face)
        return false;
    // Tested after the face, so a missing font is reported even when there is nothing to draw on.
    if (!m_native)
        return true;
    GlyphFinder finder(*this, run, group, *face);
    uint32_t argb = ResolveColor(run.textColor);
    // Text is painted opaque whatever alpha its colour carries.
    Present::Type::Color::SetAlpha(argb, 255);
    m_native->SaveState();
    Present::Rendering::_SetFillColor(m_native, argb);
    Present::Rendering::_SetStrokeColor(m_native, argb);
    const Present::Rendering::GlyphStyle style{run.italic ? kItalicLean : 0, run.italic || run.bold, run.bold != 0};
    // The glyphs of one face are drawn together; a glyph of another face (a fallback)
    // starts the next batch.
    std::optional<CFontFace> batchFace;
    std::vector<Present::Rendering::PlacedGlyph> batch;
    const auto drawBatch = [&] {
        if (batchFace && !batch.empty())
            Present::Rendering::_DrawGlyphs(m_native, *batchFace, batch, style);
        batch.clear();
    };
    int64_t x = run.x;
    for (int32_t i = 0; i < count;) {
        const int32_t units = CharUnits(chars, i, count);
        const uint32_t c = static_cast<uint32_t>(chars[i]);
        const int64_t at = x;
        // The advances of the other group's characters count too, which leaves their gaps open.
        // With advances 600, 900, 600 and the middle character in the other group, this pass draws
        // at offsets 0 and 1500.
        for (int32_t k = 0; k < units; ++k)
            x += advances[i + k];
        // Characters above the basic plane leave their space blank: they move x but draw no glyph.
        if (_GetGroup(c) != group || IsAboveBmp(chars, i, count)) {
            i += units;
            continue;
        }
        i += units;
        GlyphIndex glyph = 0;
        const CFontFace& found = finder.Find(c, glyph);
        const Present::Type::Point origin{static_cast<float>(ToDevice(at)), static_cast<float>(ToDevice(run.y))};
        // A context that shows text gets each glyph at once. A glyph without an outline is
        // skipped, and one the context does not accept as text goes on to the outline batch.
        if (m_native->ShowsText()) {
            const std::optional<CGlyphPath> outline = found.Outline(glyph);
            if (!outline || ShowGlyphAsText(run, found, glyph, c, origin, *outline))
                continue;
        }
        // Faces are compared by file and size, not by address, since the finder may reuse the same
        // storage for another face.
        if (!batchFace || &batchFace->File() != &found.File() || batchFace->PointSize() != found.PointSize()) {
            drawBatch();
            batchFace = found;
        }
        batch.push_back({glyph, origin});
    }
    // The last batch has no following face to trigger it, and it must be drawn before the colours
    // are restored.
    drawBatch();
    m_native->RestoreState();
    return true;
}

// The glyph as text, looking as its outline would: slanted and stroked as the outline
// is, so only its kind in the output differs.
bool PresentCalligraphy::ShowGlyphAsText(const PresentTextRun& run, const CFontFace& face, GlyphIndex glyph, char32_t c,
                                         const Present::Type::Point& origin, const CGlyphPath& outline)
{
    GTextFace text;
    text.key = &face.File();
    // The function holds a share of the font file, so it can still make the face after this call
    // has returned.
    text.make = [file = face.SharedFile()] { return CFontFile::NewCairoFace(file); };
    text.size = face.PointSize();
    text.lean = run.italic ? kItalicLean : 0;
    text.bold = run.bold;
    // The bold stroke width is derived from this glyph's outline, so it is set anew for each
    // glyph.
    if (run.bold)
        Present::Rendering::_SetSolidLine(m_native,
                                          static_cast<float>(Present::Rendering::_GetBoldStrokeWidth(outline)));
    const GTextGlyph placed{glyph, origin.x, origin.y, Utf8(c)};
    // The result tells DrawGroup whether the glyph is done; on false it is drawn as an outline.
    return m_native->ShowGlyphs(text, std::span<const GTextGlyph>(&placed, 1));
}

// Measures each group that occurs by itself and then joins the results. Both outputs are optional:
// without positions just the size is written. On failure the outputs may be partly filled.
bool PresentCalligraphy::MeasureText(const PresentTextRun& run, const wchar_t* chars, int32_t count, int32_t* positions,
                                     int64_t* size)
{
    if (!run.font || count < 0 || (count > 0 && !chars))
        return false;
    bool occurs[2] = {count == 0, false};
    for (int32_t i = 0; i < count; ++i)
        occurs[_GetGroup(static_cast<uint32_t>(chars[i]))] = true;
    Pass passes[2];
    for (uint8_t group = 0; group < 2; ++group) {
        if (occurs[group] && !MeasureGroup(run, group, chars, count, passes[group]))
            return false;
    }
    if (size) {
        // The groups' widths add up because each pass counts its own characters alone.
        size[0] = passes[0].width + passes[1].width;
        size[1] = std::max(passes[0].height, passes[1].height);
    }
    if (!positions || count == 0)
        return true;
    // With a single group its positions already cover the whole text and need no merging.
    if (!occurs[0] || !occurs[1]) {
        std::copy_n(passes[occurs[1] ? 1 : 0].positions.begin(), count, positions);
        return true;
    }
    // Both groups: one rising sequence, each group's stretch continuing from the
    // previous character.
    int64_t offset[2] = {0, 0};
    int64_t lastOwn[2] = {0, 0};
    int64_t previous = 0;
    int previousGroup = -1;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t group = _GetGroup(static_cast<uint32_t>(chars[i]));
        const int64_t own = passes[group].positions[static_cast<size_t>(i)];
        // When the group changes, its offset is reset so that its next advance starts where the
        // previous character ended. Suppose group 0 has positions 600 and 1200 and a group 1
        // character of width 900 stands between them. The offsets become 0, 600 and 900, and the
        // merged positions 600, 1500 and 2100, which is the sum of both widths.
        if (group != previousGroup)
            offset[group] = previous - lastOwn[group];
        const int64_t merged = own + offset[group];
        if (merged > std::numeric_limits<int32_t>::max())
            return false;
        positions[i] = static_cast<int32_t>(merged);
        lastOwn[group] = own;
        previous = merged;
        previousGroup = group;
    }
    return true;
}

bool PresentCalligraphy::MeasureGroup(const PresentTextRun& run, uint8_t group, const wchar_t* chars, int32_t count,
                                      Pass& pass)
{
    const CFontFace* face = GroupFace(run.font->entries[group]);
    if (!face)
        return false;
    GlyphFinder finder(*this, run, group, *face);
    // Characters of the other group keep the 0 set here; the merge takes their positions from the
    // other pass.
    pass.positions.assign(static_cast<size_t>(count), 0);
    // Positions rise from base by the advances set since the last change of face; each
    // change restarts the pixel count, so rounding never counts a stretch twice.
    const CFontFile* current = &face->File();
    int64_t base = 0;
    double x = 0;
    int64_t last = 0;
    for (int32_t i = 0; i < count;) {
        const int32_t units = CharUnits(chars, i, count);
        const uint32_t c = static_cast<uint32_t>(chars[i]);
        if (_GetGroup(c) != group) {
            i += units;
            continue;
        }
        GlyphIndex glyph = 0;
        // A character above the basic plane is measured as a space, the same blank that DrawGroup
        // leaves for it.
        const CFontFace& glyphFace = finder.Find(IsAboveBmp(chars, i, count) ? U' ' : c, glyph);
        if (&glyphFace.File() != current) {
            current = &glyphFace.File();
            base = last;
            x = 0;
        }
        // A glyph without a known advance adds no width.
        x += glyphFace.Advance(glyph).value_or(0);
        // The running sum is converted, not each advance, so truncation does not pile up. Two
        // advances of 8 pixels at 110 dpi give 523 and then 1047, not 1046.
        const int64_t position = base + static_cast<int64_t>(x * kEngineUnitsPerInch / m_dpi);
        if (position > std::numeric_limits<int32_t>::max())
            return false;
        // Both halves of a surrogate pair get the position after the whole character.
        for (int32_t k = 0; k < units; ++k)
            pass.positions[static_cast<size_t>(i + k)] = static_cast<int32_t>(position);
        last = position;
        i += units;
    }
    pass.width = last;
    return true;
}

// Asks the group's own face alone, without fallbacks. When it returns false, the output is left as
// it was.
bool PresentCalligraphy::QueryCJKSupport(const PresentTextRun& run, uint8_t group, uint8_t* supported)
{
    if (!supported || !run.font || group >= PRESENT_FONT_GROUPS)
        return false;
    const CFontFace* face = GroupFace(run.font->entries[group]);
    if (!face)
        return false;
    // A face of its own for Han ideographs and for kana or Hangul shows CJK text.
    const bool han = face->GlyphForChar(U'\u4E00') != 0;
    *supported = han && (face->GlyphForChar(U'\u3042') != 0 || face->GlyphForChar(U'\uAC00') != 0) ? 1 : 0;
    return true;
}

bool PresentCalligraphy::GetFontMetrics(const PresentTextRun& run, uint8_t group, PresentFontMetrics* metrics)
{
    if (!metrics || !run.font || group >= PRESENT_FONT_GROUPS)
        return false;
    const CFontFace* face = GroupFace(run.font->entries[group]);
    if (!face)
        return false;
    const FontMetrics font = face->Metrics();
    // Absolute values make the result independent of the sign a font gives its descent. At 96 dpi
    // an ascent of 15 pixels becomes 1125 and a descent of 4 becomes 300.
    const int32_t ascent = _IntMulDiv(std::abs(static_cast<int32_t>(font.ascent)), kEngineUnitsPerInch, m_dpi);
    const int32_t descent = _IntMulDiv(std::abs(static_cast<int32_t>(font.descent)), kEngineUnitsPerInch, m_dpi);
    // Added after the conversion, so the height equals ascent plus descent exactly, with no
    // rounding difference.
    metrics->height = ascent + descent;
    metrics->ascent = ascent;
    metrics->descent = descent;
    return true;
}

bool PresentCalligraphy::DrawLine(const tagPOINT& a, const tagPOINT& b, uint64_t color, uint32_t dash, bool doubled,
                                  int32_t width)
{
    if (!m_native)
        return true;
    const double ax = ToDevice(a.x), ay = ToDevice(a.y), bx = ToDevice(b.x), by = ToDevice(b.y);
    const double w = ToDevice(width);
    m_native->SaveState();
    // Unlike text, a line keeps the alpha of its colour.
    Present::Rendering::_SetStrokeColor(m_native, ResolveColor(color));
    Present::Rendering::_SetLineStyle(m_native, static_cast<uint8_t>(dash), 0, 0, static_cast<float>(w));
    if (!doubled) {
        Present::Rendering::_SetLineWidth(m_native, static_cast<float>(w));
        m_native->BeginPath();
        m_native->MoveTo(ax, ay);
        m_native->LineTo(bx, by);
        m_native->StrokePath();
    } else {
        // Two thin lines within the width, on either side of the given one (left and
        // right of a vertical line).
        const double w2 = w >= 3 ? w * 0.333 : 1;
        // Slanted lines are shifted up and down like horizontal ones, and so is a line whose ends
        // coincide.
        const bool vertical = ax == bx && ay != by;
        Present::Rendering::_SetLineWidth(m_native, static_cast<float>(w2));
        for (const double shift : {w2, -w2}) {
            const double dx = vertical ? shift : 0, dy = vertical ? 0 : shift;
            m_native->BeginPath();
            m_native->MoveTo(ax + dx, ay + dy);
            m_native->LineTo(bx + dx, by + dy);
            m_native->StrokePath();
        }
    }
    m_native->RestoreState();
    return true;
}

bool PresentCalligraphy::DrawHighlight(const tagRECT& rect)
{
    if (!m_native)
        return true;
    m_native->SaveState();
    Present::Rendering::_SetSolidLine(m_native, 1);
    Present::Rendering::_SetStrokeColor(m_native, kHighlightStroke);
    Present::Rendering::_SetFillColor(m_native, kHighlightFill);
    const double left = ToDevice(rect.left), top = ToDevice(rect.top);
    m_native->BeginPath();
    // The rectangle takes a width and a height, so the converted edges are subtracted from each
    // other.
    m_native->AddRect({left, top, ToDevice(rect.right) - left, ToDevice(rect.bottom) - top});
    m_native->FillStrokePath();
    m_native->RestoreState();
    return true;
}

void PresentCalligraphy::_FillRect(const tagRECT& rect, uint64_t color)
{
    // No colour means no painting. This is tested first because ResolveColor returns a paintable
    // value in each case, black where nothing resolves.
    if (!m_native || Present::Util::RawColorUtil::IsNoneColor(color))
        return;
    m_native->SaveState();
    Present::Rendering::_SetFillColor(m_native, ResolveColor(color));
    const double left = ToDevice(rect.left), top = ToDevice(rect.top);
    m_native->BeginPath();
    m_native->AddRect({left, top, ToDevice(rect.right) - left, ToDevice(rect.bottom) - top});
    m_native->FillPath();
    m_native->RestoreState();
}
