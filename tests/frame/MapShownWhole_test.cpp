// A map as its window shows it first and after View > Collapse Map, on the real engine: a
// map that the window can hold opens whole, its central topic in the middle when the whole
// map then lies in the window, zoomed out only as far as it must be; one too wide even at
// the smallest zoom can be scrolled to each of its ends and fills the window from its
// central topic, also when imported; a collapse shows the map of main topics in the
// window, wherever the window was scrolled. Looking changes nothing of the map.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/document/RVDocument.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvMapView.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/menu/RVMenuItem.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"
#include "tests/support/qt/PlvKeepsStill.h"

namespace {

constexpr int kShownWidth = 1000;
constexpr int kShownHeight = 700;
constexpr int kShownSettleMillis = RVFrameController::kFormattingMillis * 3;
constexpr int kShownPatienceMillis = 5000;

// Six main topics, each with a column of six subtopics.
std::vector<std::wstring> TallMap()
{
    std::vector<std::wstring> pairs;
    for (int main = 1; main <= 6; ++main) {
        const std::wstring title = L"Main " + std::to_wstring(main);
        pairs.push_back(L"Hub>" + title);
        for (int sub = 1; sub <= 6; ++sub)
            pairs.push_back(title + L">Sub " + std::to_wstring(main) + L"." + std::to_wstring(sub));
    }
    return pairs;
}

class MapShownWholeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.started); }

    RVSheetView* Open(const std::vector<std::wstring>& pairs)
    {
        const QString path = world.PathOf(QStringLiteral("shown.qdm"));
        if (!MapOnScreen::MakeMap(world, path, L"Hub", pairs))
            return nullptr;
        return OpenFile(path);
    }

    // Opens or imports the file in a window of the test's size, once it keeps still.
    RVSheetView* OpenFile(const QString& path)
    {
        QString error;
        document = world.controller->openDocumentURL(path, error);
        if (document == nullptr) {
            ADD_FAILURE() << error.toStdString();
            return nullptr;
        }
        RVSheetView* view = document->frameController()->activeSheetView();
        view->window()->resize(kShownWidth, kShownHeight);
        view->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        EXPECT_TRUE(Settles(view));
        return view;
    }

    // Waits until the view shows the same part of the map at the same zoom over a settle
    // time.
    static bool Settles(RVSheetView* view)
    {
        return PlvKeepsStill(
            [view] {
                return std::make_tuple(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value(),
                                       view->zoomScale(), Boxes(view));
            },
            kShownSettleMillis, kShownPatienceMillis);
    }

    // The box of every shown topic in the view's pixels, keyed by title.
    static std::vector<std::pair<std::wstring, QRect>> Boxes(RVSheetView* view)
    {
        std::vector<std::pair<std::wstring, QRect>> boxes;
        IPlvMarker* marker = MapOnScreen::MarkerOf(view);
        if (marker == nullptr)
            return boxes;
        for (CPlvNeuron* topic : marker->_GetRootNerve()->_Neurons())
            if (topic->_IsValidateMappingData(0) && topic->_GetMappingData(0)->IsShow())
                if (const std::optional<QRect> box = BoxOf(view, topic))
                    boxes.emplace_back(AppWorld::TopicTitle(topic), *box);
        return boxes;
    }

    // The topic's box in the view's pixels; none when the view cannot place it.
    static std::optional<QRect> BoxOf(RVSheetView* view, CPlvNeuron* topic)
    {
        IPlvMapView* map = PlvFindViewByWindowID(static_cast<int32_t>(view->windowID()));
        if (map == nullptr)
            return std::nullopt;
        CKwzRect box;
        topic->_GetNeuronBoundRect(&box, 0);
        const CKwzPoint at = topic->_GetOffset(0);
        int64_t left = at.x + box.left;
        int64_t top = at.y + box.top;
        int64_t right = at.x + box.right;
        int64_t bottom = at.y + box.bottom;
        if (!map->_MapToViewPixel(left, top) || !map->_MapToViewPixel(right, bottom))
            return std::nullopt;
        const double zoom = view->zoomScale();
        return QRectF(QPointF(left * zoom, top * zoom), QPointF(right * zoom, bottom * zoom)).toRect();
    }

    // The titles of the shown topics that do not lie wholly in the view.
    static std::string OutOfView(RVSheetView* view)
    {
        std::string out;
        const QRect shown(QPoint(0, 0), view->viewport()->size());
        for (const auto& [title, box] : Boxes(view))
            if (!shown.contains(box))
                out += QString::fromStdWString(title).toStdString() + "; ";
        return out;
    }

    // Whether the topic lies wholly in the view once its horizontal scroll bar is moved to
    // the value.
    static bool ShownScrolledTo(RVSheetView* view, int value, const std::wstring& title)
    {
        view->horizontalScrollBar()->setValue(value);
        if (!Settles(view))
            return false;
        const QRect shown(QPoint(0, 0), view->viewport()->size());
        for (const auto& [topic, box] : Boxes(view))
            if (topic == title)
                return shown.contains(box);
        return false;
    }

    QRect CentralBox(RVSheetView* view) const
    {
        const auto boxes = Boxes(view);
        return boxes.empty() ? QRect() : boxes.front().second;
    }

    // Chooses the menu item of the command as a person does: its menu opens, then the item
    // is chosen once the window has enabled it. False when no menu has it enabled.
    bool Choose(const char* axonKey) const
    {
        RVMenuItem* chosen = nullptr;
        for (RVMenuItem* item : document->frameController()->window()->menuBar()->findChildren<RVMenuItem*>())
            if (item->axonKey() == QLatin1String(axonKey))
                chosen = item;
        if (chosen == nullptr)
            return false;
        const auto enabled = [chosen] {
            QMetaObject::invokeMethod(qobject_cast<QMenu*>(chosen->associatedObjects().front()), "aboutToShow");
            return chosen->isEnabled();
        };
        if (!QTest::qWaitFor(enabled, kShownPatienceMillis))
            return false;
        chosen->trigger();
        return true;
    }

    AppWorld world;
    RVDocument* document = nullptr;
};

