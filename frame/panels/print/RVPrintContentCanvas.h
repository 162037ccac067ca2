// One sheet's map shown through an off-screen engine view of its own: the view is made
// for the sheet on demand, painted through the engine's print paint, and released when
// the sheet changes or the canvas goes.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <cstdint>

class CGraphicsContext;
class RVSheet;

class RVPrintContentCanvas {
public:
    RVPrintContentCanvas() = default;
    ~RVPrintContentCanvas();
    RVPrintContentCanvas(const RVPrintContentCanvas&) = delete;
    RVPrintContentCanvas& operator=(const RVPrintContentCanvas&) = delete;

    RVSheet* sheet() const { return m_sheet; }
    // The sheet's map part, in map pixels, shown over a frame of the size in points;
    // releases the engine view of the sheet shown before. Null shows nothing.
    void setSheet(RVSheet* sheet, const QRectF& bounds, const QSizeF& frame);
    const QRectF& bounds() const { return m_bounds; }
    const QSizeF& frame() const { return m_frame; }

    // Makes the engine view of the sheet under a new window id; false when there is no
    // sheet or the engine makes none.
    bool createView();
    void releaseView();
    uint64_t windowID() const { return m_windowID; }
    uint64_t viewID() const { return m_viewID; }

    // Paints the bounds over the frame at the origin of the context's user space, whose y
    // runs downward. Empty bounds paint nothing and succeed; false when the engine
    // painted nothing.
    bool draw(CGraphicsContext& context) const;

private:
    RVSheet* m_sheet = nullptr;
    QRectF m_bounds;
    QSizeF m_frame;
    uint64_t m_windowID = 0;
    uint64_t m_viewID = 0;
};
