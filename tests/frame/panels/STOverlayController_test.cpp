// On-screen messages over a view, on the offscreen platform: the bezel's size and place
// for a picture and for texts, what it shows, how long, that clicks go through to the
// view, and the map window's messages reaching it.

#include "frame/panels/STOverlayController.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/panels/STOverlayView.h"
#include "frame/panels/STOverlayWindow.h"
#include "tests/app/support/AppWorld.h"

namespace {

// A view that counts the presses that reach it.
class PressedView : public QWidget {
public:
    // Stays at 0 if a widget lying over the view takes the press.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class STOverlayTest : public testing::Test {
protected:
    // The view is shown and exposed before it gets its controller, so sizes, fades and clicks are
    // tested on a real window. The second forView call must return the controller the first one
    // gave.
    void SetUp() override
    {
        view.resize(400, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        controller = STOverlayController::forView(&view);
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(STOverlayController::forView(&view), controller) << "one per view";
    }
    STOverlayView& Bezel() const { return *controller->overlayWindow()->overlayView(); }
    static QPixmap Picture(int width, int height)
    {
        QPixmap picture(width, height);
        picture.fill(Qt::red);
        return picture;
    }
    // QRect::center() works in whole pixels, so a bezel of odd width cannot sit exactly in the
    // middle of an even view. In a view 400 wide the centre is 199; a bezel 95 wide has its centre
    // at 199 when it starts at 152 and at 200 when it starts at 153. One pixel of difference in
    // total is therefore accepted.
    bool Centred() const
    {
        return Bezel().geometry().center() == QRect(QPoint(), view.size()).center() ||
               (Bezel().geometry().center() - QRect(QPoint(), view.size()).center()).manhattanLength() <= 1;
    }

    PressedView view;
    STOverlayController* controller = nullptr;
};

TEST_F(STOverlayTest, APictureSitsOnADarkBezelCentredOverTheView)
{
    controller->beginOverlayWithImage(Picture(64, 48), 0);
    // The bezel adds 30 to the picture's width and 20 to its height: 64 + 30 = 94 and 48 + 20 =
    // 68.
    EXPECT_EQ(Bezel().size(), QSize(94, 68));
    EXPECT_TRUE(Centred());
    EXPECT_TRUE(Bezel().labelToDraw().isEmpty());

    // Starting from a transparent image, with no render flags, keeps the widget's window
    // background out of the result. The alpha values read below are then those the bezel painted
    // itself.
    QImage shown(Bezel().size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    Bezel().render(&shown, QPoint(), QRegion(), {});
    // With the picture centred, 15 pixels of bezel are left on each side, so x = 5 at half height
    // hits the bezel alone. The tolerances on alpha and red allow for rounding in 8-bit
    // premultiplied colour.
    const QColor bezel = shown.pixelColor(5, Bezel().height() / 2);
    EXPECT_NEAR(bezel.alphaF(), 0.65, 0.02);
    EXPECT_LE(bezel.red(), 3);
    EXPECT_EQ(shown.pixelColor(Bezel().width() / 2, Bezel().height() / 2), QColor(Qt::red)) << "the picture whole";
    EXPECT_EQ(shown.pixelColor(0, 0).alpha(), 0) << "rounded corners";
}

TEST_F(STOverlayTest, TextsStandOneUnderTheOther)
{
    struct Case {
        const char* name;
        QString label;
        QString comment;
        QString shown;
    };
    const Case cases[] = {
        {"label alone", QStringLiteral("Saved"), QString(), QStringLiteral("Saved")},
        {"comment alone", QString(), QStringLiteral("All done"), QStringLiteral("All done")},
        {"both", QStringLiteral("Saved"), QStringLiteral("All done"), QStringLiteral("Saved\nAll done")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->beginOverlayWithLabel(c.label, c.comment, 0);
        EXPECT_EQ(Bezel().labelToDraw(), c.shown);
        EXPECT_TRUE(Centred());
    }
    // The same word serves as label and as comment, so the widths differ only by the fonts. Had
    // the comment the larger font, the bezel would grow wider than with the label alone.
    controller->beginOverlayWithLabel(QStringLiteral("Saved"), QString(), 0);
    const QSize one = Bezel().size();
    controller->beginOverlayWithLabel(QStringLiteral("Saved"), QStringLiteral("Saved"), 0);
    EXPECT_EQ(Bezel().width(), one.width()) << "the smaller comment is no wider";
    EXPECT_GT(Bezel().height(), one.height() + 10) << "a second line";
}

TEST_F(STOverlayTest, ATextWiderThanTheViewWrapsToIt)
{
    const QString message = QStringLiteral("The map nests its topics deeper than a map can be saved and opened again.");
    // A short comment gives the height of one line. It is shown as a comment, like the long
    // message, so both heights come from the same font.
    controller->beginOverlayWithLabel(QString(), QStringLiteral("Saved"), 0);
    const int line = Bezel().height();
    controller->beginOverlayWithLabel(QString(), message, 0);
    EXPECT_LE(Bezel().width(), view.width());
    EXPECT_GT(Bezel().height(), line + 10) << "more lines";
    EXPECT_TRUE(Centred());
    // The wrapping happens when the text is laid out; the stored text gets no line breaks of its
    // own.
    EXPECT_EQ(Bezel().labelToDraw(), message);
}

TEST_F(STOverlayTest, APictureAndATextReplaceEachOther)
{
    controller->beginOverlayWithLabel(QStringLiteral("Saved"), QString(), 0);
    controller->beginOverlayWithImage(Picture(64, 48), 0);
    // Starting a picture must clear the old text, and starting a text must clear the old picture,
    // or the bezel would be sized for one and still hold the other.
    EXPECT_TRUE(Bezel().labelToDraw().isEmpty());
    EXPECT_EQ(Bezel().size(), QSize(94, 68));
    controller->beginOverlayWithLabel(QStringLiteral("Found"), QString(), 0);
    EXPECT_TRUE(Bezel().image().isNull());
    EXPECT_EQ(Bezel().labelToDraw(), QStringLiteral("Found"));
    // With both texts empty the call leaves the message as it was, so it cannot be used to clear
    // the bezel; endOverlayOverView does that.
    controller->beginOverlayWithLabel(QString(), QString(), 0);
    EXPECT_EQ(Bezel().labelToDraw(), QStringLiteral("Found")) << "no text keeps the message";
}

TEST_F(STOverlayTest, FadesOutAfterItsTime)
{
    controller->beginOverlayWithLabel(QStringLiteral("Saved"), QString(), 0);
    EXPECT_EQ(controller->timer().interval(), 3000) << "0 s lasts the default 3 s";
    // Durations are given in seconds and the timer runs in milliseconds, so 1.5 becomes 1500.
    controller->beginOverlayWithLabel(QStringLiteral("Saved"), QString(), 1.5);
    EXPECT_EQ(controller->timer().interval(), 1500);

    // A message of 50 ms keeps the test short. It is fully opaque as soon as the call returns, and
    // the wait then covers those 50 ms plus three fade lengths, leaving room for a slow machine.
    controller->beginOverlayWithLabel(QStringLiteral("Saved"), QString(), 0.05);
    EXPECT_EQ(controller->overlayWindow()->alphaValue(), 1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->overlayWindow()->alphaValue() == 0.0; },
                                50 + STOverlayController::kFadeMillis * 3));
    // The last fade left the alpha at 0, so a new message has to set it back to 1 itself, without
    // fading in.
    controller->beginOverlayWithLabel(QStringLiteral("Again"), QString(), 0);
    EXPECT_EQ(controller->overlayWindow()->alphaValue(), 1.0) << "shown at once again";
}

// Ended early, the message fades at once; ending it again, or once it has gone, never
// shows it again.
TEST_F(STOverlayTest, EndedEarlyItFadesAtOnceAndStaysGone)
{
    controller->beginOverlayWithLabel(QStringLiteral("Relationship"), QString(), 0);
    STOverlayController::endOverlayOverView(&view);
    // The 3 s timer must be stopped as well; left running, it would fire later on a message that
    // has already been ended.
    EXPECT_FALSE(controller->timer().isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->overlayWindow()->alphaValue() == 0.0; },
                                STOverlayController::kFadeMillis * 3));
    STOverlayController::endOverlayOverView(&view);
    EXPECT_EQ(controller->overlayWindow()->alphaValue(), 0.0);