TEST_F(MapShownWholeTest, AMapOpensWholeZoomedOutOnlyAsFarAsItMust)
{
    // Too wide for the window at any zoom: its ends are the last step and the right side.
    constexpr int kTooWideSteps = 16;
    const struct {
        const char* name;
        std::vector<std::wstring> pairs;
        bool zoomedOut;
        bool held;
    } cases[] = {
        {"a small map at full size", {L"Hub>Alder", L"Hub>Birch", L"Birch>Cone"}, false, true},
        {"a wide left branch", MapOnScreen::WideLeftBranch(L"Hub"), true, true},
        {"a tall map", TallMap(), true, true},
        {"a map too wide for the smallest zoom", MapOnScreen::WideLeftBranch(L"Hub", kTooWideSteps), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RVSheetView* view = Open(c.pairs);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->zoomScale() < 1.0, c.zoomedOut) << view->zoomScale();
        if (c.held) {
            EXPECT_EQ(OutOfView(view), "");
        } else {
            EXPECT_NE(OutOfView(view), "");
            EXPECT_TRUE(ShownScrolledTo(view, view->horizontalScrollBar()->minimum(),
                                        L"Step number " + std::to_wstring(kTooWideSteps)));
            EXPECT_TRUE(ShownScrolledTo(view, view->horizontalScrollBar()->maximum(), L"Right side"));
        }
        if (!c.zoomedOut) {
            const QPoint middle = QRect(QPoint(0, 0), view->viewport()->size()).center();
            EXPECT_NEAR(CentralBox(view).center().x(), middle.x(), 2);
            EXPECT_NEAR(CentralBox(view).center().y(), middle.y(), 2);
        }
        // The zoom the window chose is no change of the person's.
        EXPECT_FALSE(document->frameController()->zoomChanged());
        EXPECT_FALSE(document->isDocumentEdited());
        document->close();
    }
}

// A help map as another program writes it: a short right side (a folded chapter with an
// icon), a left side of long multi-line and rich-content topics with clouds, styled
// edges, fonts and links, too wide for the window even at the smallest zoom.
std::string UnevenHelpMap(int chapters)
{
    std::string map = R"(<map version="0.9.0"><node ID="ID_0" TEXT="Program Help&#xa;Version 1.0">)"
                      R"(<font NAME="SansSerif" SIZE="20" BOLD="true"/>)"
                      R"(<node ID="ID_R" TEXT="Contents" POSITION="right" FOLDED="true"><icon BUILTIN="help"/>)"
                      R"(<node ID="ID_R1" TEXT="Hidden while folded"/></node>)"
                      R"(<node ID="ID_L" TEXT="Using the program" POSITION="left" COLOR="#990000">)";
    for (int i = 1; i <= chapters; ++i) {
        const std::string id = std::to_string(i);
        map += R"(<node ID="ID_)" + id + R"(" POSITION="left" LINK="http://example.invalid/)" + id + R"(.html")";
        if (i % 3 == 0)
            map += R"(><richcontent TYPE="NODE"><html><head></head><body><p><b>Chapter )" + id +
                   R"(</b></p><p>How to open, save and print a map in this program</p></body></html></richcontent>)";
        else
            map += R"( TEXT="Chapter )" + id + R"( explains how a person opens and saves a map&#xa;and prints it">)";
        map += R"(<edge STYLE="sharp_bezier" COLOR="#006699" WIDTH="2"/><font NAME="Serif" SIZE="14"/>)";
        if (i % 4 == 0)
            map += R"(<cloud COLOR="#ddddff"/>)";
    }
    for (int i = 0; i < chapters; ++i)
        map += "</node>";
    return map + "</node></node></map>";
}

