// The font a character format names: a format without a height keeps the application's
// size, and says nothing on the program's output.
#include "frame/properties/topic/RVCharFormat.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace {

QStringList& CharFormatMessages()
{
    static QStringList messages;
    return messages;
}

void KeepCharFormatMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    CharFormatMessages().append(message);
}

TEST(RVCharFormatTest, AFormatWithoutAHeightKeepsTheApplicationsSizeQuietly)
{
    CharFormatMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepCharFormatMessage);
    const QFont unsized = RVCharFormat::fontOf(QStringLiteral("DejaVu Sans"), 0, true, false);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(CharFormatMessages().isEmpty()) << CharFormatMessages().join('\n').toStdString();
    EXPECT_EQ(unsized.pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(unsized.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(unsized.bold());

    const QFont sized = RVCharFormat::fontOf(QStringLiteral("DejaVu Sans"), 14, false, true);
    EXPECT_EQ(sized.pointSize(), 14);
    EXPECT_TRUE(sized.italic());
}

}  // namespace
