// The items of a thumbnail grid: thumbnails decoded off the user-interface thread at
// thumbnail size, undecodable items leaving (or staying, when asked), stale decodes of a
// replaced list never landing, and the cache answering at once.
#include "frame/views/BrowserImageListModel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "frame/views/BrowserThumbnailLoader.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// Longest side, in pixels, that the tests ask of a thumbnail. A 400 x 300 picture comes out 64 x
// 48 (300 * 64 / 400 = 48) and a 50 x 200 one 16 x 64, while a 20 x 10 one keeps its size, since
// nothing is enlarged.
constexpr int kSide = 64;

// A folder of three pictures and one file that is no picture.
class PictureFolder {
public:
    PictureFolder()
    {
        Save("wide.jpg", 400, 300, Qt::red, "JPG");
        Save("small.png", 20, 10, Qt::blue, "PNG");
        Save("tall.png", 50, 200, Qt::green, "PNG");
        // Present under a picture's name but with text inside, so decoding fails on the content
        // and not on a missing file.
        PlvWriteText(m_folder / "damaged.png", "this is no picture");
    }
    QString Path(const char* name) const { return QString::fromStdString((m_folder / name).string()); }
    BrowserImageObject Item(const char* name) const { return BrowserImageObject(Path(name), name, name); }

private:
    void Save(const char* name, int width, int height, Qt::GlobalColor colour, const char* format)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        // A failed assertion returns from Save alone: the constructor goes on to the next file,
        // and the test is marked as failed.
        ASSERT_TRUE(image.save(Path(name), format));
    }

    PlvTempFolder m_folder;
};

// Waits until no decode of the model is outstanding.
bool SettleThumbnails(const BrowserImageListModel& model)
{
    // Polls while the event loop runs, which lets finished decodes reach the model. An undecodable
    // item counts as outstanding until it leaves the list, so a list that keeps such items would
    // run into the timeout and give false; an empty list gives true at once.
    return QTest::qWaitFor([&] {
        for (const BrowserImageObject& item : model.mediaList())
            if (item.image().isNull())
                return false;
        return true;
    });
}

TEST(BrowserImageListModel, ThumbnailsArriveSmallAndUndecodableItemsLeave)
{
    // Declared before the model, so destroyed after it: the files exist for as long as the model
    // does.
    const PictureFolder folder;
    BrowserImageListModel model(kSide);
    QSignalSpy counts(&model, &BrowserImageListModel::countChanged);
    model.setMediaList(
        {folder.Item("wide.jpg"), folder.Item("damaged.png"), folder.Item("small.png"), folder.Item("tall.png")});
    // Read before the event loop runs again, while the damaged item still holds its row.
    EXPECT_EQ(model.rowCount(), 4) << "placeholders first";
    ASSERT_TRUE(SettleThumbnails(model));
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(counts.last().at(0).toInt(), 3);
    struct Shown {
        const char* title;
        QSize size;
    } expected[] = {{"wide.jpg", {64, 48}}, {"small.png", {20, 10}}, {"tall.png", {16, 64}}};
    // The remaining rows keep the order of the list as it was set, with the damaged item's place
    // closed up.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(model.data(model.index(row, BrowserImageListModel::TitleColumn), Qt::DisplayRole).toString(),
                  expected[row].title);
        const QImage image =
            model.data(model.index(row, BrowserImageListModel::ImageColumn), Qt::DecorationRole).value<QImage>();
        EXPECT_EQ(image.size(), expected[row].size) << expected[row].title;
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_FALSE(model.data(model.index(row, BrowserImageListModel::ImageColumn), Qt::DisplayRole).isValid())
            << "the grid shows no title";
    }
    // JPEG is lossy, so the red is checked within bounds and not for equality.
    const QColor jpegRed = model.mediaList()[0].image().pixelColor(10, 10);
    EXPECT_TRUE(jpegRed.red() > 240 && jpegRed.green() < 16 && jpegRed.blue() < 16) << jpegRed.name().toStdString();
}

TEST(BrowserImageListModel, AListThatKeepsUndecodableItemsShowsThemWithoutThumbnail)
{
    const PictureFolder folder;
    BrowserImageListModel model(kSide);
    QSignalSpy failed(&model.loader(), &BrowserThumbnailLoader::thumbnailFailed);
    model.setMediaList({folder.Item("damaged.png"), folder.Item("small.png")}, true);
    // SettleThumbnails would not do here, because the damaged item stays with a null image; the
    // failure signal and the good item's image are awaited separately.
    ASSERT_TRUE(failed.wait());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.mediaList()[1].image().isNull(); }));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(model.mediaList()[0].image().isNull());
    EXPECT_FALSE(failed.at(0).at(1).toString().isEmpty()) << "the decoder's explanation";
}

TEST(BrowserImageListModel, ANewListDropsTheOldDecodesAndCachedThumbnailsAnswerAtOnce)
{
    const PictureFolder folder;
    BrowserImageListModel model(kSide);
    QSignalSpy ready(&model.loader(), &BrowserThumbnailLoader::thumbnailReady);
    model.setMediaList({folder.Item("wide.jpg"), folder.Item("tall.png")});
    // Follows the first list with no turn of the event loop between, so that list's decodes are
    // still unanswered when it is replaced.
    model.setMediaList({folder.Item("small.png")});
    ASSERT_TRUE(SettleThumbnails(model));
    // Settling waits for small.png only; this gives a late answer for wide.jpg or tall.png time to
    // show up in the spy.
    QTest::qWait(50);
    for (const QList<QVariant>& answer : ready)
        EXPECT_EQ(answer.at(0).toString(), folder.Path("small.png")) << "only the shown list's decodes answer";

    model.setMediaList({folder.Item("small.png"), folder.Item("damaged.png")});
    // No wait comes before this check, so only a thumbnail kept from the previous list can fill
    // the image.
    EXPECT_FALSE(model.mediaList()[0].image().isNull()) << "from the cache";
    EXPECT_TRUE(model.mediaList()[1].image().isNull());
}

TEST(BrowserImageListModel, DecodingAMissingOrForeignFileExplainsWhy)
{
    const PictureFolder folder;
    for (const char* name : {"missing.png", "damaged.png"}) {
        // Called directly, without a model or an event loop: the result carries either cause of
        // failure as a null image with an error text.
        const BrowserThumbnailLoader::Decoded decoded = BrowserThumbnailLoader::decode(folder.Path(name), kSide);
        EXPECT_TRUE(decoded.image.isNull()) << name;
        EXPECT_FALSE(decoded.error.isEmpty()) << name;
    }
}

}  // namespace
