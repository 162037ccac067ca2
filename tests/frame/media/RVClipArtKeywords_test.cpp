// Clip-art keywords: split, trimmed and joined as stored and as shown, found ignoring
// case, and read from their UTF-16 little-endian keyword files.
#include "frame/media/RVClipArtKeywords.h"

#include <gtest/gtest.h>

#include "app/core/Config.h"
#include "tests/app/support/AppWorld.h"

namespace {

// Keyword files are built in memory here: the byte order mark FF FE, then each 16-bit unit with
// its low byte first. The tests pass text through the class's static functions and compare the
// results with what is stored, shown or read. Reading has three outcomes to keep apart: keywords,
// a readable file without any, and a file that is refused.
QByteArray Utf16(const QString& text)
{
    QByteArray bytes("\xff\xfe", 2);
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return bytes;
}

TEST(RVClipArtKeywordsTest, KeywordsAreStoredShownAndFoundAsWritten)
{
    // The label in front of the shown keywords is read from the resources, so the test holds
    // whatever its wording is.
    AppWorld world;
    const QString label = RVLocalResString(QStringLiteral("PICTURE_PANEL_CLIPART_KEYWORDS"));
    // Semicolons and commas both separate, and only the joint differs: a bare comma when stored,
    // comma and space when shown. An empty keyword between two separators keeps its place, so
    // "cat", "" and "dog" become "cat,,dog".
    struct Case {
        QString text, stored, shown;
    } cases[] = {
        {"red;Green , blue", "red,Green,blue", label + "red, Green, blue"},
        {" cat\n;;dog ", "cat,,dog", label + "cat, , dog"},
        {"", "", label},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RVClipArtKeywords::stored(c.text), c.stored) << c.text.toStdString();
        EXPECT_EQ(RVClipArtKeywords::title(c.text), c.shown) << c.text.toStdString();
    }
    EXPECT_TRUE(RVClipArtKeywords::matches("red,Green,blue", "GREEN"));
    EXPECT_FALSE(RVClipArtKeywords::matches("red,Green,blue", "yellow"));
}

TEST(RVClipArtKeywordsTest, TheRootsLastKeywordOfAUtf16FileIsTheText)
{
    // An empty text means the file was read and has no keyword, while nullopt means it was
    // refused. A document type alone is accepted. Declared entities are refused even when small:
    // &b; would come to just 8 letters here.
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QString> text;
    } cases[] = {
        {"one keyword", Utf16("<ClipArt><Keyword>red;Green</Keyword></ClipArt>"), QString("red;Green")},
        {"the last of two", Utf16("<ClipArt><Keyword>a</Keyword><Keyword>b</Keyword></ClipArt>"), QString("b")},
        {"none", Utf16("<ClipArt><Name>x</Name></ClipArt>"), QString()},
        {"torn", Utf16("<ClipArt><Keyword>a"), std::nullopt},
        {"UTF-8, not UTF-16", QByteArray("<ClipArt><Keyword>a</Keyword></ClipArt>"), std::nullopt},
        {"a document type", Utf16("<!DOCTYPE ClipArt><ClipArt><Keyword>a</Keyword></ClipArt>"), QString("a")},
        // Expanded without a bound on the total, a few of these make gigabytes.
        {"declared entities",
         Utf16("<!DOCTYPE ClipArt [<!ENTITY a \"aaaa\"><!ENTITY b "
               "\"&a;&a;\">]><ClipArt><Keyword>&b;</Keyword></ClipArt>"),
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RVClipArtKeywords::keywordText(c.bytes), c.text) << c.name;
}

}  // namespace
