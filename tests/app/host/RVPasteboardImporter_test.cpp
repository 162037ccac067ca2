// The clipboard's text and pictures as the engine's paste sees them, on the offscreen
// platform's in-process clipboard.
#include "app/host/RVPasteboardImporter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The picture is encoded in memory, so no test needs an image file. The sizes are what the tests
// tell pictures apart by; the fill is the same unless a caller gives another.
QByteArray Png(int width, int height, QRgb fill = qRgb(10, 20, 30))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The picture travels inside the address itself, so reading it needs no network. One attribute is
// unquoted and one quoted, as pages mix them.
QString Img(int width, int height)
{
    return QStringLiteral("<img alt=x src=\"data:image/png;base64,%1\">")
        .arg(QString::fromLatin1(Png(width, height).toBase64()));
}

std::vector<QSize> Sizes(const QList<QImage>& images)
{
    std::vector<QSize> sizes;
    for (const QImage& image : images)
        sizes.push_back(image.size());
    return sizes;
}

// The clipboard takes ownership of the contents, so callers neither delete them nor keep using
// them after a later Put.
void Put(QMimeData* contents)
{
    QGuiApplication::clipboard()->setMimeData(contents, QClipboard::Clipboard);
}

TEST(RVPasteboardImporterTest, TextOfBlanksIsKeptButIsNoString)
{
    auto* contents = new QMimeData;
    contents->setText("  \n");
    Put(contents);
    EXPECT_EQ(RVPasteboardImporter::pasteboardData().text, QString("  \n"));
    // The same blanks that the full data keeps count as no string here, while the words below come
    // back with their outer blanks untrimmed.
    EXPECT_FALSE(RVPasteboardImporter::string());
    EXPECT_FALSE(RVPasteboardImporter::image());

    auto* words = new QMimeData;
    words->setText(" two words ");
    Put(words);
    EXPECT_EQ(RVPasteboardImporter::string(), QString(" two words "));
}

TEST(RVPasteboardImporterTest, APagesPicturesWithoutTheSmallOnesUnlessAllAreSmall)
{
    struct Case {
        const char* name;
        QString html;
        std::vector<QSize> expected;
    };
    // Small pictures go only when a larger one remains: 20 x 20 gives way to 100 x 50, but two of
    // 30 x 30 both stay, equal as they are. At the boundary 39 x 30 is dropped and 40 x 30 kept.
    // Addresses that are no embedded picture, bytes that do not decode and a side one pixel over
    // the limit add nothing, and an unclosed tag does not lose the picture before it.
    const Case cases[] = {
        {"a small one beside a large one", "<p>" + Img(20, 20) + Img(100, 50) + "</p>", {QSize(100, 50)}},
        {"all small", Img(30, 30) + Img(30, 30), {QSize(30, 30), QSize(30, 30)}},
        {"40 x 30 is not small", Img(39, 30) + Img(40, 30), {QSize(40, 30)}},
        {"a data address of text, a network address",
         "<img src=\"data:text/plain;base64,aGVsbG8=\">"
         "<IMG SRC='https://example.org/a.png'>" +
             Img(60, 60),
         {QSize(60, 60)}},
        {"broken markup names what comes before",
         Img(50, 50) + "<img src=\"data:image/png;base64,iVBOR",
         {QSize(50, 50)}},
        {"bytes that do not decode", "<img src=\"data:image/png;base64,AAAA\">", {}},
        {"beyond the side limit", Img(RVPasteboardImporter::kMaxSide + 1, 1), {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Sizes(RVPasteboardImporter::imagesFromHtml(test.html)), test.expected);
    }
}

TEST(RVPasteboardImporterTest, TheClipboardsOwnPictureComesFirst)
{
    auto* contents = new QMimeData;
    contents->setData("image/png", Png(7, 9));
    // The clipboard's own 7 x 9 picture stays although it is small, since the size rule sifts only
    // the page's pictures: there 10 x 10 goes because 100 x 50 is present.
    contents->setHtml(Img(100, 50) + Img(10, 10));
    Put(contents);
    const RVPasteboardImporter::Data data = RVPasteboardImporter::pasteboardData();
    // Markup alone does not count as text.
    EXPECT_FALSE(data.text);
    EXPECT_EQ(Sizes(data.images), (std::vector<QSize>{QSize(7, 9), QSize(100, 50)}));
    ASSERT_TRUE(RVPasteboardImporter::image());
    EXPECT_EQ(RVPasteboardImporter::image()->size(), QSize(7, 9));

    auto* page = new QMimeData;
    page->setHtml(Img(100, 50));
    Put(page);
    ASSERT_TRUE(RVPasteboardImporter::image());
    EXPECT_EQ(RVPasteboardImporter::image()->size(), QSize(100, 50)) << "without its own, the page's first";

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(RVPasteboardImporter::pasteboardData().text);
    EXPECT_TRUE(RVPasteboardImporter::pasteboardData().images.isEmpty());
}

}  // namespace