TEST_F(MapShownWholeTest, AnImportedMapTooWideForTheWindowFillsItFromItsCentralTopic)
{
    const QString path = world.PathOf(QStringLiteral("help.mm"));
    PlvWriteText(path.toStdString(), UnevenHelpMap(16));
    RVSheetView* view = OpenFile(path);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(OutOfView(view), "") << "the map is wider than the window";
    const QRect shown(QPoint(0, 0), view->viewport()->size());
    EXPECT_TRUE(shown.contains(CentralBox(view)));
    // The window shows the map up to the end of its short right side, no empty band
    // beyond it, and the rest of the window the map's wide left side.
    int right = 0;
    for (const auto& [title, box] : Boxes(view))
        right = std::max(right, box.right());
    EXPECT_GT(right, shown.right() - shown.width() / 8) << right << ": the window's right edge is at " << shown.right();
}

TEST_F(MapShownWholeTest, CollapseMapShowsTheMainTopicsInTheWindowWhereverItWasScrolled)
{
    RVSheetView* view = Open(TallMap());
    ASSERT_NE(view, nullptr);
    view->setZoomScale(1.0);
    ASSERT_TRUE(Settles(view));
    // Scrolled to the map's bottom right, the central topic out of view.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    ASSERT_TRUE(Settles(view));
    ASSERT_FALSE(QRect(QPoint(0, 0), view->viewport()->size()).contains(CentralBox(view)));

    ASSERT_TRUE(Choose("ID_AXON_DETAIL_COLLAPSE_MAP"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Boxes(view).size() == 7; }, kShownPatienceMillis));
    ASSERT_TRUE(Settles(view));
    EXPECT_EQ(OutOfView(view), "");
    const QPoint middle = QRect(QPoint(0, 0), view->viewport()->size()).center();
    EXPECT_NEAR(CentralBox(view).center().x(), middle.x(), 2);
    EXPECT_NEAR(CentralBox(view).center().y(), middle.y(), 2);
    EXPECT_EQ(view->zoomScale(), 1.0) << "a collapse keeps the zoom";
}

// Four main topics, each with a column of subtopics.
std::vector<std::wstring> LongColumns(int subs)
{
    std::vector<std::wstring> pairs;
    for (int main = 1; main <= 4; ++main) {
        const std::wstring title = L"Main " + std::to_wstring(main);
        pairs.push_back(L"Hub>" + title);
        for (int sub = 1; sub <= subs; ++sub)
            pairs.push_back(title + L">Sub " + std::to_wstring(main) + L"." + std::to_wstring(sub));
    }
    return pairs;
}

TEST_F(MapShownWholeTest, WhatACommandMakesAtTheWindowsEdgeIsScrolledIntoView)
{
    // The margin the window keeps round a topic it scrolls to, in pixels at full size.
    constexpr int kKeptMargin = 20;
    const struct {
        const char* name;
        bool pasted;
        int subs;
        double zoom;
    } cases[] = {
        {"Return: a topic after the lowest one shown", false, 14, 1.0},
        {"Edit > Paste: a copy of it under it", true, 14, 1.0},
        {"Return, the map zoomed out", false, 40, 0.25},
        {"Edit > Paste, the map zoomed out", true, 40, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RVSheetView* view = Open(LongColumns(c.subs));
        ASSERT_NE(view, nullptr);
        view->setZoomScale(c.zoom);
        ASSERT_TRUE(Settles(view));
        // The map's top at the window's top: its columns then run past the window's bottom.
        int top = view->viewport()->height();
        for (const auto& [title, box] : Boxes(view))
            top = std::min(top, box.top());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + top - kKeptMargin);
        ASSERT_TRUE(Settles(view));
        const QRect shown(QPoint(0, 0), view->viewport()->size());
        QRect lowest;
        for (const auto& [title, box] : Boxes(view))
            if (title.starts_with(L"Sub ") && shown.contains(box) && box.bottom() > lowest.bottom())
                lowest = box;
        ASSERT_TRUE(lowest.isValid());
        ASSERT_GT(lowest.bottom(), shown.bottom() - 2 * lowest.height()) << "not at the window's edge";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, lowest.center());
        ASSERT_TRUE(Settles(view));
        const std::size_t before = Boxes(view).size();
        if (c.pasted) {
            ASSERT_TRUE(Choose("ID_AXON_EDIT_COPY"));
            ASSERT_TRUE(Choose("ID_AXON_EDIT_PASTE"));
        } else {
            QTest::keyClick(view->viewport(), Qt::Key_Return);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return Boxes(view).size() == before + 1; }, kShownPatienceMillis));
        ASSERT_TRUE(Settles(view));
        CPlvNeuron* made = MapOnScreen::MarkerOf(view)->_GetRange()->_GetNeuron();
        ASSERT_NE(made, nullptr);
        const std::optional<QRect> box = BoxOf(view, made);
        ASSERT_TRUE(box.has_value());
        EXPECT_TRUE(shown.adjusted(0, 0, -kKeptMargin / 2, -kKeptMargin / 2).contains(*box))
            << box->left() << ".." << box->right() << " x " << box->top() << ".." << box->bottom() << " in "
            << shown.right() << " x " << shown.bottom();
        document->close();
    }
}

