// A drawing destination with a graphics state stack, under the y-up convention: the origin
// is at the lower-left corner and y grows upwards, whatever the surface underneath does.
#pragma once

#include "platform/graphics/CGraphicsImage.h"
#include "platform/graphics/GraphicsGeometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class CGraphicsContext {
public:
    CGraphicsContext(const CGraphicsContext&) = delete;
    CGraphicsContext& operator=(const CGraphicsContext&) = delete;
    virtual ~CGraphicsContext();

    // The state (transform) is pushed and popped; a restore without a matching save is ignored.
    void SaveState();
    void RestoreState();

    // Each changes the current transform; coordinates pass through it before the transforms
    // already in place.
    // A transform that cannot be inverted (a scale by 0) puts the context in error: nothing
    // more is drawn and the context reports the failure when it is finished.
    void TranslateBy(double dx, double dy);
    void ScaleBy(double sx, double sy);
    // Counter-clockwise, in radians.
    void RotateBy(double radians);

    // Draws the whole image stretched into rect, upright: its top row along the edge of rect
    // of greater y. Nothing is drawn for an empty image or a rect without area.
    void DrawImage(const GRect& rect, const CGraphicsImage& image);

    // False once a drawing operation has failed.
    bool IsSound() const;

protected:
    // Takes over surface. bounds is the rectangle of user space that the surface shows.
    CGraphicsContext(cairo_surface_t* surface, const GRect& bounds);

    cairo_t* Cairo() const { return m_cairo; }
    cairo_surface_t* Surface() const { return m_surface; }
    // How many saved states are still to be restored, and popping them down to depth.
    int SaveDepth() const { return m_saveDepth; }
    void RestoreToDepth(int depth);

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
    int m_saveDepth = 0;
};
