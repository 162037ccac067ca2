// The boxes of a canvas's preview: pictures painted over the map while the pointer
// inserts, floats, moves, drops, relates or drag-selects items. Each starts hidden and
// empty; a hidden box keeps its data until it is replaced. Diagrams marked "not owned"
// belong to the sheet's store, which makes the canvas forget them before deleting them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/DiagramType.h"
#include "drawing/gesture/HitTestJudge.h"
#include "drawing/paint/Paint.h"
#include "drawing/paint/SketchEasel.h"
#include "drawing/type/Rect.h"

namespace Present::Rendering {
class Image;
}

namespace Present::Drawing {

class Canvas;
class Diagram;
class Geometry;
using Present::Type::Rect;

// The ghost of an item about to be inserted: a white silhouette with a faint copy of
// its formatting.
class BlindBox {
public:
    BlindBox();
    virtual ~BlindBox();
    BlindBox(const BlindBox&) = delete;
    BlindBox& operator=(const BlindBox&) = delete;

    virtual int Draw(PaintBox& box);
    virtual int Update(int64_t) { return 6; }
    void Show(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }

    std::unique_ptr<Diagram> diagram;
    Point offset;

private:
    bool m_shown = false;
};

// A faded diagram with an icon, following the pointer.
class FloatingBox final : public Paint {
public:
    FloatingBox();
    ~FloatingBox() override;

    int Draw(PaintBox& box) override;
    int Update(int64_t) override { return 6; }
    void Show(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }
    // The next paint loads the icon from the new path.
    void SetIconPath(std::wstring path);

    std::unique_ptr<Diagram> diagram;
    // Origin: where the box is painted; size: the diagram's.
    Rect area;

private:
    std::wstring m_iconPath;
    std::unique_ptr<Rendering::Image> m_icon;
    bool m_shown = false;
};

// The ghost of moved items with the branch line to their new place.
class MovingBox final : public Paint {
public:
    MovingBox();
    ~MovingBox() override;

    int Draw(PaintBox& box) override;
    int Update(int64_t) override { return 6; }
    // Showing rebuilds the branch line.
    void Show(bool shown);
    bool IsShown() const { return m_shown; }
    // The branch line of a twig catalogue from the axiom's points; none otherwise.
    void _UpdateGeometry();
    const Geometry* GetLineGeometry() const { return m_line.get(); }

    // Not owned.
    Diagram* diagram = nullptr;
    SketchEasel easel;
    Catalog catalog;
    // How the ghost frame sits on the axiom's fourth point (a TextureAlignment).
    uint8_t alignment = 0;
    // The frame's size and the branch line's four control points.
    Axiom axiom;
    bool highlight = false;
    int32_t itemCount = 0;

private:
    std::unique_ptr<Geometry> m_line;
    bool m_shown = false;
};

// A callout whose tail follows the pointer, formatted like its source.
class MovingCalloutBox {
public:
    MovingCalloutBox();
    virtual ~MovingCalloutBox();
    MovingCalloutBox(const MovingCalloutBox&) = delete;
    MovingCalloutBox& operator=(const MovingCalloutBox&) = delete;

    virtual int Draw(PaintBox& box);
    virtual int Update(int64_t) { return 6; }
    void Show(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }
    void SetCallout(Diagram* source, const Point& tail, const Point& offset);
    // The private copy follows the source's catalogue and size with its tail at the
    // pointer.
    void _UpdateCallout();
    Diagram* GetSource() const { return m_source; }
    const Diagram* GetCallout() const { return m_callout.get(); }
    // Forgets the source, which is about to be deleted, and hides.
    void _ForgetSource() { m_source = nullptr, m_shown = false; }

private:
    Diagram* m_source = nullptr;
    Point m_offset;
    Point m_tail;
    std::unique_ptr<Diagram> m_callout;
    bool m_shown = false;
};

// The frame of a drop target and the side the item will go.
class DroppingBox final : public Paint {
public:
    int Draw(PaintBox& box) override;
    int Update(int64_t) override { return 6; }
    void Show(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }

    // Not owned.
    Diagram* diagram = nullptr;
    Point offset;
    Rect markArea;
    // 5: the frame only; 1 to 4 highlight a part of the insertion mark.
    uint32_t side = 0;

private:
    bool m_shown = false;
};

// A relationship being drawn from a source to a target.
class RelatingBox final : public Paint {
public:
    RelatingBox();
    ~RelatingBox() override;

    int Draw(PaintBox& box) override;
    int Update(int64_t) override { return 6; }
    void Show(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }

    // Not owned.
    Diagram* source = nullptr;
    Point sourceOffset;
    // Not owned; null while no target is under the pointer.
    Diagram* target = nullptr;
    Point targetOffset;
    Point points[2];
    // End points to mark; 2 also draws the line between them while there is no target.
    int32_t lineKind = 0;
    // The preview relationship, once a target is known.
    std::unique_ptr<Diagram> relation;
    bool showHandles = true;

private:
    bool m_shown = false;
};

// The rubber band of a drag selection.
class SelectingBox final : public Paint {
public:
    int Draw(PaintBox& box) override;
    int Update(int64_t) override { return 6; }
    // Hiding forgets the canvas.
    void Show(bool shown);
    bool IsShown() const { return m_shown; }
    Rect GetArea() const;
    Diagram* GetResultDiagram(int index) const { return results[size_t(index)].diagram; }

    Canvas* canvas = nullptr;
    Point start;
    Point end;
    std::vector<HitTestResult> results;

private:
    bool m_shown = false;
};

}  // namespace Present::Drawing
