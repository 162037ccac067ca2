// The canvas of a sheet view: each paint has the engine draw the map in canvas points into
// a picture of the visible area that the canvas keeps and shows. A scroll moves the kept
// picture, and the paint after it has the engine draw only the strips it exposed.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>

class RVSheetView;

class RVSheetCanvas : public QWidget {
    Q_OBJECT
public:
    explicit RVSheetCanvas(RVSheetView* parentView);

    RVSheetView* parentView() const { return m_parentView; }
    // Asks the engine to draw the whole view anew.
    void updateSketch();
    // Asks for a paint of a part of the canvas, in its pixels; none asks for the whole.
    void invalidate(const QRect& part);
    void invalidate() { invalidate(rect()); }
    // Moves the kept picture by the pixels and asks for a paint of the canvas, in which
    // the moved part needs no drawing.
    void scrollPicture(int dx, int dy);
    // Has the engine draw the exposed part into the kept picture, but for what a scroll
    // moved into place since the last paint, and shows the part; called inside the
    // canvas's paint event, which its sheet view receives.
    void drawRect(const QRect& exposed);
    // The area the engine has drawn since the canvas was made, in its pixels: what the
    // paints cost.
    int64_t drawnArea() const { return m_drawnArea; }

private:
    // The engine draws the part, in the canvas's pixels, into the kept picture.
    void DrawPart(const QRect& part);

    RVSheetView* m_parentView;
    QImage m_picture;
    // What the scrolls since the last paint moved into place and nothing asked to paint
    // again since; empty when no scroll came.
    QRegion m_moved;
    bool m_scrolled = false;
    // The parts asked to paint since the last paint, where they were and where a scroll
    // took their old pixels: never taken as moved into place.
    QRegion m_asked;
    int64_t m_drawnArea = 0;
};
