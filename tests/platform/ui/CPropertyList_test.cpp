// The property-list reader and writer: every kind of value through a round trip, hostile
// lists refused with a reason, and the file forms.
#include "platform/ui/CPropertyList.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

// Puts the body inside the XML declaration and the plist root, so that each test spells out only
// the part it is about.
QByteArray Plist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Makes the given number of arrays, one inside the other, the innermost empty: a depth of 2 gives
// an array holding an empty array.
QByteArray Nested(int depth)
{
    return Plist(QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth));
}

TEST(CPropertyListTest, ReadsEveryKindAndWritesItBack)
{
    // The values sit at awkward edges: escaped markup beside a two-byte UTF-8 letter, the smallest
    // 64-bit integer, base64 broken by a line end and a space, and empty elements.
    const std::optional<QVariant> root =
        CPropertyList::read(Plist("<dict><key>name</key><string>a &lt;b&gt; \xc3\xa9</string>"
                                  "<key>count</key><integer>-9223372036854775808</integer>"
                                  "<key>ratio</key><real>0.1</real><key>on</key><true/><key>off</key><false/>"
                                  "<key>when</key><date>2026-12-16T02:30:00Z</date>"
                                  "<key>bytes</key><data>AAEC\n /w==</data>"
                                  "<key>list</key><array><string/><dict/><array/></array></dict>"));
    ASSERT_TRUE(root);
    const QVariantMap map = root->toMap();
    EXPECT_EQ(map["name"].toString(), QString::fromUtf8("a <b> é"));
    EXPECT_EQ(map["count"].toLongLong(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(map["ratio"].toDouble(), 0.1);
    // The type is checked as well, because toBool would also accept a number or a text.
    EXPECT_EQ(map["on"].typeId(), QMetaType::Bool);
    EXPECT_TRUE(map["on"].toBool());
    EXPECT_FALSE(map["off"].toBool());
    EXPECT_EQ(map["when"].toDateTime(), QDateTime(QDate(2026, 12, 16), QTime(2, 30), QTimeZone::utc()));
    // The length is given explicitly because the data begins with a zero byte, at which a plain C
    // string would end.
    EXPECT_EQ(map["bytes"].toByteArray(), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_EQ(map["list"].toList().size(), 3);
    // Comparing the whole tree catches a value that the writer changes in kind or drops, which the
    // single checks above would miss.
    EXPECT_EQ(CPropertyList::read(CPropertyList::write(*root)), root);
}

TEST(CPropertyListTest, RefusesHostileListsWithAReason)
{
    struct Case {
        const char* name;
        QByteArray text;
    };
    // The cut at 60 bytes falls right behind the opening plist tag: 39 bytes of declaration and
    // line break, then 21 of tag. The overflowing integer is one above the largest 64-bit value.
    // Entities that refer to entities multiply, here to 4 * 4 = 16 letters, and a declaration is
    // refused even when nothing uses it.
    const Case cases[] = {
        {"truncated", Plist("<dict><key>a</key><string>b</string>").left(60)},
        {"not a plist root", "<dict><key>a</key><string>b</string></dict>"},
        {"empty plist", Plist("")},
        {"two roots", Plist("<string/><string/>")},
        {"value without key", Plist("<dict><string>b</string></dict>")},
        {"key without value", Plist("<dict><key>a</key></dict>")},
        {"unknown element", Plist("<set/>")},
        {"integer text", Plist("<integer>12a</integer>")},
        {"integer overflow", Plist("<integer>9223372036854775808</integer>")},
        {"real not finite", Plist("<real>nan</real>")},
        {"date text", Plist("<date>yesterday</date>")},
        {"data not base64", Plist("<data>@@@@</data>")},
        {"boolean with content", Plist("<true><string/></true>")},
        {"too deep", Nested(CPropertyList::kMaxDepth + 1)},
        {"entity declared",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<plist version=\"1.0\"><string>&b;</string></plist>"},
        {"entity declared unused", "<!DOCTYPE plist [<!ENTITY a \"a\">]><plist version=\"1.0\"><string/></plist>"},
        {"parameter entity", "<!DOCTYPE plist [<!ENTITY % p \"x\">]><plist version=\"1.0\"><string/></plist>"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(CPropertyList::read(c.text, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    // Together with the "too deep" case this fixes the limit exactly: kMaxDepth arrays pass and
    // one more is refused.
    EXPECT_TRUE(CPropertyList::read(Nested(CPropertyList::kMaxDepth))) << "the deepest list allowed";
    // XML predefines the ampersand entity, so refusing declared entities must not refuse this one.
    EXPECT_EQ(
        CPropertyList::read("<?xml version=\"1.0\"?>\n<!DOCTYPE plist PUBLIC \"-//Plora//DTD PLIST 1.0//EN\" "
                            "\"http://example.com/plist.dtd\">\n<plist version=\"1.0\"><string>&amp;</string></plist>"),
        QVariant(QStringLiteral("&")))
        << "a document type without declarations";
}

TEST(CPropertyListTest, WriterRefusesWhatTheFormCannotHold)
{
    // An empty result is how the writer reports failure.
    EXPECT_TRUE(CPropertyList::write(QVariant(std::nan(""))).isEmpty());
    // One value without a plist form makes the whole list fail; it is not left out silently.
    EXPECT_TRUE(CPropertyList::write(QVariantMap{{"point", QVariant::fromValue(QPoint(1, 2))}}).isEmpty());
    // Starting from one empty list and wrapping it kMaxDepth times gives kMaxDepth + 1 levels, one
    // more than the reader accepts.
    QVariant deep = QVariantList();
    for (int i = 0; i < CPropertyList::kMaxDepth; ++i)
        deep = QVariantList{deep};
    EXPECT_TRUE(CPropertyList::write(deep).isEmpty());
    // XML readers turn a raw carriage return into a line feed, so both the key and the text come
    // back intact only if the writer escapes it.
    const QVariantMap returns{{"key\r", QString("a\r\nb\tc")}};
    EXPECT_EQ(CPropertyList::read(CPropertyList::write(returns)), QVariant(returns)) << "carriage returns kept";
}

TEST(CPropertyListTest, FilesReadAsDictionariesAndAreReplacedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.plist");
    // A file that does not exist reads as an empty dictionary.
    EXPECT_TRUE(CPropertyList::readFile(path).isEmpty());
    const QVariantMap map{{"RVDOCFRAME_TABBAR_STYLE", QString("Plain")}, {"n", qint64(3)}};
    ASSERT_TRUE(CPropertyList::writeFile(path, map));
    EXPECT_EQ(CPropertyList::readFile(path), map);

    // The value cannot be written, so the file on disk must stay untouched.
    EXPECT_FALSE(CPropertyList::writeFile(path, QVariant(std::nan(""))));
    EXPECT_EQ(CPropertyList::readFile(path), map) << "a failed write keeps the old file";
    // Writing accepts any root, but readFile gives an empty dictionary for a list, the same answer
    // as for a missing file.
    ASSERT_TRUE(CPropertyList::writeFile(path, QVariantList{QString("x")}));
    EXPECT_TRUE(CPropertyList::readFile(path).isEmpty()) << "a root that is not a dictionary";
}

}  // namespace
