// The dash and arrow pictures of the style menus, read back as pixels: the dash lengths
// and line width in points wherever the picture is drawn, each head's shape, the begin
// arrow as the end arrow's mirror, and styles out of range drawn plain.
#include "frame/properties/controls/RVLinePreviewImage.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

QImage Draw(const RVLinePreviewImage& image, QSize canvas, const QRectF& rect)
{
    QImage picture(canvas, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Without this fill, the checks for bare pixels would read
    // leftovers.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    image.drawInRect(painter, rect);
    return picture;
}

bool Inked(const QImage& picture, int x, int y)
{
    // Looks at opacity alone, so the line's colour doesn't matter. An edge pixel counts as inked
    // when a little over half opaque.
    return qAlpha(picture.pixel(x, y)) > 127;
}

// The lengths of the inked and bare stretches along one row, from the left edge.
std::vector<int> Runs(const QImage& picture, int row)
{
    std::vector<int> runs;
    // Starts as inked so that even entries are ink and odd ones are bare. A row that begins bare
    // gets a first entry of 0: a blank row 80 wide gives {0, 80}.
    bool inked = true;
    int length = 0;
    for (int x = 0; x < picture.width(); ++x) {
        if (Inked(picture, x, row) != inked) {
            runs.push_back(length);
            inked = !inked;
            length = 0;
        }
        ++length;
    }
    // The loop closes a stretch only when the next one begins, so the last is added here. The
    // entries therefore add up to the picture's width.
    runs.push_back(length);
    return runs;
}

// One dash style and its expected lengths, ink first and then gap, repeated along the line: {12,
// 9, 3, 9} is a dash, a gap, a dot and a gap.
struct DashRow {
    const char* name;
    int style;
    std::vector<int> pattern;  // in points; empty for a solid line
};

class DashStyleTest : public testing::TestWithParam<DashRow> {};

TEST_P(DashStyleTest, DashesKeepTheirLengthsAndWidthWhereverDrawn)
{
    const DashRow& row = GetParam();
    // The init functions return a raw pointer that the caller owns.
    std::unique_ptr<RVLinePreviewImage> image(RVLinePreviewImage::initWithDashStyle(row.style));
    // An odd height puts the 3-point line on whole pixels; the second rectangle is
    // taller, wider and moved.
    for (const QRectF rect : {QRectF(0, 0, 200, 15), QRectF(10, 20, 250, 31)}) {
        SCOPED_TRACE(rect.top());
        const QImage picture = Draw(*image, QSize(300, 60), rect);
        // Row 7 for the first rectangle (centre 7.5) and row 35 for the second (20 + 15.5). A
        // 3-point line then covers the rows from mid - 1 to mid + 1, and the rows two away must be
        // bare.
        const int mid = static_cast<int>(rect.center().y());
        const int left = static_cast<int>(rect.left());
        EXPECT_FALSE(Inked(picture, left, mid - 2));
        EXPECT_TRUE(Inked(picture, left, mid - 1));
        EXPECT_TRUE(Inked(picture, left, mid + 1));
        EXPECT_FALSE(Inked(picture, left, mid + 2));
        // The first rectangle begins at column 0, where there is no pixel further left to read.
        if (left > 0) {
            EXPECT_FALSE(Inked(picture, left - 1, mid)) << "the line starts at the left edge";
        }

        // Cuts the picture to the rectangle's columns so that the first stretch is the first dash.
        // Uncut, the second rectangle's 10 empty columns would come first and shift the pattern.
        std::vector<int> runs = Runs(picture.copy(left, 0, static_cast<int>(rect.width()), picture.height()), mid);
        if (row.pattern.empty()) {
            EXPECT_EQ(runs, std::vector<int>{static_cast<int>(rect.width())});
            continue;
        }
        runs.pop_back();  // the last stretch is cut by the right edge
        // Asks for more whole stretches than one pattern holds, so that its repetition is tested
        // too.
        ASSERT_GT(runs.size(), row.pattern.size());
        // The index wraps round the pattern: with {12, 9, 3, 9}, stretch 4 is compared with 12
        // again. One pixel of leeway allows for soft edges.
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_NEAR(runs[i], row.pattern[i % row.pattern.size()], 1) << "stretch " << i;
    }
}

// Styles -1 and 9 lie just outside the table of 0 to 8 and must draw as solid. The names become
// parts of test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, DashStyleTest,
    testing::Values(DashRow{"Solid", 0, {}}, DashRow{"Dots", 1, {3, 3}}, DashRow{"ShortDashes", 2, {9, 3}},
                    DashRow{"Dashes", 3, {12, 9}}, DashRow{"DashDot", 4, {12, 9, 3, 9}},
                    DashRow{"DashDotDot", 5, {12, 9, 3, 9, 3, 9}}, DashRow{"LongDashes", 6, {24, 9}},
                    DashRow{"LongDashDot", 7, {24, 9, 3, 9}}, DashRow{"LongDashDotDot", 8, {24, 9, 3, 9, 3, 9}},
                    DashRow{"BelowTheTableIsSolid", -1, {}}, DashRow{"AboveTheTableIsSolid", 9, {}}),
    [](const testing::TestParamInfo<DashRow>& row) { return std::string(row.param.name); });

