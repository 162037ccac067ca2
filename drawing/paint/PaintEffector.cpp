/*
 * Readies a brush for one painting run and gives an effector the last say over it. _Effect fills
 * in the shape first, then the layout and the guide area taken from the geometry, and calls Effect
 * last, so an effector's changes are not overwritten here. _GetPaintEffector hands out shared
 * static effectors, which keep no state between brushes.
 */
#include "drawing/paint/PaintEffector.h"

#include "drawing/geometry/Geometry.h"
#include "drawing/paint/PaintBrush.h"

namespace Present::Drawing {

namespace {

constexpr int kNotHandled = 6;
constexpr float kEditingLineAlpha = 0.6f;
constexpr float kEditingFillAlpha = 0.5f;
constexpr float kEditingPictureAlpha = 0.3f;

}  // namespace

int PaintEffector::Effect(PaintBrush&) const
{
    return kNotHandled;
}

int PaintDefaultEffector::Effect(PaintBrush&) const
{
    return 0;
}

int PaintEditingEffector::Effect(PaintBrush& brush) const
{
    brush._SetLineAlpha(kEditingLineAlpha);
    brush._SetFillAlpha(kEditingFillAlpha);
    brush._SetPictureAlpha(kEditingPictureAlpha);
    brush.BlockShadow();
    return 0;
}

bool PaintEffector::_Effect(const PaintEffector& effector, const PaintBox* box, const Geometry& geometry,
                            PaintBrush& brush)
{
    brush._PrepareShape(box);
    brush.SetLayout(geometry.GetSegmentLayout());
    const Guideline& guideline = geometry.GetGuideline();
    const float angle = guideline.GetAngle();
    // A negative guideline angle is passed as 0, so the guide area gets its own angle only when
    // that is positive.
    brush.SetGuideArea(Rect(guideline.GetPosition(0), guideline.GetSize()), angle > 0 ? angle : 0);
    return effector.Effect(brush) == 0;
}

const PaintEffector& _GetPaintEffector(uint8_t kind)
{
    static const PaintDefaultEffector defaultEffector;
    static const PaintEditingEffector editingEffector;
    if (kind == 1 || kind == PaintEffector::kEditing)
        return editingEffector;
    return defaultEffector;
}

}  // namespace Present::Drawing
