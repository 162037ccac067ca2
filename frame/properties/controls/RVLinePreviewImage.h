// A small black sample of a line's dash style or of a line end's arrow head, as the
// picture of a dash or arrow menu item. It holds no bitmap: it paints vector paths into
// whatever rectangle it is drawn in, with lengths in points that do not grow with the
// rectangle, and keeps each painted size and pixel ratio in the pixmap cache.
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QRectF>
#include <QSize>

class QComboBox;
class QPainter;

class RVLinePreviewImage : public QIconEngine {
public:
    // What is drawn: a line of `dashStyle`, or an arrow of `arrowStyle` with its head at the
    // start (left) or at the end (right). Any other value draws nothing.
    enum Type : int { kLine = 0, kArrowAtStart = 1, kArrowAtEnd = 2 };
    // The arrow directions of the begin and the end menus.
    enum Direction : int { kBegin = 0, kEnd = 1 };
    static constexpr int kDashStyleCount = 9;
    static constexpr int kArrowStyleCount = 6;
    // The size of a menu item's picture, in points.
    static constexpr QSize kMenuImageSize{80, 14};

    // A line preview of the dash style.
    static QIcon imageWithDashStyle(int dashStyle);
    // An arrow preview; a direction other than begin or end gives a solid line preview.
    static QIcon imageWithArrowStyle(int arrowStyle, int direction);

    RVLinePreviewImage() = default;
    static RVLinePreviewImage* initWithDashStyle(int dashStyle);
    static RVLinePreviewImage* initWithArrowStyle(int arrowStyle, int direction);

    int dashStyle() const { return m_dashStyle; }
    void setDashStyle(int dashStyle) { m_dashStyle = dashStyle; }
    int arrowStyle() const { return m_arrowStyle; }
    void setArrowStyle(int arrowStyle) { m_arrowStyle = arrowStyle; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

    // The one painter of every preview: draws by the type into the rectangle.
    void drawInRect(QPainter& painter, const QRectF& rect) const;
    static void drawLineOnRect(QPainter& painter, const QRectF& rect, int style);
    static void drawArrowOnRect(QPainter& painter, const QRectF& rect, int style, int direction);

    // Makes the pop-up's items: one untitled item per style, tagged with the style (the
    // item's user data) and showing its preview at the menu picture size.
    static void setDashStyleMenu(QComboBox& popUp);
    static void setArrowStyleMenu(QComboBox& popUp, int direction);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override;

protected:
    void virtual_hook(int id, void* data) override;

private:
    int m_dashStyle = 0;
    int m_arrowStyle = 0;
    int m_type = kLine;
};
