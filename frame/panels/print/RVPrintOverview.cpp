/*
 * Paints a small picture of the printed pages from the controller's current settings, anew at each
 * paint event. A paint first paginates the canvas for the paper, then takes one image of the whole
 * printed area and cuts it into tiles, one per page. Nothing is cached between paints, so a reload
 * signal or a new paper only has to request an update.
 */
#include "frame/panels/print/RVPrintOverview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "frame/panels/print/RVPrintViewController.h"

namespace {

// The largest side the map's picture is drawn at.
constexpr int kPictureSide = 600;
// The grid takes this share of the panel's longer side.
constexpr double kShare = 0.8;

}  // namespace

// Starts with upright A4 in points, until setPaper gives another.
RVPrintOverview::RVPrintOverview(RVPrintViewController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_paper(595.276, 841.89)
{
    setMinimumSize(240, 240);
    connect(&m_controller, &RVPrintViewController::reloadOverview, this, [this] { update(); });
}

void RVPrintOverview::setPaper(const QSizeF& paper)
{
    m_paper = paper;
    update();
}

void RVPrintOverview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).adjusted(3, 3, -3, -3);
    painter.setPen(QPen(QColor(0, 0, 0, 102), 2));
    painter.setBrush(QColor(255, 255, 255, 178));
    painter.drawRoundedRect(panel, 8, 8);
    RVPrintCanvas* canvas = m_controller.canvas();
    // Asked before the image, margins and frame are read, so that they belong to this paper.
    // Without a canvas or pages only the empty panel shows.
    if (canvas == nullptr || canvas->knowsPageRange(m_paper) < 1)
        return;
    const QImage image = canvas->overviewImage(kPictureSide);
    // The image holds its own pixels, so the engine views can go back before it is drawn.
    canvas->releaseSheetCanvas();
    if (!image.isNull())
        DrawPages(painter, image);
}

// Pages of the paper's proportions with their margins, the grid fitted and centred; each
// shows its tile of the picture of the sheet's printed area.
void RVPrintOverview::DrawPages(QPainter& painter, const QImage& image)
{
    const RVPrintSettings settings = m_controller.settings();
    const int across = settings.tiled ? std::max(1, settings.pagesAcross) : 1;
    const int down = settings.tiled ? std::max(1, settings.pagesDown) : 1;
    const QMarginsF margins = m_controller.canvas()->pagegMargine();
    const QSizeF printed = m_controller.canvas()->frame();
    // The frame spans the printed area of all pages together, while margins repeat on each page.
    // Two pages across, side margins of 36 and a frame 1000 wide make 1144.
    const double paperWidth = (margins.left() + margins.right()) * across + printed.width();
    const double paperHeight = (margins.top() + margins.bottom()) * down + printed.height();
    // Gaps are fixed pixels and are taken off before scaling. In a panel 600 wide, two pages get
    // 480 - 5 = 475 pixels.
    double width = kShare * this->width() - (across - 1) * kPageGap;
    double height = paperHeight * width / paperWidth;
    // If fitting the width makes the grid too tall, the height sets the size and the width
    // follows, keeping the proportions.
    if (height > kShare * this->height() - (down - 1) * kPageGap) {
        height = kShare * this->height() - (down - 1) * kPageGap;
        width = paperWidth * height / paperHeight;
    }
    // Pixels per point. In the example 475 / 1144 is about 0.415, so a tile is about 207.6 wide
    // and a page 237.5; two pages fill the 475.
    const double f = width / paperWidth;
    const QSizeF tile(printed.width() / across * f, printed.height() / down * f);
    const QSizeF page(tile.width() + (margins.left() + margins.right()) * f,
                      tile.height() + (margins.top() + margins.bottom()) * f);
    const QPointF origin(this->width() / 2.0 - (width + (across - 1) * kPageGap) / 2,
                         this->height() / 2.0 - (height + (down - 1) * kPageGap) / 2);
    // Divided as floating point, so tiles of an image whose side does not divide evenly still
    // cover it whole.
    const QSizeF source(image.width() / static_cast<double>(across), image.height() / static_cast<double>(down));
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            const QRectF paper(origin + QPointF(column * (page.width() + kPageGap), row * (page.height() + kPageGap)),
                               page);
            painter.setPen(QPen(QColor(0, 0, 0, 102), 1));
            painter.setBrush(Qt::white);
            // Drawn first and offset by 2 pixels, so its right and bottom edges show from behind
            // the page.
            painter.drawRect(paper.translated(2, 2));
            painter.drawRect(paper);
            const QRectF target(paper.topLeft() + QPointF(margins.left() * f, margins.top() * f), tile);
            painter.drawImage(target, image, QRectF(QPointF(column * source.width(), row * source.height()), source));
        }
    }
}
