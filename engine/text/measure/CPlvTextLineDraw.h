// Drawing the laid-out lines of a text list: for each line a column descriptor hands
// over, the background band, the selection highlight, the heading, the text runs in
// their character shapes, the inline controls, underlines, strikeouts and the hyphen of
// a broken word.
// Positions come in the text coordinates of the list's page and go through the
// position context to absolute map coordinates.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvDrawScanCtx;
class CPlvLineSegBuf;
class CPlvList;
class CPlvPara;
class IKwzCharShape;
class IPresentCalligraphy;
struct PLVPOSCTX;

// The line background band, and the band behind text that is itself that grey.
inline constexpr uint64_t PLV_LINEBAND_GREY = 0x00FF0000FFCCCCCCull;
inline constexpr uint64_t PLV_LINEBAND_WHITE = 0x00FF0000FFFFFFFFull;

class CPlvTextLineDraw {
public:
    explicit CPlvTextLineDraw(const CPlvList* list) : m_list(list) {}

    // Draws the segments of the line that starts with seg (empty ones are skipped);
    // false when a segment fails or seg is missing.
    bool _DrawLine(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, CPlvPara* para,
                   const CPlvLineSegBuf* seg) const;
    bool _DrawLineSeg(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, CPlvPara* para,
                      const CPlvLineSegBuf* seg) const;
    void _DrawLineBackground(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, CPlvPara* para,
                             const CPlvLineSegBuf* seg) const;
    void _DrawSelection(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, CPlvPara* para,
                        const CPlvLineSegBuf* seg) const;

    // Asks the scan about the line that starts with seg: PLVSCAN_ENTER visits the inline
    // controls of its segments, PLVSCAN_SKIP answers true at once; any other answer, or a
    // visit that aborts, answers false.
    bool _ScanLine(CPlvDrawScanCtx& scan, PLVPOSCTX& posCtx, CPlvPara* para, uint32_t line, const CPlvLineSegBuf* seg,
                   bool last) const;
    // Visits the object controls of one segment that take part in scans (their text
    // control's inline-box answer) at their place on the base line.
    bool _ScanLineSeg(CPlvDrawScanCtx& scan, PLVPOSCTX& posCtx, CPlvPara* para, const CPlvLineSegBuf* seg) const;

    // The shape's underline from x1 to x2 at the bottom of the segment's text.
    void _DrawUnderline(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, int64_t x1, int64_t x2,
                        const IKwzCharShape& shape, const CPlvLineSegBuf* seg) const;
    // The shape's strikeout from x1 to x2 through the text drawn with drawAlign.
    void _DrawStrikeout(IPresentCalligraphy* canvas, const PLVPOSCTX& posCtx, int64_t x1, int64_t x2,
                        const IKwzCharShape& shape, uint32_t drawAlign, const CPlvLineSegBuf* seg) const;

    // Both answer the line's end points in absolute coordinates, kept within the page
    // horizontally, and whether anything of the line is left inside the page.
    static bool _GetUnderlinePoints(const PLVPOSCTX& posCtx, int64_t x1, int64_t x2, const CPlvLineSegBuf* seg,
                                    tagPOINT& from, tagPOINT& to);
    static bool _GetStrikeoutPoints(const PLVPOSCTX& posCtx, int64_t x1, int64_t x2, const IKwzCharShape& shape,
                                    uint32_t drawAlign, const CPlvLineSegBuf* seg, tagPOINT& from, tagPOINT& to);

private:
    // The band of the segment's line in text coordinates: top and bottom from the
    // paragraph's line grid; height receives the grid's line height.
    bool _GetLineBand(CPlvPara* para, const CPlvLineSegBuf* seg, int64_t& top, int64_t& bottom, int32_t& height) const;

    const CPlvList* m_list;
};
