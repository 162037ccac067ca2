/*
 * Draws text runs, underlines and strikeouts on a canvas. PlvDrawText first settles the advances,
 * then makes the font, fills a PresentTextRun from the shape, converts the coordinates and draws,
 * releasing the font at the end. Underline and strikeout share PlvGetLineMetrics for thickness and
 * offset and PlvGetLineStyle for dash and doubling, so a style index means the same line in both.
 * Nothing is kept between calls.
 */
#include "engine/text/measure/PlvTextDraw.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include "drawing/IPresentCalligraphy.h"
#include "drawing/IPresentTypography.h"
#include "drawing/PresentFontRecord.h"
#include "drawing/PresentTextRun.h"
#include "drawing/RawColorUtil.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/text/char/IKwzCharShape.h"
#include "engine/text/measure/CKwzCharShapeMeasure.h"
#include "engine/text/measure/PlvCharWidths.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "foundation/KwzPlatform.h"

namespace {

// Dash codes by underline shape.
constexpr uint32_t kDashOfStyle[15] = {0, 0, 0, 0, 1, 2, 3, 3, 6, 6, 4, 4, 5, 5, 0};

// Draw flags by text alignment.
constexpr uint32_t kDrawAlignment[4] = {PLVDRAWALIGN_BASELINE, PLVDRAWALIGN_TOP, PLVDRAWALIGN_CENTER,
                                        PLVDRAWALIGN_BOTTOM};

// The run holds 32-bit coordinates while the caller's are 64-bit. A point far outside stays at the
// edge on its own side; a plain cast could wrap it back into view.
int32_t ClampToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool IsThickStyle(uint32_t index)
{
    return index == 2 || index == 3 || index == 7 || index == 9 || index == 11 || index == 13;
}

}  // namespace

void PlvDrawText(IPresentCalligraphy* canvas, const PLVPOSCTX* posCtx, int64_t x, int64_t y, const wchar_t* chars,
                 int32_t count, const IKwzCharShape& shape, uint32_t drawFlags, bool letterSpacing,
                 const int32_t* positions, int32_t firstPos, int32_t vertical, const tagRECT* shade)
{
    if (!canvas || !chars || count <= 0)
        return;
    if (posCtx)
        vertical = posCtx->m_vertical ? 1 : 0;

    std::unique_ptr<int32_t[]> advances(new (std::nothrow) int32_t[static_cast<size_t>(count)]);
    if (!advances)
        return;
    if (positions) {
        // Positions are cumulative, so each advance is the difference from the one before: with
        // firstPos 100, positions 150 and 230 give advances 50 and 80. Letter spacing is not added
        // here, so the positions must already contain it.
        int64_t previous = firstPos;
        for (int32_t i = 0; i < count; ++i) {
            advances[static_cast<size_t>(i)] = static_cast<int32_t>(positions[i] - previous);
            previous = positions[i];
        }
    } else if (!PlvGetCharWidths(nullptr, vertical, chars, count, shape, advances.get(), letterSpacing)) {
        return;
    }

    // The run refers to this record by address as its fallback, so it has to live until DrawText
    // has returned.
    PresentFontRecord defaultFace;
    CKwzCharShapeMeasure::_GetDefaultPresentFontDesc(shape, defaultFace, vertical);
    PresentFontRecord* font = nullptr;
    if (!CKwzCharShapeMeasure::_CreatePresentFont(shape, PlvGetEngineFontList(), vertical, font))
        return;
    // Has to come before _GetPresentTextAttr, which receives the flags.
    if (vertical == 1)
        drawFlags |= PRESENT_TEXT_VERTICAL;

    PresentTextRun run;
    int32_t shift = 0;
    CKwzCharShapeMeasure::_GetPresentTextAttr(shape, run, &shift, drawFlags);
    run.fallback = &defaultFace;
    run.font = font;
    // The shift is added in text coordinates, before the conversion, so it follows the text's
    // direction through the position context.
    tagPOINT at{x, y + shift};
    tagRECT shadeAbs{};
    if (posCtx) {
        at = posCtx->_TextToAbs(at);
        if (shade) {
            shadeAbs = posCtx->_TextToAbs(*shade);
            // Points at the local converted copy; the caller's rectangle is not changed.
            shade = &shadeAbs;
        }
    }
    // Filled before the text is drawn, since it would otherwise cover the characters.
    if (shade)
        canvas->_FillRect(*shade, run.backColor);
    run.x = ClampToInt32(at.x);
    run.y = ClampToInt32(at.y);
    canvas->DrawText(run, chars, count, advances.get());
    // The font was made for this call, and the run still refers to it while drawing, so it is
    // released last.
    PlvGetPresentTypography()->ReleaseFontRecord(font);
}

