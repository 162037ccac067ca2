// The user's main road on a real X server: a saved map opened in its window, a main topic
// dragged onto another with pointer events the server makes (as a mouse would), the
// change undone and redone with the window's keys, Ctrl+S, and the file, opened again,
// holding the map as the drag left it; and a topic's title typed with the server's keys.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeySequence>
#include <QProcess>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "app/RVDocument.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/view/IPlvMapView.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/SetTopicTitle.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

constexpr int kDragWindowWidth = 1000;
constexpr int kDragWindowHeight = 700;
constexpr int kSettleMillis = RVFrameController::kFormattingMillis * 5;
constexpr int kStepMillis = 60;

IPlvMarker* MarkerOf(RVSheetView* view)
{
    IPlvMapView* map = PlvFindViewByWindowID(static_cast<int32_t>(view->windowID()));
    return map != nullptr ? PlvAsMarker(map->_GetMarker()) : nullptr;
}

// The map as "parent>child" pairs by title, in the tree's order.
std::vector<std::wstring> Tree(RVSheetView* view)
{
    std::vector<std::wstring> pairs;
    CPlvRootNerve* map = MarkerOf(view)->_GetRootNerve();
    for (CPlvNeuron* topic = map->_GetHeadNeuron(); topic != nullptr; topic = map->_GetNextNeuron(topic, 0, true))
        if (topic->_GetParentNeuron() != nullptr)
            pairs.push_back(AppWorld::TopicTitle(topic->_GetParentNeuron()) + L">" + AppWorld::TopicTitle(topic));
    return pairs;
}

CPlvNeuron* Titled(RVSheetView* view, const std::wstring& title)
{
    CPlvRootNerve* map = MarkerOf(view)->_GetRootNerve();
    for (CPlvNeuron* topic = map->_GetHeadNeuron(); topic != nullptr; topic = map->_GetNextNeuron(topic, 0, true))
        if (AppWorld::TopicTitle(topic) == title)
            return topic;
    return nullptr;
}

// Where a point of the map lies on the screen.
std::optional<QPoint> OnScreen(RVSheetView* view, int64_t x, int64_t y)
{
    IPlvMapView* map = PlvFindViewByWindowID(static_cast<int32_t>(view->windowID()));
    if (!map->_MapToViewPixel(x, y))
        return std::nullopt;
    // The engine measures from the visible area's top left corner, in canvas points.
    const QPointF onViewport = QPointF(static_cast<double>(x), static_cast<double>(y)) * view->zoomScale();
    return view->viewport()->mapToGlobal(onViewport.toPoint());
}

std::optional<CKwzRect> BoxOf(RVSheetView* view, CPlvNeuron* topic)
{
    CKwzRect box;
    IPlvMapView* map = PlvFindViewByWindowID(static_cast<int32_t>(view->windowID()));
    if (topic == nullptr || !topic->_GetPlacedRect(map->_GetMarker(), &box, false, true))
        return std::nullopt;
    return box;
}

// The centre of the topic's box on the screen, found through the engine's model.
std::optional<QPoint> ScreenCentre(RVSheetView* view, CPlvNeuron* topic)
{
    const std::optional<CKwzRect> box = BoxOf(view, topic);
    return box ? OnScreen(view, (box->left + box->right) / 2, (box->top + box->bottom) / 2) : std::nullopt;
}

// The topic's move zone on the screen: a press there moves the topic, a press inside its
// box draws a new topic out of it.
std::optional<QPoint> ScreenMoveZone(RVSheetView* view, CPlvNeuron* topic)
{
    const std::optional<CKwzRect> box = BoxOf(view, topic);
    const PLVMAPPINGDATANEURON* layout = topic != nullptr ? topic->_GetMappingData(0) : nullptr;
    if (!box || layout == nullptr)
        return std::nullopt;
    const CKwzPoint& zone = layout->GetMoveZonePt();
    return OnScreen(view, box->left + zone.x, box->top + zone.y);
}

// Runs xdotool with the words; the events it makes reach this process's windows once
// the event loop turns again.
bool XDo(const QStringList& words, int settleMillis = kSettleMillis)
{
    const bool done = QProcess::execute(QStringLiteral("xdotool"), words) == 0;
    QTest::qWait(settleMillis);
    return done;
}

// Whether the map takes the shape within a few seconds; the events may still be on their
// way through the server.
bool Becomes(RVSheetView* view, const std::vector<std::wstring>& tree)
{
    constexpr int kPatienceMillis = 5000;
    return QTest::qWaitFor([&] { return Tree(view) == tree; }, kPatienceMillis);
}

std::string Shown(RVSheetView* view)
{
    std::string shown;
    for (const std::wstring& pair : Tree(view))
        shown += QString::fromStdWString(pair).toStdString() + " ";
    return shown;
}

QString XKeys(QKeySequence::StandardKey key)
{
    return QKeySequence(key).toString(QKeySequence::PortableText).toLower();
}