TEST_F(MapShownWholeTest, ABoundaryDrawnRoundABranchAtTheWindowsEdgeIsShownWhole)
{
    const struct {
        const char* name;
        int subs;
        double zoom;
    } cases[] = {
        {"at full size", 9, 1.0},
        {"zoomed out", 40, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RVSheetView* view = Open(LongColumns(c.subs));
        ASSERT_NE(view, nullptr);
        view->setZoomScale(c.zoom);
        ASSERT_TRUE(Settles(view));
        const QRect shown(QPoint(0, 0), view->viewport()->size());
        const auto box = [view](const std::wstring& title) {
            for (const auto& [topic, at] : Boxes(view))
                if (topic == title)
                    return at;
            return QRect();
        };
        // The main topic well inside the window's top edge, the upper part of its column
        // past it.
        const QRect main = box(L"Main 1");
        ASSERT_TRUE(main.isValid());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + main.top() - 3 * main.height());
        ASSERT_TRUE(Settles(view));
        ASSERT_TRUE(shown.contains(box(L"Main 1")));
        const std::wstring last = L"Sub 1." + std::to_wstring(c.subs);
        ASSERT_FALSE(shown.contains(box(L"Sub 1.1"))) << "the branch runs past the window's edge";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box(L"Main 1").center());
        ASSERT_TRUE(Settles(view));
        CPlvNeuron* topic = MapOnScreen::MarkerOf(view)->_GetRange()->_GetNeuron();
        ASSERT_NE(topic, nullptr);

        ASSERT_TRUE(Choose("ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_STRAIGHT"));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return topic->_GetSoma(PLVCTRLID_BOUNDARY) != nullptr; }, kShownPatienceMillis));
        ASSERT_TRUE(Settles(view));
        // The boundary runs round the whole column: its first and last topics are shown.
        EXPECT_TRUE(shown.contains(box(L"Sub 1.1")));
        EXPECT_TRUE(shown.contains(box(last)));
        EXPECT_TRUE(shown.contains(box(L"Main 1")));
        document->close();
    }
}

TEST_F(MapShownWholeTest, ActualSizeKeepsTheTopicWorkedOnInView)
{
    // Opened zoomed out, the map whole; the window then made larger, the map where it was.
    RVSheetView* view = Open(LongColumns(14));
    ASSERT_NE(view, nullptr);
    ASSERT_LT(view->zoomScale(), 0.8);
    view->window()->resize(kShownWidth + 400, kShownHeight + 200);
    ASSERT_TRUE(Settles(view));
    // The topmost topic on the left, far from the window's middle.
    QRect corner;
    for (const auto& [title, box] : Boxes(view))
        if (!corner.isValid() || box.top() < corner.top() || (box.top() == corner.top() && box.left() < corner.left()))
            corner = box;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, corner.center());
    ASSERT_TRUE(Settles(view));
    CPlvNeuron* chosen = MapOnScreen::MarkerOf(view)->_GetRange()->_GetNeuron();
    ASSERT_NE(chosen, nullptr);

    ASSERT_TRUE(Choose("ID_AXON_ZOOM_ZOOM_100"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->zoomScale() == 1.0; }, kShownPatienceMillis));
    ASSERT_TRUE(Settles(view));
    const std::optional<QRect> box = BoxOf(view, chosen);
    ASSERT_TRUE(box.has_value());
    EXPECT_TRUE(QRect(QPoint(0, 0), view->viewport()->size()).contains(*box))
        << box->left() << "," << box->top() << " in " << view->viewport()->width() << "x" << view->viewport()->height();
}

}  // namespace
