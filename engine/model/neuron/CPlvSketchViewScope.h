// The drawing view of the canvas a view sketches the map on, found once for the sketch.
// Every topic drawn asks its canvas for the drawing view, and finding it from the
// canvas's view is a cast across a deep class tree: while a scope stands, the topics of
// its sketch are answered what it found. Scopes nest; each gives back the one before.
#pragma once

namespace Present::Util {
class View;
}
class IPlvDrawView;

class CPlvSketchViewScope {
public:
    explicit CPlvSketchViewScope(Present::Util::View* view);
    ~CPlvSketchViewScope();
    CPlvSketchViewScope(const CPlvSketchViewScope&) = delete;
    CPlvSketchViewScope& operator=(const CPlvSketchViewScope&) = delete;

    // The drawing view of a canvas's view (null when it is none), from the innermost
    // scope when that stands for the same view.
    static IPlvDrawView* _DrawViewOf(Present::Util::View* view);

private:
    Present::Util::View* m_view;
    IPlvDrawView* m_drawView;
    const CPlvSketchViewScope* m_previous;
};
