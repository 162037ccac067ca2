// The print options' picture of the page grid of the current sheet: each page as a sheet
// of paper with its margins, showing its tile of the printed map, and the frame along
// the outer edges of the grid when the frame prints.
#pragma once

#include <QWidget>

class RVPrintViewController;

class RVPrintOverview : public QWidget {
    Q_OBJECT
public:
    // Pages are this far apart, in pixels.
    static constexpr int kPageGap = 5;

    explicit RVPrintOverview(RVPrintViewController& controller, QWidget* parent = nullptr);

    // Paginates for the paper and redraws; the paper is in points.
    void setPaper(const QSizeF& paper);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawPages(QPainter& painter, const QImage& image);

    RVPrintViewController& m_controller;
    QSizeF m_paper;
};
