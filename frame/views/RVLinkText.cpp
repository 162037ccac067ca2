/*
 * Builds one underlined system font and uses it for both the link's format and its measurement, so
 * widths agree with the drawn text.
 */
#include "frame/views/RVLinkText.h"

#include <QFontDatabase>
#include <QFontMetricsF>

QFont RVLinkText::font(double pointSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(pointSize);
    font.setUnderline(true);
    return font;
}

QTextCharFormat RVLinkText::attributes(const QString& text, double pointSize)
{
    QTextCharFormat format;
    format.setFont(font(pointSize));
    format.setAnchor(true);
    // The target is the text exactly as passed, with no scheme added.
    format.setAnchorHref(text);
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    return format;
}

double RVLinkText::width(const QString& text, double pointSize)
{
    return QFontMetricsF(font(pointSize)).horizontalAdvance(text);
}