// A pixel named by its offset from the head's tip: dx points left of the right edge's
// last pixel, dy rows from the middle row.
struct Probe {
    int dx;
    int dy;
    bool inked;
};

// Probes are measured from the tip, so one list describes the head at either end of the line.
struct ArrowRow {
    const char* name;
    int style;
    std::vector<Probe> probes;
};

class ArrowStyleTest : public testing::TestWithParam<ArrowRow> {};

// The odd height gives a true middle row, 7, so rows above and below it can be probed
// symmetrically.
constexpr QSize kCanvas{80, 15};

TEST_P(ArrowStyleTest, HeadsTakeTheirShapeAtTheEndAndMirrorAtTheBegin)
{
    const ArrowRow& row = GetParam();
    std::unique_ptr<RVLinePreviewImage> end(
        RVLinePreviewImage::initWithArrowStyle(row.style, RVLinePreviewImage::kEnd));
    std::unique_ptr<RVLinePreviewImage> begin(
        RVLinePreviewImage::initWithArrowStyle(row.style, RVLinePreviewImage::kBegin));
    const QRectF rect(QPointF(0, 0), kCanvas);
    const QImage atEnd = Draw(*end, kCanvas, rect);
    const QImage atBegin = Draw(*begin, kCanvas, rect);
    const int mid = kCanvas.height() / 2;
    const int last = kCanvas.width() - 1;
    for (const Probe& probe : row.probes) {
        // With the last column at 79, the probe {9, -3} reads pixel (70, 4) in the end picture and
        // (9, 4) in the begin picture.
        EXPECT_EQ(Inked(atEnd, last - probe.dx, mid + probe.dy), probe.inked) << probe.dx << "," << probe.dy;
        EXPECT_EQ(Inked(atBegin, probe.dx, mid + probe.dy), probe.inked) << "begin " << probe.dx << "," << probe.dy;
    }
    // The head's probes say little about the rest of the line, so this checks that the shaft runs
    // back to the opposite edge.
    EXPECT_TRUE(Inked(atEnd, 0, mid)) << "the shaft starts at the far edge";
    int differing = 0;
    // Flipped left to right only. The loop then compares all pixels, which also catches
    // differences that the few probes miss.
    const QImage mirrored = atBegin.mirrored(true, false);
    for (int y = 0; y < kCanvas.height(); ++y)
        for (int x = 0; x < kCanvas.width(); ++x)
            differing += std::abs(qAlpha(mirrored.pixel(x, y)) - qAlpha(atEnd.pixel(x, y))) > 64 ? 1 : 0;
    // Two pixels may differ by more than 64 in opacity, which leaves room for edges smoothed
    // differently on the two sides.
    EXPECT_LE(differing, 2) << "the begin arrow is the end arrow's mirror image";
}

