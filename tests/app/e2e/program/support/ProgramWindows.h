// The windows of a program under test on the test's X server, found, activated, sent keys
// and pointer clicks, resized and grabbed through the server with xdotool and xprop, as a
// person's input and eyes reach them. Keys go without a delay between them.
#pragma once

#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace ProgramWindows {

using Window = unsigned long;

// How long a window may take to show or to change on a loaded machine.
constexpr int kPatienceMillis = 30000;

// The program's visible window whose name matches the pattern, once it shows.
std::optional<Window> Find(pid_t pid, const QString& pattern, int limitMillis = kPatienceMillis);
QString Name(Window window);
// Whether the window is one of the program's visible windows.
bool Shows(pid_t pid, Window window);
// Whether one of the program's menus is open: until it closes, the server gives it the
// pointer, and a click meant for a window below only closes the menu.
bool ShowsMenu(pid_t pid);
// Whether the name becomes the one given within the time.
bool NameBecomes(Window window, const QString& name, int limitMillis = kPatienceMillis);
// Makes the window the active one: through the window manager when one runs, else by
// giving it the keyboard focus.
bool Activate(Window window, bool managed);
// The window that has the keyboard focus.
std::optional<Window> Focused();
// The focused window's id and name, for the message of a wait that failed.
std::string FocusedName();
// The program's visible windows, each with its id, name, owner and state as the window
// manager keeps them, and the one it names active: what a failed wait on the focus says.
std::string WindowsSaid(pid_t pid);

// xdotool's keys ("ctrl+s", "Return") and text, to the window with the focus.
bool Keys(const QStringList& keys);
bool Type(const QString& text);
// A click of the first button at the point of the window, in the window's own coordinates,
// with the key held when one is named ("ctrl").
bool Click(Window window, const QPoint& point, const QString& heldKey = {});
// A drag with the first button through the points of the window (its own coordinates):
// pressed at the first, moved to each further one in turn, each move waited on until the
// window shows a change, and released at the last. False when a step failed or a move
// changed nothing on the screen.
bool Drag(Window window, const std::vector<QPoint>& points);
// A click of the button at the point of the window, in the window's own coordinates. The
// pointer is not waited for, as a wait for it to move where it is already never ends.
bool ClickButton(Window window, const QPoint& point, int button = 1);
// Makes the window the active one until it keeps the keys: a window the program opened
// just before takes them once it is drawn.
bool TurnTo(Window window);
// Asks for the window's inner size and waits until it has it.
bool Resize(Window window, const QSize& size);

// The window's own rectangle on the screen, and its frame: that rectangle with what the
// window manager put about it.
struct Place {
    QRect inner;
    QRect frame;
};
Place PlaceOf(Window window);
// The window the window manager keeps the window above; none for a window of its own.
std::optional<Window> Owner(Window window);
// Whether the window manager stacks the first window above the second.
bool Above(Window upper, Window lower);

// What the window shows on the screen.
QImage Grab(Window window);
// Waits until the window keeps still over the settle time (a step's keys and clicks are
// done with, the map laid out) and answers what it then shows; none when it never does.
// A text caret blinking in one place is still: the picture may show it or not.
std::optional<QImage> StillPicture(Window window);
bool Settles(Window window);
// Whether the window settles and then shows no text caret blinking: no editor is open.
bool SettlesWithoutCaret(Window window);
// Waits until the window shows its first picture: a program takes keys into a new
// window only once it has drawn it, and an unpainted window is black on the server.
bool BecomesPainted(Window window);
// How often the window's title was written while the event loop of this process ran for
// the time: the window system's own account, through xprop.
int TitleWrites(Window window, int millis);

}  // namespace ProgramWindows
