// The shadow of a shape: outer shadows lie offset under it, inner ones inside it.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/type/Color.h"
#include "drawing/type/DrawingEnums.h"

namespace Present::Drawing {

using Present::Type::Color;

// Plain values set one by one and stored without range checks; the colour alone is an owned
// object, absent until SetColor supplies one. A new shadow has type None.
class Shadow {
public:
    Shadow() = default;
    // With copying deleted and no move declared, a shadow stays where it was built, so others have
    // to refer to it by pointer or reference.
    Shadow(const Shadow&) = delete;
    Shadow& operator=(const Shadow&) = delete;

    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    ShadowType GetType() const { return m_type; }
    void SetType(ShadowType type) { m_type = type; }
    // Null until a colour is set. The shadow keeps ownership, and the next SetColor destroys the
    // object this pointer names.
    Color* GetColor() const { return m_color.get(); }
    void SetColor(std::unique_ptr<Color> color) { m_color = std::move(color); }
    float GetTransparency() const { return m_transparency; }
    void SetTransparency(float transparency) { m_transparency = transparency; }
    // The size factor as stored; GetScale reads 0 as 1.
    float GetSize() const { return m_size; }
    void SetSize(float size) { m_size = size; }
    float GetScale() const { return m_size == 0 ? 1 : m_size; }
    // Logical units.
    float GetBlur() const { return m_blur; }
    void SetBlur(float blur) { m_blur = blur; }
    // Degrees.
    float GetAngle() const { return m_angle; }
    void SetAngle(float degrees) { m_angle = degrees; }
    float GetDistance() const { return m_distance; }
    void SetDistance(float distance) { m_distance = distance; }

    bool IsInsideType() const { return m_type.IsInside(); }

private:
    int32_t m_index = 0;
    ShadowType m_type{ShadowType::None};
    std::unique_ptr<Color> m_color;
    float m_transparency = 0;
    float m_size = 0;
    float m_blur = 0;
    float m_angle = 0;
    float m_distance = 0;
};

}  // namespace Present::Drawing
