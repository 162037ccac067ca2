// The media browser's icon-marker tab over real map windows and the real engine: every
// marker it lists shows its picture, on a new map as on the introduction map, and a
// marker put on a topic by a double-click is drawn with its picture's own colours.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>
#include <map>

#include "app/core/Config.h"
#include "engine/view/IPlvView.h"
#include "frame/media/RVMIconMarkerViewController.h"
#include "frame/media/RVMediaPath.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

using IconTab = RVMIconMarkerViewController;

// The entries of the tab's outline that are icons, each with its row.
std::vector<QModelIndex> ListedIconRows(const IconTab& tab)
{
    std::vector<QModelIndex> rows;
    const QAbstractItemModel* model = tab.outlineView()->model();
    for (int group = 0; group < model->rowCount(); ++group)
        for (int icon = 0; icon < model->rowCount(model->index(group, 0)); ++icon)
            rows.push_back(model->index(icon, 0, model->index(group, 0)));
    return rows;
}

// The opaque colour the picture has most of, white and near-white left aside.
QColor PictureMainColour(const QImage& picture)
{
    std::map<QRgb, int> counts;
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor c = pixels.pixelColor(x, y);
            if (c.alpha() == 255 && c.lightness() < 230)
                ++counts[c.rgb()];
        }
    QRgb most = 0;
    int mostCount = 0;
    for (const auto& [rgb, count] : counts)
        if (count > mostCount) {
            most = rgb;
            mostCount = count;
        }
    return QColor::fromRgb(most);
}

int PixelsOfColour(const QImage& picture, const QColor& colour)
{
    constexpr int kTolerance = 12;
    int count = 0;
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor c = pixels.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) <= kTolerance &&
                             std::abs(c.green() - colour.green()) <= kTolerance &&
                             std::abs(c.blue() - colour.blue()) <= kTolerance
                         ? 1
                         : 0;
        }
    return count;
}

class IconMarkerTabEngineTest : public MapWindowTest {
protected:
    // The tab lists the icons of the active window's sheet.
    static void ExpectEveryIconShowsItsPicture(const IconTab& tab)
    {
        const std::vector<QModelIndex> rows = ListedIconRows(tab);
        ASSERT_GE(rows.size(), 20u) << "the catalogue's groups and the shipped ones";
        for (const QModelIndex& row : rows) {
            SCOPED_TRACE(row.data().toString().toStdString());
            EXPECT_FALSE(row.data(Qt::DecorationRole).value<QIcon>().isNull());
        }
    }
};

TEST_F(IconMarkerTabEngineTest, EveryMarkerOfANewMapShowsItsPicture)
{
    IconTab tab;
    tab.loadIconMarker();
    ExpectEveryIconShowsItsPicture(tab);
}

// What a person meets first: the introduction map, a topic of it selected, a marker
// double-clicked in the tab.
TEST_F(IconMarkerTabEngineTest, AMarkerDoubleClickedForTheIntroductionMapIsDrawnInItsColours)
{
    QString error;
    RVDocument* introduction =
        world.controller->openUntitledCopy(QString::fromStdString((PlvBuiltContents() / "Introduction.qdm").string()),
                                           QStringLiteral("Introduction"), error);
    ASSERT_NE(introduction, nullptr) << error.toStdString();
    RVSheetView* shown = introduction->frameController()->activeSheetView();
    shown->window()->resize(kWindowWidth, kWindowHeight);
    shown->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown->window()));
    IPlvMapView* introductionMap = PlvFindViewByWindowID(static_cast<int32_t>(shown->windowID()));
    IPlvMarker* editing = PlvAsMarker(introductionMap->_GetMarker());
    CPlvRootNerve* tree = editing->_GetRootNerve();
    CPlvNeuron* first = tree->_GetNextNeuron(tree->_GetHeadNeuron(), 0, true);
    ASSERT_NE(first, nullptr);
    editing->_GetRange()->_CancelSelection();
    ASSERT_TRUE(editing->_GetRange()->_SelectNeuron(false, first));
    // The window may show the introduction zoomed out to hold it whole: the marker is
    // compared with its picture at the picture's own size, its topic in the middle.
    shown->setZoomScale(1.0);
    auto* engineView = dynamic_cast<IPlvView*>(introductionMap);
    ASSERT_NE(engineView, nullptr);
    ASSERT_TRUE(engineView->ScrollToView(PLVSCROLLTO_RECT, nullptr));
    static_cast<void>(KeepsStill([shown] { return shown->canvas()->drawnArea(); }));

    IconTab tab;
    tab.loadIconMarker();
    ExpectEveryIconShowsItsPicture(tab);
    const std::vector<QModelIndex> rows = ListedIconRows(tab);
    ASSERT_FALSE(rows.empty());
    const QModelIndex listed = rows.front();
    const QImage picture(RVMediaPath::resolve(tab.entryAt(listed).value(IconTab::kPath).toString()));
    ASSERT_FALSE(picture.isNull()) << "the listed picture is a file a person's browser reads";
    const QColor colour = PictureMainColour(picture);
    const int before = PixelsOfColour(shown->canvas()->grab().toImage(), colour);

    tab.outlineItemSelected(listed);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return PixelsOfColour(shown->canvas()->grab().toImage(), colour) >=
                   before + PixelsOfColour(picture, colour) / 2;
        },
        10000))
        << "the marker is drawn with its picture, not a stand-in";
}

}  // namespace
