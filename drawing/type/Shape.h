// A drawn shape's formatting: up to five attribute objects, none owned (the attribute
// caches own them).
#pragma once

#include <cstdint>

namespace Present::Drawing {

class Line;
class Fill;
class Shadow;
class Format3D;
class Picture;

class Shape {
public:
    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    Line* GetLine() const { return m_line; }
    void SetLine(Line* line) { m_line = line; }
    Fill* GetFill() const { return m_fill; }
    void SetFill(Fill* fill) { m_fill = fill; }
    Shadow* GetShadow() const { return m_shadow; }
    void SetShadow(Shadow* shadow) { m_shadow = shadow; }
    Format3D* Get3DFormat() const { return m_format3D; }
    void Set3DFormat(Format3D* format) { m_format3D = format; }
    Picture* GetPicture() const { return m_picture; }
    void SetPicture(Picture* picture) { m_picture = picture; }

    // A line whose fill paints something (not None or Auto).
    bool HasLine() const;
    // A fill that paints something.
    bool HasFill() const;
    // A shadow of a type other than None.
    bool HasShadow() const;
    // Always false: the 3D format is kept but never drawn.
    bool Has3DFormat() const { return false; }
    // A picture with a binary data id.
    bool HasPicture() const;
    // The line's width when the line paints; 0 otherwise.
    float GetLineWidth() const;

private:
    int32_t m_index = 0;
    Line* m_line = nullptr;
    Fill* m_fill = nullptr;
    Shadow* m_shadow = nullptr;
    Format3D* m_format3D = nullptr;
    Picture* m_picture = nullptr;
};

}  // namespace Present::Drawing
