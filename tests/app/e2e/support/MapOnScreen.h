// A map in its window on the test's X server, read through the engine's model and driven
// through the server as a person would: where a topic lies on the screen, the map as
// pairs of titles, the selection, the drawn pixels of the canvas, and xdotool's keys and
// pointer.
#pragma once

#include <QKeySequence>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "frame/RVFrameController.h"

class AppWorld;
class CPlvNeuron;
class IPlvMarker;
class QImage;
class RVSheetView;

namespace MapOnScreen {

// How long the events of a step may take through the server and the window's turns.
constexpr int kPatienceMillis = 20000;
// How long a step's events are given before the next step: the sheet's formatting runs a
// moment after them.
constexpr int kSettleMillis = RVFrameController::kFormattingMillis * 5;

IPlvMarker* MarkerOf(RVSheetView* view);
// The map as "parent>child" pairs by title, in the tree's order.
std::vector<std::wstring> Tree(RVSheetView* view);
std::string Shown(RVSheetView* view);
CPlvNeuron* Titled(RVSheetView* view, const std::wstring& title);
// The selection: the caret topic's title, then a "+" for each further selected topic.
std::vector<std::wstring> Selected(RVSheetView* view);
// Whether the map takes the shape within the patience; the events may still be on their
// way through the server.
bool Becomes(RVSheetView* view, const std::vector<std::wstring>& tree);

// The centre of the topic's box on the screen, found through the engine's model.
std::optional<QPoint> ScreenCentre(RVSheetView* view, CPlvNeuron* topic);
// The topic's box on the screen.
std::optional<QRect> ScreenBox(RVSheetView* view, CPlvNeuron* topic);
// The topic's move zone on the screen: a press there moves the topic, a press inside its
// box draws a new topic out of it.
std::optional<QPoint> ScreenMoveZone(RVSheetView* view, CPlvNeuron* topic);

// Runs xdotool with the words (keys without delay); the events it makes reach this
// process's windows once the event loop turns again, which it lets happen for a while.
// No words: only the while.
bool XDo(const QStringList& words, int settleMillis = kSettleMillis);
// xdotool's words that move the pointer there and wait until it is there; none when it
// is there already, as a synchronous move waits for the pointer to leave where it was,
// which then takes xdotool's whole time-out of about 15 s.
QStringList MoveTo(const QPoint& point);
// Moves the pointer there and clicks the left button.
bool ClickAt(const QPoint& point);
// Clicks the topic's box and waits until the topic alone is selected.
bool ClickTopic(RVSheetView* view, const std::wstring& title);
// xdotool's name of a standard key of the platform ("ctrl+s").
QString XKeys(QKeySequence::StandardKey key);

// What the canvas shows on the screen now.
QImage Grab(RVSheetView* view);
// What the canvas shows once it keeps still over a settle time: the window draws a change
// over a few rounds of its formatting timer, which a loaded machine runs late. None when
// it never keeps still.
std::optional<QImage> StillGrab(RVSheetView* view);

// How far two pictures of a window differ; pictures are compared with a tolerance for
// antialiasing, never pixel for pixel.
struct Difference {
    bool sameSize = false;
    double farShare = 1;  // of the pixels beyond 24 in a channel
    double mean = 255;    // over every channel of every pixel
};
Difference Compare(const QImage& a, const QImage& b);
bool Alike(const Difference& difference);
// The canvas's pixels other than the white page.
int DrawnPixels(const QImage& picture);
// The pixels as dark as a title's text, darker than any topic's fill or line.
int TitlePixels(const QImage& picture);

// A map of a central topic with main topics, each "parent>child" pair a topic under its
// parent in order, saved at the path; false with a failure added when a step failed.
bool MakeMap(AppWorld& world, const QString& path, const std::wstring& central, const std::vector<std::wstring>& pairs);
// A main topic on each side of the central topic and a chain of long topics, seven unless
// told, under the left one, far wider than a window: "parent>child" pairs for MakeMap.
std::vector<std::wstring> WideLeftBranch(const std::wstring& central, int steps = 7);
// The map's window opened, sized, shown, active and formatted; null on failure.
RVSheetView* OpenMap(AppWorld& world, const QString& path, int width, int height);
// The same with the side panel shown, as the built program opens a map at a first start
// (an earlier test of this process may have hidden it): the canvas's width places the map,
// so in a window of the same size its topics stand where the program shows them.
RVSheetView* OpenAsAtFirstStart(AppWorld& world, const QString& path, int width, int height);
// Where the middle of the titled topic stands in the view's window, in the window's own
// coordinates; none when no topic has the title.
std::optional<QPoint> CentreInWindow(RVSheetView* view, const std::wstring& title);

}  // namespace MapOnScreen
