// Predicates and checked accessors of the drawing attribute objects.
#include "drawing/type/Fill.h"
#include "drawing/type/Line.h"
#include "drawing/type/Picture.h"
#include "drawing/type/PresentUtilMath.h"
#include "drawing/type/Shadow.h"
#include "drawing/type/Shape.h"

namespace Present::Drawing {

uint8_t _TransparencyToAlpha(float transparency)
{
    return static_cast<uint8_t>(Util::_FpTruncate((1 - transparency) * 255) & 0xFF);
}

bool Picture::HasEffects() const
{
    return !IsRecolorNone() || m_transparency != 0 || m_brightness != 0 || m_contrast != 0;
}

uint32_t GradientFill::GetStopCount() const
{
    return m_stopCount < kMaxStops ? m_stopCount : kMaxStops;
}

// The fill keeps ownership of the colour. The index is checked against the capacity, not the stop
// count, so a slot that was never set can answer null.
Color* GradientFill::GetStopColor(uint32_t index) const
{
    return index < kMaxStops ? m_colors[index].get() : nullptr;
}

float GradientFill::GetStopPosition(uint32_t index) const
{
    return index < kMaxStops ? m_positions[index] : 0;
}

float GradientFill::GetStopTransparency(uint32_t index) const
{
    return index < kMaxStops ? m_transparencies[index] : 0;
}

// An index out of range counts as transparency 0 and so answers 255, opaque.
uint8_t GradientFill::GetStopAlpha(uint32_t index) const
{
    return _TransparencyToAlpha(GetStopTransparency(index));
}

// Takes ownership of the colour and lets go of the one it replaces, so pointers from GetStopColor
// for that stop must not be kept. The stop count is not changed here.
void GradientFill::SetStop(uint32_t index, std::unique_ptr<Color> color, float position, float transparency)
{
    if (index >= kMaxStops)
        return;
    m_colors[index] = std::move(color);
    m_positions[index] = position;
    m_transparencies[index] = transparency;
}

void TextureFill::SetOffset(float x, float y)
{
    m_offsetX = x;
    m_offsetY = y;
}

void TextureFill::SetScale(float x, float y)
{
    m_scaleX = x;
    m_scaleY = y;
}

// Mind the order: both horizontal offsets come before the vertical ones.
void TextureFill::SetStretchOffsets(float left, float right, float top, float bottom)
{
    m_offsetLeft = left;
    m_offsetRight = right;
    m_offsetTop = top;
    m_offsetBottom = bottom;
}

void Line::SetBeginArrow(ArrowType type, ArrowSize size)
{
    m_beginArrow = type;
    m_beginSize = size;
}

void Line::SetEndArrow(ArrowType type, ArrowSize size)
{
    m_endArrow = type;
    m_endSize = size;
}

bool Shape::HasLine() const
{
    return m_line && m_line->GetFill() && !m_line->GetFill()->IsFillTypeNone();
}

bool Shape::HasFill() const
{
    return m_fill && !m_fill->IsFillTypeNone();
}

bool Shape::HasShadow() const
{
    return m_shadow && !m_shadow->GetType().IsNone();
}

bool Shape::HasPicture() const
{
    // A binary data id of 0 stands for no picture.
    return m_picture && m_picture->GetBinDataID() != 0;
}

float Shape::GetLineWidth() const
{
    // A line whose fill is none counts as 0 wide, whatever width it stores.
    return HasLine() ? m_line->GetWidth() : 0;
}

}  // namespace Present::Drawing
