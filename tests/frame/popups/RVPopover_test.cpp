// The balloon window on the offscreen platform: where it opens, how it looks, every way
// it closes and what its delegate hears, and the content size notification.

#include "frame/popups/RVPopover.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <functional>
#include <string>

#include "frame/popups/RVPopoverDelegate.h"
#include "frame/popups/RVPopoverSoma.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/frame/support/ActivateWindow.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// Four fade durations, the time limit for a balloon to close or take a new size. QTest::qWaitFor
// returns as soon as its condition holds, so a passing test does not spend it all.
constexpr int kCloseMillis = RVPopover::kFadeMillis * 4;

// Records the delegate calls in order and answers should-close as told.
class RecordingDelegate : public RVPopoverDelegate {
public:
    // The question is logged before the answer is given, so a refused close shows as "should "
    // with no "willClose " after it.
    bool popoverShouldClose(RVPopover*) override
    {
        calls += "should ";
        return mayClose;
    }
    void popoverWillShow(RVPopover*) override { calls += "willShow "; }
    void popoverDidShow(RVPopover*) override { calls += "didShow "; }
    void popoverWillClose(RVPopover*) override { calls += "willClose "; }
    void popoverDidClose(RVPopover*) override { calls += "didClose "; }

    // Each word ends in a blank, so one string comparison covers which calls came, their order and
    // their repeats.
    std::string calls;
    // Read anew at each question, so a test can turn the answer around while the balloon is open.
    bool mayClose = true;
};

class RVPopoverTest : public testing::Test {
protected:
    void SetUp() override
    {
        anchorWindow.resize(400, 300);
        anchorWindow.move(50, 50);
        // The ways of leaving are judged from an active anchor window. A fatal failure in SetUp
        // also keeps the test body from running.
        ASSERT_TRUE(ActivateWindow(&anchorWindow));
    }

    // A balloon of the item pop-ups' look showing a 120 × 80 label at (100, 60) of the
    // anchor window, active.
    RVPopover* Show()
    {
        auto* content = new QWidget;
        content->resize(120, 80);
        soma = new RVPopoverSoma(&anchorWindow);
        // Set before the toggle, otherwise "willShow " could be missed.
        soma->setDelegate(&delegate);
        soma->togglePopoverWithViewController(content, QRectF(100, 60, 0, 0), &anchorWindow);
        EXPECT_EQ(soma->popover(), nullptr) << "shown on a later turn";
        // Opening is put off to a later turn of the event loop, so popover() stays null until the
        // wait lets that turn run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return soma->popover() != nullptr; }));
        RVPopover* popover = soma->popover();
        // The EXPECTs do not leave the helper, so it can return null. The null check guards the
        // wait, and the tests assert on the result before they use it.
        EXPECT_TRUE(popover != nullptr && QTest::qWaitForWindowActive(popover));
        return popover;
    }

    QWidget anchorWindow;
    RecordingDelegate delegate;
    // Turns null by itself when the controller is destroyed, which is how a test sees that it went
    // with the balloon.
    QPointer<RVPopoverSoma> soma;
};

// The balloon lies right of its anchor, so the arrow takes a strip of 10 pixels on the left. Width
// is therefore 10 + 120 + two margins, while the height is 80 + two margins with no share for the
// arrow.
TEST_F(RVPopoverTest, OpensRightOfTheAnchorWithTheArrowAtIt)
{
    RVPopover* popover = Show();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(delegate.calls, "willShow didShow ");
    // The anchor rectangle has no size, so the arrow points at exactly (100, 60), here in screen
    // coordinates.
    EXPECT_EQ(popover->anchorPoint(), anchorWindow.mapToGlobal(QPoint(100, 60)));
    EXPECT_EQ(popover->contentSize(), QSizeF(120, 80));
    const QRect content = popover->contentView()->geometry();
    EXPECT_EQ(content.topLeft(), QPoint(10 + RVPopover::kContentMargin, RVPopover::kContentMargin));
    EXPECT_EQ(popover->size(), QSize(10 + 120 + 2 * RVPopover::kContentMargin, 80 + 2 * RVPopover::kContentMargin));
}

