// How an area is painted: a solid colour, a gradient, a texture picture or a hatch
// pattern. A fill owns its solid colour only; its gradient, texture and hatch belong to
// whoever built them (the attribute caches), and so does a texture's picture.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/type/Color.h"
#include "drawing/type/DrawingEnums.h"
#include "drawing/type/Picture.h"

namespace Present::Drawing {

using Present::Type::Color;

// Holds its colour stops in three parallel arrays, where one index gives the colour, position and
// transparency of the same stop. The arrays have a fixed size, and the number of stops in use is a
// separate field with its own setter.
class GradientFill {
public:
    static constexpr uint32_t kMaxStops = 10;

    GradientFill() = default;
    // Deleting the copy operations also keeps the compiler from supplying moves, so a gradient
    // stays at the address where it was built. A Fill stores that address as a plain pointer.
    GradientFill(const GradientFill&) = delete;
    GradientFill& operator=(const GradientFill&) = delete;

    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    GradientType GetType() const { return m_type; }
    void SetType(GradientType type) { m_type = type; }
    GradientDirection GetDirection() const { return m_direction; }
    void SetDirection(GradientDirection direction) { m_direction = direction; }
    float GetAngle() const { return m_angle; }
    // Kept as given, without folding into one turn, so 450 comes back as 450.
    void SetAngle(float degrees) { m_angle = degrees; }
    bool IsRotateWithShape() const { return m_rotateWithShape; }
    void SetRotateWithShape(bool rotate) { m_rotateWithShape = rotate; }

    // At most kMaxStops, whatever count was set.
    uint32_t GetStopCount() const;
    // Stores the count unchecked. After SetStopCount(12) the field holds 12 while GetStopCount
    // answers 10, so loops over the stops should use the getter.
    void SetStopCount(uint32_t count) { m_stopCount = count; }
    // Stops at kMaxStops or beyond answer null, 0 and 255 and take nothing.
    Color* GetStopColor(uint32_t index) const;
    float GetStopPosition(uint32_t index) const;
    float GetStopTransparency(uint32_t index) const;
    uint8_t GetStopAlpha(uint32_t index) const;
    // The colour is passed by value, so the caller gives it up even when index is out of range; a
    // colour that is not taken is destroyed with the parameter.
    void SetStop(uint32_t index, std::unique_ptr<Color> color, float position, float transparency);

    bool IsTypeLinear() const { return m_type == GradientType::Linear; }
    bool IsTypeRadial() const { return m_type == GradientType::Radial; }
    bool IsTypeRectangular() const { return m_type == GradientType::Rectangular; }
    bool IsTypePath() const { return m_type == GradientType::Path; }

private:
    int32_t m_index = 0;
    GradientType m_type{GradientType::Linear};
    GradientDirection m_direction{GradientDirection::BottomRight};
    float m_angle = 0;
    uint32_t m_stopCount = 0;
    float m_positions[kMaxStops] = {};
    std::unique_ptr<Color> m_colors[kMaxStops];
    float m_transparencies[kMaxStops] = {};
    bool m_rotateWithShape = true;
};

// Owns both of its colours, which are null until set. The style starts at Horizontal, a real
// pattern, so it does not show whether a hatch has been filled in.
class HatchFill {
public:
    HatchFill() = default;
    HatchFill(const HatchFill&) = delete;
    HatchFill& operator=(const HatchFill&) = delete;

    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    HatchStyle GetStyle() const { return m_style; }
    void SetStyle(HatchStyle style) { m_style = style; }
    Color* GetForegroundColor() const { return m_foreground.get(); }
    // Destroys the colour held before, so a pointer taken earlier from GetForegroundColor dangles
    // after this call. Passing null leaves the hatch without a foreground colour.
    void SetForegroundColor(std::unique_ptr<Color> color) { m_foreground = std::move(color); }
    Color* GetBackgroundColor() const { return m_background.get(); }
    void SetBackgroundColor(std::unique_ptr<Color> color) { m_background = std::move(color); }
    bool IsRotateWithShape() const { return m_rotateWithShape; }
    void SetRotateWithShape(bool rotate) { m_rotateWithShape = rotate; }

private:
    int32_t m_index = 0;
    HatchStyle m_style{HatchStyle::Horizontal};
    std::unique_ptr<Color> m_foreground;
    std::unique_ptr<Color> m_background;
    bool m_rotateWithShape = true;
};

// Keeps the settings for tiling and for stretching side by side, with m_position telling how the
// picture is placed. Changing the position resets neither group, so old tile offsets stay stored
// while the picture is stretched.
class TextureFill {
public:
    TextureFill() = default;
    TextureFill(const TextureFill&) = delete;
    TextureFill& operator=(const TextureFill&) = delete;

    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    Picture* GetPicture() const { return m_picture; }
    // Replaces a borrowed pointer: the former picture is not freed, and the new one has to outlive
    // its use through this fill.
    void SetPicture(Picture* picture) { m_picture = picture; }
    TexturePosition GetPosition() const { return m_position; }
    void SetPosition(TexturePosition position) { m_position = position; }
    // Tile offsets in logical units, scales as fractions.
    float GetOffsetX() const { return m_offsetX; }
    float GetOffsetY() const { return m_offsetY; }
    void SetOffset(float x, float y);
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    void SetScale(float x, float y);
    TextureAlignment GetAlignment() const { return m_alignment; }
    void SetAlignment(TextureAlignment alignment) { m_alignment = alignment; }
    MirrorType GetMirrorType() const { return m_mirror; }
    void SetMirrorType(MirrorType mirror) { m_mirror = mirror; }
    // Insets of a stretched picture, fractions of the frame.
    float GetOffsetLeft() const { return m_offsetLeft; }
    float GetOffsetRight() const { return m_offsetRight; }
    float GetOffsetTop() const { return m_offsetTop; }
    float GetOffsetBottom() const { return m_offsetBottom; }
    // The order is left, right, top, bottom, not clockwise. All four are floats, so swapped
    // arguments still compile.
    void SetStretchOffsets(float left, float right, float top, float bottom);
    float GetTransparency() const { return m_transparency; }
    void SetTransparency(float transparency) { m_transparency = transparency; }
    // Worked out from the stored transparency at each call, so there is no second value to keep in
    // step.
    uint8_t GetAlpha() const { return _TransparencyToAlpha(m_transparency); }
    bool IsRotateWithShape() const { return m_rotateWithShape; }
    void SetRotateWithShape(bool rotate) { m_rotateWithShape = rotate; }

