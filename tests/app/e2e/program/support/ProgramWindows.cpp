#include "tests/app/e2e/program/support/ProgramWindows.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <map>
#include <vector>

#include "tests/app/e2e/support/MapOnScreen.h"

namespace ProgramWindows {

namespace {

constexpr int kToolMillis = 10000;

// The tool's output once it ended with status 0 within the time; none otherwise, and why
// in failure when one is given.
std::optional<QString> Tool(const QString& program, const QStringList& words, QString* failure = nullptr)
{
    QProcess tool;
    tool.start(program, words);
    if (!tool.waitForFinished(kToolMillis)) {
        if (failure != nullptr)
            *failure = tool.error() == QProcess::FailedToStart
                           ? QStringLiteral("it did not start: ") + tool.errorString()
                           : QStringLiteral("it did not end in time");
        tool.kill();
        tool.waitForFinished();
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        if (failure != nullptr)
            *failure = QStringLiteral("status %1: %2")
                           .arg(tool.exitCode())
                           .arg(QString::fromUtf8(tool.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

std::optional<QString> XDo(const QStringList& words)
{
    return Tool(QStringLiteral("xdotool"), words);
}

// A key, a click or a move of the person's, through xdotool. A failed one is noted in the
// test's output with the tool's own words, as the caller's assert names only its step.
bool Input(const QStringList& words)
{
    QString failure;
    if (Tool(QStringLiteral("xdotool"), words, &failure))
        return true;
    std::cout << "note: xdotool " << words.join(QLatin1Char(' ')).toStdString() << " failed, " << failure.toStdString()
              << std::endl;
    return false;
}

QString Id(Window window)
{
    return QString::number(window);
}

// The window ids an xprop answer names, in its order.
std::vector<Window> Ids(const std::optional<QString>& answer)
{
    std::vector<Window> ids;
    const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto match = id.globalMatch(answer.value_or(QString())); match.hasNext();)
        ids.push_back(match.next().captured().toULong(nullptr, 16));
    return ids;
}

// The NAME=value lines of a --shell answer, as numbers; none without an answer.
std::optional<std::map<QString, int>> ShellNumbers(const std::optional<QString>& shell)
{
    if (!shell)
        return std::nullopt;
    std::map<QString, int> numbers;
    for (const QString& line : shell->split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            numbers[line.left(equals)] = line.mid(equals + 1).toInt();
    }
    return numbers;
}

std::optional<QSize> Size(Window window)
{
    auto shell = ShellNumbers(XDo({"getwindowgeometry", "--shell", Id(window)}));
    if (!shell)
        return std::nullopt;
    return QSize((*shell)[QStringLiteral("WIDTH")], (*shell)[QStringLiteral("HEIGHT")]);
}

// Whether the pointer stands at the point of the window already.
bool PointerAt(Window window, const QPoint& point)
{
    const QRect inner = PlaceOf(window).inner;
    auto pointer = ShellNumbers(XDo({"getmouselocation", "--shell"}));
    return inner.isValid() && pointer &&
           QPoint((*pointer)[QStringLiteral("X")], (*pointer)[QStringLiteral("Y")]) == inner.topLeft() + point;
}

// Moves the pointer to the point of the window and waits until it is there. A move with
// --sync waits for the pointer to move, which it never does when it stands there already
// (a repeated run clicking where the last one did): such a move is not made. The tool's
// own wait is bounded: a pointer that reached the point while it waited has moved.
bool MovePointer(Window window, const QPoint& point)
{
    return PointerAt(window, point) ||
           Input({"mousemove", "--sync", "--window", Id(window), QString::number(point.x()),
                  QString::number(point.y())}) ||
           PointerAt(window, point);
}

// The box of the pixels in which two pictures of one size differ; an empty box when none
// does, none when their sizes differ.
std::optional<QRect> Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return std::nullopt;
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < left.height(); ++y) {
        const auto* one = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* other = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            if (one[x] != other[x])
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// Whether the box could be a text caret: an upright bar a few pixels wide and at most a
// large title's line high, which a blinking caret draws and wipes again.
bool CaretLike(const QRect& box)
{
    constexpr int kCaretWidth = 3;
    constexpr int kCaretHeight = 120;
    return !box.isEmpty() && box.width() <= kCaretWidth && box.height() <= kCaretHeight && box.height() > box.width();
}

}  // namespace

std::optional<Window> Find(pid_t pid, const QString& pattern, int limitMillis)
{
    std::optional<Window> found;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            const std::optional<QString> ids =
                XDo({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", pattern});
            // xdotool also answers with a window whose hidden child has the name (a
            // dialog's parent): each window's own name is checked.
            const QRegularExpression name(pattern);
            for (const QString& id : ids ? ids->split('\n', Qt::SkipEmptyParts) : QStringList())
                if (name.match(Name(id.toULong())).hasMatch())
                    found = id.toULong();
            return found.has_value();
        },
        limitMillis));
    return found;
}

QString Name(Window window)
{
    return XDo({"getwindowname", Id(window)}).value_or(QString());
}

bool Shows(pid_t pid, Window window)
{
    const std::optional<QString> ids = XDo({"search", "--onlyvisible", "--pid", QString::number(pid)});
    return ids && ids->split('\n', Qt::SkipEmptyParts).contains(Id(window));
}

bool ShowsMenu(pid_t pid)
{
    const std::optional<QString> ids = XDo({"search", "--onlyvisible", "--pid", QString::number(pid)});
    const QStringList shown = ids ? ids->split('\n', Qt::SkipEmptyParts) : QStringList();
    return std::any_of(shown.begin(), shown.end(), [](const QString& id) {
        const std::optional<QString> type = Tool(QStringLiteral("xprop"), {"-id", id, "_NET_WM_WINDOW_TYPE"});
        return type && type->contains(QLatin1String("_MENU"));
    });
}

bool NameBecomes(Window window, const QString& name, int limitMillis)
{
    return QTest::qWaitFor([&] { return Name(window) == name; }, limitMillis);
}

bool Activate(Window window, bool managed)
{
    // Asked again until the window has the focus: a window manager may pass over a request
    // (a loaded machine's, or one soon after another's), which a synchronous xdotool then
    // waits on until its own time-out, and a window not yet mapped refuses the focus.
    constexpr int kAskMillis = 2000;
    return QTest::qWaitFor(
        [&] {
            return XDo({managed ? "windowactivate" : "windowfocus", Id(window)}) &&
                   QTest::qWaitFor([&] { return Focused() == window; }, kAskMillis);
        },
        kPatienceMillis);
}

std::optional<Window> Focused()
{
    const std::optional<QString> id = XDo({"getwindowfocus"});
    return id ? std::optional<Window>(id->toULong()) : std::nullopt;
}

std::string FocusedName()
{
    const std::optional<Window> focused = Focused();
    if (!focused)
        return "no window";
    return (QString::number(*focused) + QStringLiteral(" \"") + Name(*focused) + QLatin1Char('"')).toStdString();
}

std::string WindowsSaid(pid_t pid)
{
    // xprop names the property and its type before a ":" (a window) or a "=" (atoms).
    const auto property = [](const QString& window, const char* name) {
        const QString line = Tool(QStringLiteral("xprop"), {"-id", window, QLatin1String(name)}).value_or(QString());
        return line.section(QRegularExpression(QStringLiteral("[:=]")), 1).trimmed();
    };
    const std::optional<QString> ids = XDo({"search", "--onlyvisible", "--pid", QString::number(pid)});
    QString said = QStringLiteral("keys with ") + QString::fromStdString(FocusedName()) + QStringLiteral("; active") +
                   Tool(QStringLiteral("xprop"), {"-root", "_NET_ACTIVE_WINDOW"}).value_or(QString()).section('#', 1);
    for (const QString& id : ids ? ids->split('\n', Qt::SkipEmptyParts) : QStringList())
        said += QStringLiteral("; %1 \"%2\" owner %3 state %4")
                    .arg(id, Name(id.toULong()), property(id, "WM_TRANSIENT_FOR"), property(id, "_NET_WM_STATE"));
    return said.toStdString();
}

bool Keys(const QStringList& keys)
{
    return Input(QStringList{"key", "--delay", "0"} + keys);
}

bool Type(const QString& text)
{
    return Input({"type", "--delay", "0", text});
}

bool Click(Window window, const QPoint& point, const QString& heldKey)
{
    const QStringList click =
        heldKey.isEmpty() ? QStringList{"click", "1"} : QStringList{"keydown", heldKey, "click", "1", "keyup", heldKey};
    return MovePointer(window, point) && Input(click);
}

bool Drag(Window window, const std::vector<QPoint>& points)
{
    const auto moveTo = [&](const QPoint& point) { return MovePointer(window, point); };
    if (points.size() < 2 || !moveTo(points.front()) || !Input({"mousedown", "1"}))
        return false;
    for (size_t i = 1; i < points.size(); ++i) {
        const QImage before = Grab(window);
        if (!moveTo(points[i]) || !QTest::qWaitFor([&] { return Grab(window) != before; }, kPatienceMillis)) {
            XDo({"mouseup", "1"});
            return false;
        }
    }
    return Input({"mouseup", "1"});
}

bool ClickButton(Window window, const QPoint& point, int button)
{
    return Input({"mousemove", "--window", Id(window), QString::number(point.x()), QString::number(point.y()), "click",
                  QString::number(button)});
}

bool TurnTo(Window window)
{
    return QTest::qWaitFor(
        [&] {
            if (Focused() != window && !Activate(window, true))
                return false;
            QTest::qWait(MapOnScreen::kSettleMillis);
            return Focused() == window;
        },
        2 * kPatienceMillis);
}

bool Resize(Window window, const QSize& size)
{
    return XDo({"windowsize", Id(window), QString::number(size.width()), QString::number(size.height())}) &&
           QTest::qWaitFor([&] { return Size(window) == size; }, kPatienceMillis);
}

Place PlaceOf(Window window)
{
    const QString info = Tool(QStringLiteral("xwininfo"), {"-id", Id(window)}).value_or(QString());
    const auto field = [&](const char* name) {
        const QRegularExpression line(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        return line.match(info).captured(1).toInt();
    };
    Place place;
    place.inner =
        QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    place.frame = place.inner;
    const QString extents =
        Tool(QStringLiteral("xprop"), {"-id", Id(window), "_NET_FRAME_EXTENTS"}).value_or(QString()).section('=', 1);
    const QStringList sides = extents.split(',', Qt::SkipEmptyParts);
    if (sides.size() == 4)
        place.frame.adjust(-sides[0].toInt(), -sides[2].toInt(), sides[1].toInt(), sides[3].toInt());
    return place;
}

std::optional<Window> Owner(Window window)
{
    const std::vector<Window> ids = Ids(Tool(QStringLiteral("xprop"), {"-id", Id(window), "WM_TRANSIENT_FOR"}));
    return ids.empty() ? std::nullopt : std::optional<Window>(ids.front());
}

bool Above(Window upper, Window lower)
{
    const std::vector<Window> stack = Ids(Tool(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"}));
    const auto at = [&](Window window) { return std::find(stack.begin(), stack.end(), window) - stack.begin(); };
    return at(upper) < static_cast<long>(stack.size()) && at(upper) > at(lower);
}

QImage Grab(Window window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

std::optional<QImage> StillPicture(Window window)
{
    std::optional<QImage> kept;
    // The program under test blinks a text caret at the platform's pace: a picture that
    // differs from the one before in that caret alone, the same bar as in the round
    // before, keeps still. A caret that moved, or any other change, does not.
    std::optional<QRect> blinking;
    const bool keeps = QTest::qWaitFor(
        [&] {
            const QImage now = Grab(window);
            QTest::qWait(MapOnScreen::kSettleMillis);
            kept = Grab(window);
            const std::optional<QRect> changed = Differing(now, *kept);
            if (changed && changed->isEmpty())
                return true;
            const std::optional<QRect> caret = changed && CaretLike(*changed) ? changed : std::nullopt;
            const bool blinks = caret && caret == blinking;
            blinking = caret;
            return blinks;
        },
        kPatienceMillis);
    return keeps ? kept : std::nullopt;
}

bool Settles(Window window)
{
    return StillPicture(window).has_value();
}

bool SettlesWithoutCaret(Window window)
{
    // Over several of the caret's blinks at the platform's pace (a flash time of a second).
    constexpr int kWatchMillis = 2500;
    constexpr int kLookMillis = 250;
    const std::optional<QImage> still = StillPicture(window);
    for (int watched = 0; still && watched < kWatchMillis; watched += kLookMillis) {
        QTest::qWait(kLookMillis);
        if (Grab(window) != *still)
            return false;
    }
    return still.has_value();
}

bool BecomesPainted(Window window)
{
    // More than a frame's worth of pixels other than black.
    constexpr int kLeastPainted = 1000;
    return QTest::qWaitFor(
        [&] {
            const QImage picture = Grab(window).convertToFormat(QImage::Format_RGB32);
            int painted = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    painted += picture.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
            return painted > kLeastPainted;
        },
        kPatienceMillis);
}

int TitleWrites(Window window, int millis)
{
    // xprop shows the title once as it starts, then once for every write.
    QProcess spy;
    spy.start(QStringLiteral("xprop"), {"-spy", "-id", Id(window), "_NET_WM_NAME"});
    if (!spy.waitForStarted() || !QTest::qWaitFor([&] { return spy.canReadLine(); }, kPatienceMillis))
        return -1;
    spy.readLine();
    QTest::qWait(millis);
    const int writes = static_cast<int>(spy.readAll().count('\n'));
    spy.kill();
    spy.waitForFinished();
    return writes;
}

}  // namespace ProgramWindows