int32_t PlvGetLineMetrics(uint32_t index, int32_t scale, int32_t* offset, bool offsetFlag)
{
    // The unit comes to 283. A thin style is then 283 * 14 / 100 = 39 thick with a lift of 113 -
    // 19 = 94, and a thick one 113 with a lift of 56. At a scale of 1000 these values stay as they
    // are.
    const int32_t mm = _IntMulDiv(1, 283465, 1000);
    int32_t thickness;
    int32_t lift;
    if (IsThickStyle(index)) {
        thickness = mm * 40 / 100;
        lift = mm * 40 / 200;
    } else {
        thickness = mm * 14 / 100;
        lift = mm * 40 / 100 - thickness / 2;
    }
    const int32_t scaled = _IntMulDiv(thickness, scale, 1000);
    if (offset)
        *offset = offsetFlag ? _IntMulDiv(lift, scale, 1000) : scaled >> 1;
    return scaled;
}

void PlvGetLineStyle(uint32_t index, uint32_t& dash, bool& doubled)
{
    // Keeps the lookup inside the 15 entries of the table: index 20 is treated as 1 and gets dash
    // 0, while index 5 gets dash 2.
    if (index > 14)
        index = 1;
    dash = kDashOfStyle[index];
    doubled = index == 2;
}

uint32_t PlvToDrawAlignment(uint32_t textAlignment)
{
    // Values outside the table fall back to the baseline.
    return textAlignment < 4 ? kDrawAlignment[textAlignment] : kDrawAlignment[0];
}

void PlvDrawUnderline(IPresentCalligraphy* canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                      const IKwzCharShape& shape, bool offsetFlag, int32_t scale)
{
    if (!canvas)
        return;
    const uint32_t index = shape._GetUnderlineShape();
    int32_t offset = 0;
    const int32_t thickness = PlvGetLineMetrics(index, scale, &offset, offsetFlag);
    uint32_t dash = 0;
    bool doubled = false;
    PlvGetLineStyle(index, dash, doubled);
    const int64_t shift = offsetFlag ? -int64_t{offset} : int64_t{offset};
    // The line moves across its own direction: a level line in y, any other in x, as for vertical
    // text. With a thin style, offsetFlag and a scale of 1000, a level line at y 500 is drawn at
    // 406.
    if (y0 == y1) {
        y0 += shift;
        y1 += shift;
    } else {
        x0 += shift;
        x1 += shift;
    }
    const uint64_t underline = shape._GetUnderlineColor();
    const uint64_t color = Present::Util::RawColorUtil::IsAutoColor(underline) ? shape._GetTextColor() : underline;
    canvas->DrawLine(tagPOINT{x0, y0}, tagPOINT{x1, y1}, color, dash, doubled, thickness);
}

void PlvDrawStrikeout(IPresentCalligraphy* canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                      const IKwzCharShape& shape, int32_t scale)
{
    if (!canvas)
        return;
    // Type 2 takes the thick double line of style 2; every other type, 0 included, takes style 1.
    // Whether the shape has a strikeout at all is for the caller to check.
    const uint32_t index = shape._GetStrikeoutType() == 2 ? 2 : 1;
    const int32_t thickness = PlvGetLineMetrics(index, scale, nullptr, false);
    uint32_t dash = 0;
    bool doubled = false;
    PlvGetLineStyle(index, dash, doubled);
    canvas->DrawLine(tagPOINT{x0, y0}, tagPOINT{x1, y1}, shape._GetTextColor(), dash, doubled, thickness);
}