class TopicDrag : public PlvXServerTest {
protected:
    // A saved map of a central topic with two main topics, Alder and Birch.
    void MakeFixture()
    {
        RVDocument* document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        RVSheetView* view = document->frameController()->activeSheetView();
        IPlvMarker* marker = MarkerOf(view);
        ASSERT_NE(marker, nullptr);
        CPlvNeuron* head = marker->_GetRootNerve()->_GetHeadNeuron();
        SetTopicTitle(head, L"Wood");
        for (const wchar_t* title : {L"Alder", L"Birch"}) {
            ASSERT_TRUE(marker->_GetRange()->_SelectNeuron(false, head));
            ASSERT_TRUE(marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr));
            SetTopicTitle(marker->_GetRange()->_GetNeuron(), title);
        }
        QString error;
        ASSERT_TRUE(document->saveDocumentAsEx(path, error)) << error.toStdString();
        document->close();
    }
    // The fixture in its window, shown, active and formatted.
    RVSheetView* Open()
    {
        QString error;
        RVDocument* document = world.controller->openDocumentURL(path, error);
        EXPECT_NE(document, nullptr) << error.toStdString();
        if (document == nullptr)
            return nullptr;
        RVSheetView* view = document->frameController()->activeSheetView();
        view->window()->resize(kDragWindowWidth, kDragWindowHeight);
        view->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view->window()));
        QTest::qWait(kSettleMillis);
        return view;
    }

    AppWorld world;
    QString path = world.PathOf(QStringLiteral("wood.qdm"));
};

// A topic pressed on its move zone and dropped on another goes under it; the window's
// keys then undo, redo and save that move.
TEST_F(TopicDrag, ADragReachesTheMapAndIsUndoneRedoneAndSaved)
{
    MakeFixture();
    RVSheetView* view = Open();
    ASSERT_NE(view, nullptr);
    const std::vector<std::wstring> before{L"Wood>Alder", L"Wood>Birch"};
    ASSERT_EQ(Tree(view), before);
    const std::optional<QPoint> alder = ScreenCentre(view, Titled(view, L"Alder"));
    const std::optional<QPoint> to = ScreenCentre(view, Titled(view, L"Birch"));
    ASSERT_TRUE(alder && to);

    // Each step reaches the window before the next is made, as a hand's moves do; moves
    // made at once would reach it as one.
    const auto at = [](const QPoint& point) {
        return QStringList{QString::number(point.x()), QString::number(point.y())};
    };
    // Selected, Alder shows its move zone.
    ASSERT_TRUE(XDo(QStringList{"mousemove", "--sync"} + at(*alder) + QStringList{"click", "1"}));
    const std::optional<QPoint> from = ScreenMoveZone(view, Titled(view, L"Alder"));
    ASSERT_TRUE(from);
    ASSERT_TRUE(XDo(QStringList{"mousemove", "--sync"} + at(*from), kStepMillis));
    ASSERT_TRUE(XDo({"mousedown", "1"}, kStepMillis));
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step)
        ASSERT_TRUE(XDo(QStringList{"mousemove", "--sync"} + at(*from + (*to - *from) * step / kSteps), kStepMillis));
    ASSERT_TRUE(XDo({"mouseup", "1"}));
    const std::vector<std::wstring> dragged{L"Wood>Birch", L"Birch>Alder"};
    ASSERT_TRUE(Becomes(view, dragged)) << "Alder moved under Birch: " << Shown(view);
    RVDocument* document = world.controller->documentFromPath(path);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->isDocumentEdited());

    ASSERT_TRUE(XDo({"key", XKeys(QKeySequence::Undo)}));
    EXPECT_TRUE(Becomes(view, before)) << "undo gives the map back: " << Shown(view);
    ASSERT_TRUE(XDo({"key", XKeys(QKeySequence::Redo)}));
    EXPECT_TRUE(Becomes(view, dragged)) << "redo does it again: " << Shown(view);

    ASSERT_TRUE(XDo({"key", XKeys(QKeySequence::Save)}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !document->isDocumentEdited(); })) << "Ctrl+S saved the map";
    document->close();
    RVSheetView* reopened = Open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Tree(reopened), dragged) << "the saved file holds the map as the drag left it";
}

// A selected topic's title typed on the map replaces it through the editor that opens
// over it; Return applies it and Ctrl+S saves it.
TEST_F(TopicDrag, ATitleTypedOnASelectedTopicIsSaved)
{
    MakeFixture();
    RVSheetView* view = Open();
    ASSERT_NE(view, nullptr);
    const std::optional<QPoint> alder = ScreenCentre(view, Titled(view, L"Alder"));
    ASSERT_TRUE(alder);
    ASSERT_TRUE(XDo({"mousemove", "--sync", QString::number(alder->x()), QString::number(alder->y()), "click", "1"}));
    // The first key opens the editor, which then takes it; the others type into it.
    ASSERT_TRUE(XDo({"type", "O"}));
    ASSERT_TRUE(view->isShowTextInputBox()) << "the typed key opened the editor";
    ASSERT_TRUE(XDo({"type", "ak"}));
    ASSERT_TRUE(XDo({"key", "Return"}));
    const std::vector<std::wstring> typed{L"Wood>Oak", L"Wood>Birch"};
    ASSERT_TRUE(Becomes(view, typed)) << "the title was replaced: " << Shown(view);

    RVDocument* document = world.controller->documentFromPath(path);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(XDo({"key", XKeys(QKeySequence::Save)}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !document->isDocumentEdited(); })) << "Ctrl+S saved the map";
    document->close();
    RVSheetView* reopened = Open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Tree(reopened), typed) << "the saved file holds the typed title";
}

}  // namespace
