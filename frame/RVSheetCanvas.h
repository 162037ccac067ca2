// The canvas of a sheet view: each paint hands an image of the visible area to the
// engine, which draws the map into it in canvas points, and shows the image.
#pragma once

#include <QWidget>

class RVSheetView;

class RVSheetCanvas : public QWidget {
    Q_OBJECT
public:
    explicit RVSheetCanvas(RVSheetView* parentView);

    RVSheetView* parentView() const { return m_parentView; }
    // Asks the engine to draw the whole view anew.
    void updateSketch();
    // Paints the canvas through the engine; called inside the canvas's paint event, which
    // its sheet view receives.
    void drawRect();

private:
    RVSheetView* m_parentView;
};
