// Shortening a text with "..." by bisection gives what the field's loop of one character
// at a time gives, ends included.
#include "frame/views/RVShortenText.h"

#include <gtest/gtest.h>

#include "frame/views/RVLinkText.h"

namespace {

const QString kEllipsis = QStringLiteral("...");

// The loop the link fields ran: guess a length, then drop one character at a time until
// the beginning and "..." fit or no character is left to drop.
QString OneAtATime(const QString& text, double width, const RVTextWidth& measure)
{
    if (measure(text) <= width)
        return text;
    const double character = measure(kEllipsis) / 3;
    qsizetype length =
        std::clamp<qsizetype>(static_cast<qsizetype>((width - measure(kEllipsis)) / character), 0, text.size());
    QString shown;
    do {
        shown = text.left(length) + kEllipsis;
        --length;
    } while (measure(shown) > width && length > 0);
    return shown;
}

TEST(RVShortenTextTest, BisectionAgreesWithTheOneCharacterLoop)
{
    const QString path = QStringLiteral("/home/someone/Documents/Maps/Quarterly planning (final) — copy.qdm");
    const RVTextWidth proportional = [](const QString& text) { return RVLinkText::width(text, 13); };
    struct Case {
        const char* name;
        double width;
    };
    const Case cases[] = {
        {"fits whole", 4000},           {"a wide field", 300},         {"a narrow field", 60},
        {"room for one character", 22}, {"narrower than the dots", 5}, {"no width", 0},
    };
    const QString longPath = path.repeated(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RVShortenText(path, c.width, proportional), OneAtATime(path, c.width, proportional));
        EXPECT_EQ(RVShortenText(longPath, c.width * 40, proportional), OneAtATime(longPath, c.width * 40, proportional))
            << "a long text";
    }
    EXPECT_EQ(RVShortenText(path, 4000, proportional), path) << "a text that fits keeps no dots";
    EXPECT_EQ(RVShortenText(path, 0, proportional), kEllipsis) << "no room leaves the dots alone";
    const QString narrow = RVShortenText(path, 300, proportional);
    EXPECT_TRUE(narrow.endsWith(kEllipsis));
    EXPECT_LE(proportional(narrow), 300);
}

// Wide letters make the loop's guess too long; a character as wide as the field makes
// none fit, and the answer is one character with the dots.
TEST(RVShortenTextTest, TheEndsOfTheLoopAreKept)
{
    const RVTextWidth wideLetters = [](const QString& text) {
        double width = 0;
        for (const QChar c : text)
            width += c == QLatin1Char('.') ? 2 : 10;
        return width;
    };
    const QString text = QStringLiteral("abcdefghij");
    for (const double width : {6.0, 15.0, 16.0, 35.0, 99.0, 100.0}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(RVShortenText(text, width, wideLetters), OneAtATime(text, width, wideLetters));
    }
    EXPECT_EQ(RVShortenText(text, 15, wideLetters), QStringLiteral("a...")) << "nothing fits: one character";
}

TEST(RVShortenTextTest, ALinkIsUnderlinedAndPointsAtItsText)
{
    const QTextCharFormat link = RVLinkText::attributes(QStringLiteral("https://example.org"), 12);
    EXPECT_EQ(link.anchorHref(), QStringLiteral("https://example.org"));
    EXPECT_EQ(link.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(link.font().pointSizeF(), 12);
}

}  // namespace
