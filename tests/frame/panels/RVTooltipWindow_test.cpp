// The map's tooltip window on the offscreen platform: its delay, its place below the
// pointer, its size around the text, what one object, another object and no object do,
// its hiding when another window becomes active, and the engine's request reaching it.

#include "frame/panels/RVTooltipWindow.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>

#include "frame/panels/RVTooltipField.h"
#include "tests/frame/support/ActivateWindow.h"

namespace {

constexpr int32_t kKind = 0x23736F39;
constexpr int kDelayMillis = 1000;

class RVTooltipWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Windows an earlier test left going move the focus, which hides a tooltip.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(100);
        tooltip->closeTooltip();
        QCursor::setPos(200, 150);
    }
    void TearDown() override { tooltip->closeTooltip(); }

    RVTooltipWindow* tooltip = RVTooltipWindow::sharedTooltipWindow();
};

TEST_F(RVTooltipWindowTest, OpensAfterASecondBelowThePointer)
{
    RVTooltipWindow::showTooltipForObject(QStringLiteral("https://example.org"), kKind, 7);
    EXPECT_FALSE(tooltip->isVisible());
    EXPECT_TRUE(tooltip->isPending());
    QTest::qWait(kDelayMillis / 2);
    EXPECT_FALSE(tooltip->isVisible()) << "not before its time";
    EXPECT_TRUE(QTest::qWaitFor([&] { return tooltip->isVisible(); }, kDelayMillis));
    EXPECT_EQ(tooltip->pos(), QPoint(200, 150 + 16)) << "left at the pointer, under the arrow";
    EXPECT_EQ(tooltip->tooltipString(), QStringLiteral("https://example.org"));
    EXPECT_EQ(tooltip->size(), tooltip->tooltipField()->textSize() + QSize(8, 6));
    EXPECT_EQ(tooltip->tooltipField()->geometry().topLeft(), QPoint(4, 3));
}

TEST_F(RVTooltipWindowTest, ShowsTheLinesOfItsTextWithoutControlCodes)
{
    // A link's tooltip as the engine writes it, its lines ended by CR LF, the address
    // holding a code a foreign file left in it.
    RVTooltipWindow::showTooltipForObject(QStringLiteral("Location: http://example.org/a\u000Bb\u0001\r\nType: Web"),
                                          kKind, 7);
    EXPECT_EQ(tooltip->tooltipString(), QStringLiteral("Location: http://example.org/ab\nType: Web"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tooltip->isVisible(); }, kDelayMillis * 2));
    EXPECT_EQ(tooltip->size(), tooltip->tooltipField()->textSize() + QSize(8, 6));
}

TEST_F(RVTooltipWindowTest, OneObjectChangesNothingAnotherMovesItAtOnce)
{
    RVTooltipWindow::showTooltipForObject(QStringLiteral("first"), kKind, 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tooltip->isVisible(); }, kDelayMillis * 2));
    QCursor::setPos(260, 180);
    RVTooltipWindow::showTooltipForObject(QStringLiteral("first, moved"), kKind, 7);
    EXPECT_EQ(tooltip->pos(), QPoint(200, 166)) << "the same object: not moved";
    EXPECT_EQ(tooltip->tooltipString(), QStringLiteral("first"));

    RVTooltipWindow::showTooltipForObject(QStringLiteral("second"), kKind, 8);
    EXPECT_TRUE(tooltip->isVisible());
    EXPECT_FALSE(tooltip->isPending()) << "no new delay";
    EXPECT_EQ(tooltip->pos(), QPoint(260, 196));
    EXPECT_EQ(tooltip->tooltipString(), QStringLiteral("second"));
}

TEST_F(RVTooltipWindowTest, NoTextKindOrObjectClosesAndForgets)
{
    struct Case {
        const char* name;
        QString text;
        int32_t kind;
        uint64_t objectID;
    };
    const Case cases[] = {
        {"empty text", QString(), kKind, 7},
        {"no kind", QStringLiteral("a"), 0, 7},
        {"no object", QStringLiteral("a"), kKind, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RVTooltipWindow::showTooltipForObject(QStringLiteral("first"), kKind, 7);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tooltip->isVisible(); }, kDelayMillis * 2));
        RVTooltipWindow::showTooltipForObject(c.text, c.kind, c.objectID);
        EXPECT_FALSE(tooltip->isVisible());
        EXPECT_EQ(tooltip->objectID(), 0u);
        // Back on the first object: its tooltip waits its delay again.
        RVTooltipWindow::showTooltipForObject(QStringLiteral("first"), kKind, 7);
        EXPECT_TRUE(tooltip->isPending());
        tooltip->closeTooltip();
    }
}

TEST_F(RVTooltipWindowTest, AnotherWindowBecomingActiveHidesIt)
{
    QWidget first;
    ASSERT_TRUE(ActivateWindow(&first));
    RVTooltipWindow::showTooltipForObject(QStringLiteral("first"), kKind, 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tooltip->isVisible(); }, kDelayMillis * 2));
    QWidget other;
    ASSERT_TRUE(ActivateWindow(&other));
    EXPECT_FALSE(tooltip->isVisible());
    EXPECT_EQ(tooltip->objectID(), 0u);
}

}  // namespace