TEST_F(RVPopoverTest, PaintsAPaleBalloonWithAnArrowTowardTheAnchor)
{
    RVPopover* popover = Show();
    ASSERT_NE(popover, nullptr);
    QImage picture(popover->size(), QImage::Format_ARGB32_Premultiplied);
    // Pixels that the balloon does not paint keep alpha 0, which the checks beside the arrow rely
    // on.
    picture.fill(Qt::transparent);
    // With the label hidden and DrawChildren left out of the render flags, the pixel in the middle
    // is the balloon's own fill.
    popover->contentView()->hide();
    popover->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // Red stands for all three channels because the expected colour is a grey. The slack of 3
    // absorbs rounding: red 235 at alpha 230 is held premultiplied as about 212 and scaled back
    // when read.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.alpha() - b.alpha()) <= 3;
    };
    const int middle = popover->height() / 2;
    // White 0.92 at 0.9 inside, premultiplied as the picture holds it.
    const QColor fill = picture.pixelColor(popover->width() / 2, middle);
    EXPECT_TRUE(near(fill, QColor::fromRgbF(0.92F, 0.92F, 0.92F, 0.9F))) << fill.red() << "," << fill.alpha();
    // x = 3 lies inside the 10 pixel arrow strip: the arrow covers it at half height, and nothing
    // does near the top and bottom.
    EXPECT_GT(picture.pixelColor(3, middle).alpha(), 100) << "the arrow reaches toward the anchor";
    EXPECT_EQ(picture.pixelColor(3, 2).alpha(), 0) << "beside the arrow stays clear";
    EXPECT_EQ(picture.pixelColor(3, popover->height() - 3).alpha(), 0);
    // The grey border along the top edge.
    const QColor border = picture.pixelColor(popover->width() / 2, 0);
    EXPECT_LT(border.red(), fill.red());
}

// A window system that does not blend windows shows the clear part of a window as black:
// the balloon's window is shaped to the balloon, so the clear strip beside the arrow is
// no part of it, and the arrow, the border and the content are.
TEST_F(RVPopoverTest, ItsWindowIsShapedToTheBalloon)
{
    RVPopover* popover = Show();
    ASSERT_NE(popover, nullptr);
    // Qt returns an empty mask for a window without one, which means its whole rectangle. Taking
    // the rectangle then makes the points beside the arrow fail for an unshaped window.
    const QRegion shown = popover->mask().isEmpty() ? QRegion(popover->rect()) : popover->mask();
    const int middle = popover->height() / 2;
    for (const QPoint beside : {QPoint(3, 2), QPoint(3, popover->height() - 3), QPoint(0, 0)})
        EXPECT_FALSE(shown.contains(beside)) << "beside the arrow: " << beside.x() << "," << beside.y();
    EXPECT_TRUE(shown.contains(QPoint(2, middle))) << "the arrow's tip";
    EXPECT_TRUE(shown.contains(QPoint(popover->width() / 2, 0))) << "the border";
    EXPECT_TRUE(shown.contains(popover->contentView()->geometry())) << "the content";
}

