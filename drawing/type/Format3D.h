// The 3D look of a shape: bevels, extrusion and contour (Data3D) and the camera and
// rotation (Rotation3D). Kept with the shape; the painters do not draw it.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/type/Color.h"
#include "drawing/type/DrawingEnums.h"

namespace Present::Drawing {

using Present::Type::Color;

// Data3D holds one for the top and one for the bottom. The default, type None with no width and
// height, stands for no bevel.
struct Bevel {
    BevelType type{BevelType::None};
    float width = 0;
    float height = 0;
};

class Data3D {
public:
    Data3D() = default;
    // Declaring the copies, even as deleted, also suppresses the implicit moves. A Data3D
    // therefore stays where it was built, and Format3D, which holds one by value, can be neither
    // copied nor moved.
    Data3D(const Data3D&) = delete;
    Data3D& operator=(const Data3D&) = delete;

    Bevel& GetBevelTop() { return m_bevelTop; }
    const Bevel& GetBevelTop() const { return m_bevelTop; }
    Bevel& GetBevelBottom() { return m_bevelBottom; }
    const Bevel& GetBevelBottom() const { return m_bevelBottom; }
    // Null until a colour is set. The pointer is borrowed and ends with this object or at the next
    // SetDepthColor; although the method is const, the colour it gives out can be changed.
    Color* GetDepthColor() const { return m_depthColor.get(); }
    // Takes ownership and destroys the previous colour, so pointers got earlier dangle. Passing
    // null removes the colour.
    void SetDepthColor(std::unique_ptr<Color> color) { m_depthColor = std::move(color); }
    float GetDepth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    Color* GetContourColor() const { return m_contourColor.get(); }
    void SetContourColor(std::unique_ptr<Color> color) { m_contourColor = std::move(color); }
    float GetContourSize() const { return m_contourSize; }
    void SetContourSize(float size) { m_contourSize = size; }
    MaterialType GetSurfaceMaterial() const { return m_material; }
    void SetSurfaceMaterial(MaterialType material) { m_material = material; }
    LightRigType GetSurfaceLighting() const { return m_lighting; }
    void SetSurfaceLighting(LightRigType lighting) { m_lighting = lighting; }
    float GetSurfaceAngle() const { return m_surfaceAngle; }
    void SetSurfaceAngle(float degrees) { m_surfaceAngle = degrees; }

private:
    Bevel m_bevelTop;
    Bevel m_bevelBottom;
    std::unique_ptr<Color> m_depthColor;
    float m_depth = 0;
    std::unique_ptr<Color> m_contourColor;
    float m_contourSize = 0;
    MaterialType m_material{MaterialType::None};
    LightRigType m_lighting{LightRigType::None};
    float m_surfaceAngle = 0;
};

// Plain values without range checks. Unlike Data3D this struct can be copied whole, so one
// assignment through GetRotation() replaces a rotation.
struct Rotation3D {
    CameraPresetType surfacePreset{CameraPresetType::None};
    float rotationX = 0;
    float rotationY = 0;
    float rotationZ = 0;
    float perspective = 0;
    bool keepTextFlat = false;
    float objectDistance = 0;
};

class Format3D {
public:
    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    // Data3D cannot be assigned, so it is filled field by field through this reference, which is
    // valid as long as the Format3D lives.
    Data3D& GetData() { return m_data; }
    const Data3D& GetData() const { return m_data; }
    Rotation3D& GetRotation() { return m_rotation; }
    const Rotation3D& GetRotation() const { return m_rotation; }

private:
    int32_t m_index = 0;
    Data3D m_data;
    Rotation3D m_rotation;
};

}  // namespace Present::Drawing
