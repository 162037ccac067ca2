// How a text is shown as a link: the system font at a size, underlined once, with the
// text itself as the link's target. Link fields shorten their text measured this way.
#pragma once

#include <QFont>
#include <QString>
#include <QTextCharFormat>

class RVLinkText {
public:
    static QFont font(double pointSize);
    static QTextCharFormat attributes(const QString& text, double pointSize);
    // The width of the text laid out in one line with the link's font.
    static double width(const QString& text, double pointSize);
};