    // Looks for a child controller instead of calling forView, which would create the very overlay
    // that should not be there.
    PressedView quiet;
    STOverlayController::endOverlayOverView(&quiet);
    EXPECT_EQ(quiet.findChild<STOverlayController*>(), nullptr) << "a view without messages gets no overlay";
}

TEST_F(STOverlayTest, CoversTheViewAndLetsClicksThrough)
{
    controller->beginOverlayWithLabel(QStringLiteral("Saved"), QString(), 0);
    const QSize bezel = Bezel().size();
    // Only the view is resized and nothing is called on the controller, so the overlay has to
    // follow the view by itself. The bezel keeps its size and moves to the new centre.
    view.resize(600, 500);
    EXPECT_EQ(controller->overlayWindow()->geometry(), QRect(0, 0, 600, 500));
    EXPECT_EQ(Bezel().size(), bezel);
    EXPECT_TRUE(Centred());

    // The click goes to the native window, so Qt picks the widget under the pointer as it does for
    // a user. Sent straight to the view, it would arrive even if the overlay blocked it. The
    // overlay starts at 0,0, so the bezel's coordinates also hold for the view.
    QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, Bezel().geometry().center());
    EXPECT_EQ(view.presses, 1);
}

TEST(STOverlayWindowMessages, TheMapWindowsMessagesShowOverItsSheetView)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    RVFrameController* window = document->frameController();
    window->showOSDMessage(QStringLiteral("Saved"), QStringLiteral("All done"), 0);
    // forView makes a controller when a view has none, so a non-null result proves little. The
    // label checked below is what shows that the window's message reached this view.
    STOverlayController* overlay = STOverlayController::forView(window->activeSheetView());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->overlayWindow()->overlayView()->labelToDraw(), QStringLiteral("Saved\nAll done"));
    EXPECT_TRUE(overlay->timer().isActive());
}

}  // namespace