// Bare probes tell the heads apart: the stealth head is notched at {9, ±2}, where a triangle is
// filled. Styles 6 and -1 are not the same as style 0: they have no head, yet their line stops
// short of the edge, inked at 11 and bare at 8, while style 0 reaches it.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrowStyleTest,
    testing::Values(ArrowRow{"NoHeadReachesTheEnd", 0, {{0, 0, true}, {5, -3, false}, {9, 3, false}}},
                    ArrowRow{"Triangle", 1, {{5, 0, true}, {9, -3, true}, {3, -3, false}, {11, -5, false}}},
                    ArrowRow{"OpenArrow", 2, {{11, -5, true}, {10, -4, true}, {3, -4, false}, {10, 4, true}}},
                    ArrowRow{"Stealth", 3, {{3, 0, true}, {7, -3, true}, {9, -2, false}, {9, 2, false}}},
                    ArrowRow{"Diamond", 4, {{0, 0, true}, {4, -3, true}, {9, -3, false}, {4, 3, true}}},
                    ArrowRow{"Circle", 5, {{5, -4, true}, {5, 4, true}, {0, -4, false}, {11, -3, false}}},
                    ArrowRow{"OutOfTableIsHeadless", 6, {{11, 0, true}, {8, 0, false}, {0, 0, false}}},
                    ArrowRow{"NegativeIsHeadless", -1, {{11, 0, true}, {8, 0, false}, {0, 0, false}}}),
    [](const testing::TestParamInfo<ArrowRow>& row) { return std::string(row.param.name); });

TEST(RVLinePreviewImageTest, AnUnknownDirectionGivesASolidLine)
{
    // The direction 2 makes the whole request fall back to a line: the type is kLine and arrow
    // style 1 has no effect on the picture.
    std::unique_ptr<RVLinePreviewImage> image(RVLinePreviewImage::initWithArrowStyle(1, 2));
    EXPECT_EQ(image->type(), RVLinePreviewImage::kLine);
    std::unique_ptr<RVLinePreviewImage> solid(RVLinePreviewImage::initWithDashStyle(0));
    const QRectF rect(QPointF(0, 0), kCanvas);
    EXPECT_EQ(Draw(*image, kCanvas, rect), Draw(*solid, kCanvas, rect));
    // The type can change after construction. For 7 the row is blank, which Runs reports as no ink
    // followed by 80 bare pixels.
    image->setType(7);
    EXPECT_EQ(Runs(Draw(*image, kCanvas, rect), kCanvas.height() / 2), std::vector<int>({0, kCanvas.width()}))
        << "another type draws nothing";
}

TEST(RVLinePreviewImageTest, PicturesArePaintedAtTheDevicePixelRatio)
{
    const QIcon icon = RVLinePreviewImage::imageWithDashStyle(0);
    // Asks the icon for a doubled pixel ratio, where the picture must be painted afresh and not
    // enlarged from the small one.
    const QImage sharp = icon.pixmap(RVLinePreviewImage::kMenuImageSize, 2.0).toImage();
    ASSERT_EQ(sharp.size(), RVLinePreviewImage::kMenuImageSize * 2);
    // 3 points wide at twice the pixels: rows 11 to 16 around the middle 14.
    std::vector<int> column;
    for (int y = 0; y < sharp.height(); ++y)
        column.push_back(Inked(sharp, 40, y) ? 1 : 0);
    // Three points at two pixels each make 6 rows. At single size the line would span 5.5 to 8.5
    // and its outer rows would be half covered.
    EXPECT_EQ(std::count(column.begin(), column.end(), 1), 6);
    EXPECT_EQ(icon.pixmap(RVLinePreviewImage::kMenuImageSize, 1.0).size(), RVLinePreviewImage::kMenuImageSize);
}

TEST(RVLinePreviewImageTest, StyleMenusHaveUntitledItemsTaggedWithTheirStyle)
{
    QComboBox dash;
    RVLinePreviewImage::setDashStyleMenu(dash);
    QComboBox begin;
    RVLinePreviewImage::setArrowStyleMenu(begin, RVLinePreviewImage::kBegin);
    // The counts match the tables above: dash styles 0 to 8 and arrow styles 0 to 5.
    for (const auto& [popUp, count] : {std::pair{&dash, 9}, std::pair{&begin, 6}}) {
        ASSERT_EQ(popUp->count(), count);
        EXPECT_EQ(popUp->iconSize(), QSize(80, 14));
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(popUp->itemText(i).isEmpty());
            // The tag equals the item's index and is the style number itself, so a pop-up bound by
            // tag exchanges styles directly.
            EXPECT_EQ(popUp->itemData(i).toInt(), i);
        }
    }
    // The begin menu's triangle points left.
    const QImage triangle = begin.itemIcon(1).pixmap(QSize(80, 14), 1.0).toImage();
    // Five columns in from the left and above the middle, the head is inked. Column 74 is the
    // mirrored place (79 - 5), where a head pointing right would show instead.
    EXPECT_TRUE(Inked(triangle, 5, 4));
    EXPECT_FALSE(Inked(triangle, 74, 4));
}

}  // namespace
