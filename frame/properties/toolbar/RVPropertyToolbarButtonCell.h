// How a property toolbar button draws: its picture, the lock mark over a pinned button,
// and a light bezel behind a button that is on or pinned (an off button has none).
#pragma once

#include <QIcon>
#include <QRectF>
#include <cstdint>

class QPainter;

class RVPropertyToolbarButtonCell {
public:
    static constexpr int kSide = 32;

    static void drawBezelWithFrame(QPainter& painter, const QRectF& frame, int64_t selectionState);
    static void drawImage(QPainter& painter, const QIcon& image, int64_t selectionState);
};
