/*
 * Draws the map tooltip's text in black, centred in the widget, and measures it so that the window
 * around it can be sized to fit.
 */
#include "frame/panels/RVTooltipField.h"

#include <QFontMetrics>
#include <QPainter>

RVTooltipField::RVTooltipField(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RVTooltipField::setText(const QString& text)
{
    m_text = text;
    update();
}

QSize RVTooltipField::textSize() const
{
    // No wrap flag is given, so only the text's own line breaks start new lines.
    return QFontMetrics(font()).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, m_text).size();
}

void RVTooltipField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
