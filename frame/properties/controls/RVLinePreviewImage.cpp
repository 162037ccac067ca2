/*
 * Paints line and arrow samples as an icon engine, so that a QIcon can ask for them at whatever
 * size it needs. The menu functions create one engine for each style and wrap it in an icon; Qt
 * then calls paint, or pixmap and scaledPixmap, and each of these ends in drawInRect, which
 * chooses the line or the arrow by m_type. Arrow geometry is built once with the head at the right
 * and mirrored for the start of a line. Lengths are in logical units, so only the painter's scale
 * enlarges them.
 */
#include "frame/properties/controls/RVLinePreviewImage.h"

#include <QComboBox>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <array>
#include <vector>

namespace {

constexpr qreal kLineWidth = 3;
constexpr qreal kHeadSize = 10;
// The open arrow's tip is a sharp corner; a mitre as long as its stroke allows keeps it
// pointed instead of cut off.
constexpr qreal kOpenArrowMiterLimit = 10;

// The dash lengths of each style in points (on, off, ...); every length is a multiple of
// the line width, so a dot is as long as the line is wide.
const std::array<std::vector<qreal>, RVLinePreviewImage::kDashStyleCount>& DashTable()
{
    // Each row has an even number of entries, as a pen's dash pattern needs on and off in pairs.
    // The empty first row is the solid line.
    static const std::array<std::vector<qreal>, RVLinePreviewImage::kDashStyleCount> table{{
        {},
        {3, 3},
        {9, 3},
        {12, 9},
        {12, 9, 3, 9},
        {12, 9, 3, 9, 3, 9},
        {24, 9},
        {24, 9, 3, 9},
        {24, 9, 3, 9, 3, 9},
    }};
    return table;
}

QPen LinePen()
{
    // Flat caps keep dashes at their table length. Other caps would add 1.5 at both ends of a
    // dash, which closes the gaps of the 3, 3 pattern.
    return QPen(Qt::black, kLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// A pen counts its dash lengths in line widths.
QVector<qreal> DashPattern(int style)
{
    QVector<qreal> pattern;
    // The index is not checked here, so the caller must pass a style within the table. {12, 9}
    // becomes 4, 3 with the line width of 3.
    for (const qreal length : DashTable()[static_cast<size_t>(style)])
        pattern.append(length / kLineWidth);
    return pattern;
}

// The shaft and head of an arrow whose head is at the right end.
struct ArrowPaths {
    QPainterPath shaft;
    QPainterPath head;
    bool headFilled = true;
};

// Offsets are measured from the right edge and the middle height. In an 80 by 14 picture the right
// is 80 and the middle 7, so style 1 has its tip at (80, 7) and its back corners at (69, 2) and
// (69, 12).
ArrowPaths ArrowPathsForStyle(const QRectF& rect, int style)
{
    const qreal mid = rect.center().y();
    const qreal right = rect.right();
    ArrowPaths paths;
    paths.shaft.moveTo(rect.left(), mid);
    paths.head.moveTo(right, mid);
    switch (style) {
        // The head stays a lone starting point, so filling it paints nothing.
        case 0: paths.shaft.lineTo(right, mid); break;
        case 1:
            // The shaft runs one point into the head, whose back is at right - 11, so no seam
            // shows between them.
            paths.shaft.lineTo(right - kHeadSize, mid);
            paths.head.lineTo(right - 11, mid - 5);
            paths.head.lineTo(right - 11, mid + 5);
            paths.head.lineTo(right, mid);
            break;
        case 2:
            paths.shaft.lineTo(right - 3, mid);
            // A second moveTo replaces the starting point at the tip, since this head is an open
            // stroke that begins at its upper barb.
            paths.head.moveTo(right - 11, mid - 5);
            paths.head.lineTo(right - 1.5, mid);
            paths.head.lineTo(right - 11, mid + 5);
            paths.headFilled = false;
            break;
        case 3:
            // The notch is at right - 6, so the shaft ends one point inside the filled part.
            paths.shaft.lineTo(right - 5, mid);
            paths.head.lineTo(right - 11, mid - 5);
            paths.head.lineTo(right - 6, mid);
            paths.head.lineTo(right - 11, mid + 5);
            paths.head.lineTo(right, mid);
            break;
        case 4:
            paths.shaft.lineTo(right - 5, mid);
            paths.head.lineTo(right - 5, mid - 5);
            paths.head.lineTo(right - kHeadSize, mid);
            paths.head.lineTo(right - 5, mid + 5);
            // The diamond's last edge needs no line, because filling closes an open outline by
            // itself.
            paths.head.moveTo(right, mid);
            break;
        case 5:
            paths.shaft.lineTo(right - kHeadSize, mid);
            // Starts from an empty path to drop the point set at the tip; the ellipse brings its
            // own start.
            paths.head = QPainterPath();
            paths.head.addEllipse(QRectF(right - kHeadSize, mid - 5, kHeadSize, kHeadSize));
            break;
        // An unknown style gives a shortened shaft without a head.
        default: paths.shaft.lineTo(right - kHeadSize, mid); break;
    }
    paths.head.setFillRule(Qt::WindingFill);
    return paths;
}

void PaintArrow(QPainter& painter, const ArrowPaths& paths)
{
    painter.strokePath(paths.shaft, LinePen());
    if (paths.headFilled) {
        painter.fillPath(paths.head, Qt::black);
        return;
    }
    QPen headPen(Qt::black, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    headPen.setMiterLimit(kOpenArrowMiterLimit);
    painter.strokePath(paths.head, headPen);
}

}  // namespace

QIcon RVLinePreviewImage::imageWithDashStyle(int dashStyle)
{
    // The QIcon takes ownership of the engine; a caller that uses the init functions directly must
    // hand the pointer to an icon or delete it.
    return QIcon(initWithDashStyle(dashStyle));
}

QIcon RVLinePreviewImage::imageWithArrowStyle(int arrowStyle, int direction)
{
    return QIcon(initWithArrowStyle(arrowStyle, direction));
}

RVLinePreviewImage* RVLinePreviewImage::initWithDashStyle(int dashStyle)
{
    auto* image = new RVLinePreviewImage;
    image->m_dashStyle = dashStyle;
    return image;
}

RVLinePreviewImage* RVLinePreviewImage::initWithArrowStyle(int arrowStyle, int direction)
{
    auto* image = new RVLinePreviewImage;
    image->m_arrowStyle = arrowStyle;
    // Directions and types are numbered one apart: kBegin is 0 but kArrowAtStart is 1, so a
    // direction must not be stored as the type.
    if (direction == kBegin)
        image->m_type = kArrowAtStart;
    else if (direction == kEnd)
        image->m_type = kArrowAtEnd;
    return image;
}

void RVLinePreviewImage::drawInRect(QPainter& painter, const QRectF& rect) const
{
    switch (m_type) {
        case kLine: drawLineOnRect(painter, rect, m_dashStyle); break;
        case kArrowAtStart: drawArrowOnRect(painter, rect, m_arrowStyle, kBegin); break;
        case kArrowAtEnd: drawArrowOnRect(painter, rect, m_arrowStyle, kEnd); break;
        default: break;
    }
}

void RVLinePreviewImage::drawLineOnRect(QPainter& painter, const QRectF& rect, int style)
{
    QPen pen = LinePen();
    // The check also guards the table lookup; a style outside 1 to 8 is drawn solid.
    if (style > 0 && style < kDashStyleCount)
        pen.setDashPattern(DashPattern(style));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    const qreal mid = rect.center().y();
    painter.drawLine(QPointF(rect.left(), mid), QPointF(rect.right(), mid));
    painter.restore();
}

void RVLinePreviewImage::drawArrowOnRect(QPainter& painter, const QRectF& rect, int style, int direction)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (direction == kBegin) {
        // Mirrored about the rectangle's vertical centre line, so the head is at the left.
        painter.translate(2 * rect.left() + rect.width(), 0);
        // With left 10 and width 80, the tip at x = 90 is negated to -90 and moved by 100 to x =
        // 10, the left edge.
        painter.scale(-1, 1);
    }
    PaintArrow(painter, ArrowPathsForStyle(rect, style));
    painter.restore();
}

void RVLinePreviewImage::setDashStyleMenu(QComboBox& popUp)
{
    // Clearing drops the current choice, so fill the menu before binding the pop-up, whose binding
    // looks the row's value up among the item tags.
    popUp.clear();
    popUp.setIconSize(kMenuImageSize);
    for (int style = 0; style < kDashStyleCount; ++style)
        popUp.addItem(imageWithDashStyle(style), QString(), style);
}

void RVLinePreviewImage::setArrowStyleMenu(QComboBox& popUp, int direction)
{
    popUp.clear();
    popUp.setIconSize(kMenuImageSize);
    for (int style = 0; style < kArrowStyleCount; ++style)
        popUp.addItem(imageWithArrowStyle(style, direction), QString(), style);
}

void RVLinePreviewImage::paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State)
{
    // Mode and state are ignored, so a disabled item has the same black picture.
    drawInRect(*painter, rect);
}

QPixmap RVLinePreviewImage::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap RVLinePreviewImage::scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale)
{
    // The cache is shared by the whole application, so the key names this class and holds every
    // input that changes the picture, the scale included.
    const QString cacheKey = QStringLiteral("RVLinePreviewImage %1 %2 %3x%4@%5")
                                 .arg(m_type)
                                 .arg(m_type == kLine ? m_dashStyle : m_arrowStyle)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(scale);
    QPixmap picture;
    if (QPixmapCache::find(cacheKey, &picture))
        return picture;
    picture = QPixmap(size);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.scale(scale, scale);
        drawInRect(painter, QRectF(0, 0, size.width() / scale, size.height() / scale));
    }
    QPixmapCache::insert(cacheKey, picture);
    return picture;
}

QIconEngine* RVLinePreviewImage::clone() const
{
    return new RVLinePreviewImage(*this);
}

QString RVLinePreviewImage::key() const
{
    return QStringLiteral("RVLinePreviewImage");
}

void RVLinePreviewImage::virtual_hook(int id, void* data)
{
    // Qt asks for a picture at a device pixel ratio through this hook; answer it with the
    // preview painted at that ratio rather than a stretched one.
    if (id == QIconEngine::ScaledPixmapHook) {
        auto& argument = *static_cast<QIconEngine::ScaledPixmapArgument*>(data);
        argument.pixmap = scaledPixmap(argument.size, argument.mode, argument.state, argument.scale);
        return;
    }
    QIconEngine::virtual_hook(id, data);
}
