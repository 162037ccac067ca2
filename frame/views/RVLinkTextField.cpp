/*
 * Shows a link shortened to the widget's width and reports clicks that land on the visible text. A
 * new text or a resize leads to Shorten, which derives m_shown from m_url; painting, the cursor
 * and the click test then share the rectangle from attributeStringSize, so they agree on where the
 * link is.
 */
#include "frame/views/RVLinkTextField.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/bridge/FrameStringUtil.h"
#include "frame/views/RVLinkText.h"
#include "frame/views/RVShortenText.h"

RVLinkTextField::RVLinkTextField(QWidget* parent)
    : QWidget(parent), m_pointSize(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF())
{
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // on hovering.
    setMouseTracking(true);
    setFont(RVLinkText::font(m_pointSize));
}

void RVLinkTextField::setHyperlink(const QString& text)
{
    m_url = text;
    setToolTip(FrameStringUtil::shownText(text));
    // No widget has width -1, so Shorten measures the new text even though the field's width is
    // unchanged.
    m_shortenedWidth = -1;
    Shorten();
}

QRectF RVLinkTextField::attributeStringSize() const
{
    // The shortened text can still be wider than a very narrow field, hence the limit. In a field
    // 100 wide, a text 60 wide gives a rectangle of 60, and a click at x 70 misses.
    const double textWidth = RVLinkText::width(m_shown, m_pointSize);
    return QRectF(0, 0, std::min(textWidth, static_cast<double>(width())), QFontMetricsF(font()).height());
}

QSize RVLinkTextField::sizeHint() const
{
    // Measures the whole text, not the shortened one, so a squeezed field still asks for the room
    // it needs. Fractions round up: 80.2 becomes 81.
    const QFontMetricsF metrics(font());
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(FrameStringUtil::shownText(m_url)))),
                 static_cast<int>(std::ceil(metrics.height())));
}

void RVLinkTextField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Link));
    painter.drawText(attributeStringSize(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_shown);
}

void RVLinkTextField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Shorten();
}

void RVLinkTextField::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(attributeStringSize().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void RVLinkTextField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && attributeStringSize().contains(event->position())) {
        // Told once the click is over: following a link may ask a question first, and the
        // pop-up that holds this field may close, and delete it, while the question is up.
        const QPointF point = event->position();
        // With the field as context, Qt drops the queued call if the field is deleted before it
        // runs.
        QMetaObject::invokeMethod(
            this, [this, point] { Q_EMIT textFieldClicked(this, point); }, Qt::QueuedConnection);
    }
    QWidget::mouseReleaseEvent(event);
}

void RVLinkTextField::Shorten()
{
    // Measuring is the costly part: done again only for a new text or a new width.
    if (m_shortenedWidth == width())
        return;
    m_shortenedWidth = width();
    const double pointSize = m_pointSize;
    m_shown = RVShortenText(FrameStringUtil::shownText(m_url), width(),
                            [pointSize](const QString& text) { return RVLinkText::width(text, pointSize); });
    update();
}