TEST_F(RVPopoverTest, ClosesOnEveryWayOfLeavingIt)
{
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    // Declared ahead of the table because a lambda in it refers to this window.
    QWidget other;
    const Case cases[] = {
        {"closing notification",
         [] { CNotificationCenter::Default().Post(QStringLiteral("kRVPopoverClosingMenuNotifier")); }},
        {"another window became active", [&] { EXPECT_TRUE(ActivateWindow(&other)); }},
        {"application inactive", [] { Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive); }},
        {"anchor window minimised", [this] { anchorWindow.showMinimized(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the case before left behind: after the second one, for example, the other
        // window is the active one.
        ASSERT_TRUE(ActivateWindow(&anchorWindow));
        anchorWindow.showNormal();
        delegate.calls.clear();
        QPointer<RVPopover> popover = Show();
        ASSERT_NE(popover, nullptr);
        c.leave();
        EXPECT_TRUE(QTest::qWaitFor([&] { return popover == nullptr; }, kCloseMillis)) << "gone once closed";
        // A single "should " means that one way of leaving asks the delegate once, even where it
        // causes several window events.
        EXPECT_EQ(delegate.calls, "willShow didShow should willClose didClose ");
        EXPECT_EQ(soma, nullptr) << "the controller goes with the balloon";
    }
}

TEST_F(RVPopoverTest, ADelegateThatRefusesKeepsItOpen)
{
    QPointer<RVPopover> popover = Show();
    ASSERT_NE(popover, nullptr);
    delegate.mayClose = false;
    CNotificationCenter::Default().Post(QStringLiteral("kRVPopoverClosingMenuNotifier"));
    QWidget other;
    ASSERT_TRUE(ActivateWindow(&other));
    // That nothing closed means something only after the pending calls have run; before that the
    // balloon could not have reacted yet.
    PlvWaitQueuedCalls();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isShown());
    // One question for the notification and one for the other window becoming active, both
    // refused.
    EXPECT_EQ(delegate.calls, "willShow didShow should should ");

    delegate.mayClose = true;
    // The first call starts the close and the balloon lives on until a later turn, so the second
    // call still reaches it and returns false.
    EXPECT_TRUE(popover->performClose());
    EXPECT_FALSE(popover->performClose()) << "closing already";
    EXPECT_TRUE(QTest::qWaitFor([&] { return popover == nullptr; }, kCloseMillis));
}

TEST_F(RVPopoverTest, AWindowItRunsItselfDoesNotCountAsLeaving)
{
    QPointer<RVPopover> popover = Show();
    ASSERT_NE(popover, nullptr);
    // The balloon is the parent, yet Qt::Dialog makes the panel a window of its own, so activation
    // really moves away from the balloon.
    QWidget panel(popover, Qt::Dialog);
    ASSERT_TRUE(ActivateWindow(&panel));
    PlvWaitQueuedCalls();
    EXPECT_NE(popover, nullptr);
    EXPECT_EQ(delegate.calls, "willShow didShow ") << "not even asked";
    // This only starts the close. The panel on the stack is destroyed at the end of the test,
    // before the balloon, and so leaves its parent's list of children in time.
    popover->performClose();
}

TEST_F(RVPopoverTest, TheShownViewSetsItsContentSize)
{
    QPointer<RVPopover> popover = Show();
    ASSERT_NE(popover, nullptr);
    const QPoint anchor = popover->anchorPoint();
    // Another view's request is not this balloon's.
    QWidget stranger;
    // The name of the notification is also the key of the size in its user info. The object posted
    // with it tells which balloon is meant.
    CNotificationCenter::Default().Post(QStringLiteral("kRVPopoverContentResize"), &stranger,
                                        {{QStringLiteral("kRVPopoverContentResize"), QSizeF(50, 50)}});
    CNotificationCenter::Default().Post(QStringLiteral("kRVPopoverContentResize"), popover->contentView(),
                                        {{QStringLiteral("kRVPopoverContentResize"), QSizeF(200, 40)}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return popover->contentSize() == QSizeF(200, 40); }, kCloseMillis));
    EXPECT_EQ(popover->contentView()->size(), QSize(200, 40));
    // As on opening, the height is the content and two margins: the arrow strip adds to the width
    // alone.
    EXPECT_EQ(popover->height(), 40 + 2 * RVPopover::kContentMargin);
    EXPECT_EQ(popover->anchorPoint(), anchor) << "the arrow stays at the item";
    popover->performClose();
}

}  // namespace
