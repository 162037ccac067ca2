// The link field on the offscreen platform: what it shows for a text and a width, its
// tooltip, its pointer over and beside the text, and which clicks it reports.

#include "frame/views/RVLinkTextField.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "frame/views/RVLinkText.h"

namespace {

const QString kLongPath =
    QStringLiteral("/home/ada/Projects/Gardens/Planting plans/Spring beds of the north garden.pdf");

// Measures at the field's own point size, so the widths compared below are for the size the field
// draws with.
double Width(const RVLinkTextField& field, const QString& text)
{
    return RVLinkText::width(text, field.pointSize());
}

TEST(RVLinkTextFieldTest, ShowsWhatFitsAndShortensTheRest)
{
    struct Case {
        const char* name;
        QString text;
        int width;
    };
    const Case cases[] = {
        {"fits whole", QStringLiteral("notes.txt"), 400},
        {"long path in a narrow field", kLongPath, 160},
        {"narrower than the dots", kLongPath, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RVLinkTextField field;
        field.resize(c.width, 20);
        field.setFilelink(c.text);
        EXPECT_EQ(field.url(), c.text);
        EXPECT_EQ(field.toolTip(), c.text) << "the whole text as tooltip";
        const QString shown = field.shownText();
        // A text that fits must be shown without dots, and the checks on a shortened text do not
        // apply to it.
        if (Width(field, c.text) <= c.width) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        // Must hold before the last three characters are cut off as the dots, or the beginning
        // compared below would be wrong.
        ASSERT_TRUE(shown.endsWith(QStringLiteral("...")));
        const QString beginning = shown.chopped(3);
        EXPECT_TRUE(c.text.startsWith(beginning));
        // With two or more characters left the result has to fit. With one or none it may be wider
        // than the field, since the shortening stops there even if nothing fits.
        if (beginning.size() > 1) {
            EXPECT_LE(Width(field, shown), c.width);
        }
        if (Width(field, QStringLiteral("...")) > c.width) {
            EXPECT_LE(beginning.size(), 1) << "nothing fits: at most one character and the dots";
        } else {
            // One more character before the dots must overflow the field; otherwise the field gave
            // up text that it had room for.
            EXPECT_GT(Width(field, c.text.left(beginning.size() + 1) + QStringLiteral("...")), c.width)
                << "the longest beginning that fits";
        }
    }
}

TEST(RVLinkTextFieldTest, ShowsAnAddressWithoutItsControlCodesAndKeepsItWhole)
{
    const QString address = QStringLiteral("http://example.org/a\u0001b\u000B");
    RVLinkTextField field;
    field.resize(400, 20);
    field.setHyperlink(address);
    EXPECT_EQ(field.shownText(), QStringLiteral("http://example.org/ab"));
    EXPECT_EQ(field.toolTip(), QStringLiteral("http://example.org/ab"));
    EXPECT_EQ(field.url(), address) << "what a click follows is the address as stored";
}

TEST(RVLinkTextFieldTest, ShortensAgainWhenItsWidthChanges)
{
    RVLinkTextField field;
    field.resize(160, 20);
    field.setHyperlink(kLongPath);
    field.show();
    // Qt holds back the resize event of a hidden widget until it is shown, so the field must be
    // visible for the resizes below to act at once.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    const QString narrow = field.shownText();
    field.resize(2000, 20);
    EXPECT_EQ(field.shownText(), kLongPath);
    field.resize(160, 20);
    // Coming back from the full text to the same result shows that shortening starts from the
    // stored text and not from what was shown before.
    EXPECT_EQ(field.shownText(), narrow);
}

TEST(RVLinkTextFieldTest, OnlyClicksAndPointerOnTheTextCount)
{
    RVLinkTextField field;
    field.resize(400, 24);
    field.setHyperlink(QStringLiteral("notes.txt"));
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    QSignalSpy clicks(&field, &RVLinkTextField::textFieldClicked);
    // The rectangle the text takes up in the field's coordinates; the test picks its points on and
    // beside the text from it.
    const QRectF text = field.attributeStringSize();
    // Guards the choice of x = 350 below: a wider text could reach that point, and the click meant
    // to miss would hit.
    ASSERT_LT(text.width(), 300);
    const QPoint onText = text.center().toPoint();
    const QPoint beside(350, onText.y());

    QTest::mouseMove(&field, onText);
    EXPECT_EQ(field.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&field, beside);
    EXPECT_EQ(field.cursor().shape(), Qt::ArrowCursor);

    QTest::mouseClick(&field, Qt::LeftButton, {}, beside);
    // The signal arrives through the event loop, so pending events must run first; without this a
    // wrongly reported click would go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(&field, Qt::LeftButton, {}, onText);
    EXPECT_EQ(clicks.count(), 0) << "told once the click is over";
    QCoreApplication::processEvents();
    ASSERT_EQ(clicks.count(), 1);
    // The second argument of the signal is the click's position, rounded here to whole pixels to
    // match the point clicked.
    EXPECT_EQ(clicks.front().at(1).toPointF().toPoint(), onText);
}

}  // namespace
