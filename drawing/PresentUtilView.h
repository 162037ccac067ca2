// The view a canvas draws for, as the drawing library calls it back: it draws the texts
// of diagrams and tells where pictures are. The engine's views implement it and bind
// themselves to their canvas; the order of the operations is part of the contract.
#pragma once

#include <cstdint>
#include <string>

class CPlvList;

namespace Present::Rendering {
class Surface;
}

namespace Present::Util {

// A position in the view, as the host gives it.
struct ViewPoint {
    int64_t x = 0;
    int64_t y = 0;
};

class View {
public:
    // What GetPicturePath answers.
    enum PicturePathKind : int32_t { kOwnFile = 0, kSubstitute = 1, kNoFile = 2 };
    // The picture id that asks for the broken-picture file.
    static constexpr uint32_t kBrokenPictureId = 0xFFFFFFFFu;

    // Draws a diagram's text list onto the surface at (x, y) in engine units (1/7200
    // inch); false when it did not.
    virtual bool DrawTextList(Present::Rendering::Surface* surface, CPlvList* list, int32_t x, int32_t y) = 0;
    // The file of a picture of the book's binary data: kOwnFile with its path,
    // kSubstitute with the path of a stand-in picture, kNoFile with the path emptied.
    virtual int32_t GetPicturePath(uint32_t id, std::wstring& path) = 0;
    // One auto-scroll step when the view is in auto-scroll mode; whether it scrolled.
    virtual bool AutoScroll(bool scroll) = 0;
    virtual void ReservedA() = 0;
    virtual void ReservedB() = 0;
    virtual void ReservedC() = 0;
    // The pointer's position in the view; the host's answer.
    virtual int32_t GetMousePoint(ViewPoint& point) = 0;
    // Moves the point to the view's grid when the grid is shown and snapping is on.
    virtual void SnapToGrid(ViewPoint& point) = 0;

protected:
    virtual ~View() = default;
};

}  // namespace Present::Util