    bool IsPositionStretch() const { return m_position == TexturePosition::Stretch; }
    bool IsPositionTile() const { return m_position == TexturePosition::Tile; }
    bool IsPositionCenter() const { return m_position == TexturePosition::Center; }
    bool IsPositionFit() const { return m_position == TexturePosition::Fit; }
    bool IsPositionFill() const { return m_position == TexturePosition::Fill; }

private:
    int32_t m_index = 0;
    Picture* m_picture = nullptr;
    // Starts at Tile, which is 1, although the zero value of TexturePosition is Stretch.
    TexturePosition m_position{TexturePosition::Tile};
    float m_offsetX = 0;
    float m_scaleX = 0;
    float m_offsetY = 0;
    float m_scaleY = 0;
    TextureAlignment m_alignment{TextureAlignment::TopLeft};
    MirrorType m_mirror{MirrorType::None};
    float m_offsetLeft = 0;
    float m_offsetRight = 0;
    float m_offsetTop = 0;
    float m_offsetBottom = 0;
    float m_transparency = 0;
    bool m_rotateWithShape = true;
};

// Names one kind of paint in m_type and has a separate slot for the content of each kind. SetType
// neither clears nor checks the slots, and filling a slot does not change the type, so a builder
// has to do both. A reader should pick the slot by type and test it for null.
class Fill {
public:
    Fill() = default;
    Fill(const Fill&) = delete;
    Fill& operator=(const Fill&) = delete;

    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    FillType GetType() const { return m_type; }
    void SetType(FillType type) { m_type = type; }
    Color* GetSolidColor() const { return m_solidColor.get(); }
    void SetSolidColor(std::unique_ptr<Color> color) { m_solidColor = std::move(color); }
    float GetTransparency() const { return m_transparency; }
    void SetTransparency(float transparency) { m_transparency = transparency; }
    // Covers the solid colour alone; a texture has a transparency of its own, and a gradient has
    // one for each stop.
    uint8_t GetSolidAlpha() const { return _TransparencyToAlpha(m_transparency); }
    GradientFill* GetGradientFill() const { return m_gradient; }
    // The fill does not free the gradient, neither here nor when it is destroyed, so the gradient
    // must live as long as the fill may be painted.
    void SetGradientFill(GradientFill* gradient) { m_gradient = gradient; }
    TextureFill* GetTextureFill() const { return m_texture; }
    void SetTextureFill(TextureFill* texture) { m_texture = texture; }
    HatchFill* GetHatchFill() const { return m_hatch; }
    void SetHatchFill(HatchFill* hatch) { m_hatch = hatch; }

    // None and Auto both paint nothing.
    bool IsFillTypeNone() const { return m_type == FillType::None || m_type == FillType::Auto; }
    bool IsFillTypeSolid() const { return m_type == FillType::Solid; }
    bool IsFillTypeGradient() const { return m_type == FillType::Gradient; }
    bool IsFillTypeTexture() const { return m_type == FillType::Texture; }
    bool IsFillTypeHatch() const { return m_type == FillType::Hatch; }

private:
    int32_t m_index = 0;
    // A new fill counts as Solid while m_solidColor is still null, so a true IsFillTypeSolid does
    // not promise a colour.
    FillType m_type{FillType::Solid};
    std::unique_ptr<Color> m_solidColor;
    float m_transparency = 0;
    GradientFill* m_gradient = nullptr;
    TextureFill* m_texture = nullptr;
    HatchFill* m_hatch = nullptr;
};

}  // namespace Present::Drawing
