// The text part of a real map window's property panel over the engine double: the
// character format read at each refresh, the choices written into it and applied whole,
// the underline and stroke colours as receivers of the shared colour panel, the font
// panel aimed at the part, and letting the panel go when the part leaves the stack.
#include "frame/properties/topic/RVTopicStyleTextProperty.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMenu>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVTextColorWell.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/window/RVFontPanel.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/frame/support/TopicStyleWindowTest.h"

namespace {

using Kind = RecordingPortal::Kind;

// Held in 64 bits, the code stays a positive 0x80004005; a read that succeeds returns 0 instead.
constexpr int64_t kRefused = 0x80004005;

// The items of the selection's character format, as the engine double answers them.
struct Format {
    // When false the double refuses the read and leaves the caller's set as it was, which is how a
    // test gets a part without a format.
    bool present = true;
    // An empty optional leaves the item out of the set, which differs from a stored 0. Heights are
    // hundredths of a point, so 1250 stands for 12.5 points.
    std::optional<int32_t> height;
    std::optional<int32_t> bold;
    std::optional<int32_t> italic;
    // Only the pointer is kept, also in the copy that Answer stores, so the text must outlive the
    // test's reads; string literals do.
    const wchar_t* face = L"DejaVu Sans";
};

// Each test scripts what the double answers, drives the part or a shared panel, then looks at the
// sets that were applied. The format and the edit mode are read through callbacks, so a new answer
// reaches the part only at its next updateUI().
class TextSectionTest : public TopicStyleWindowTest {
protected:
    void SetUp() override
    {
        // The base must run first, as the topic and portal used below come from it.
        TopicStyleWindowTest::SetUp();
        section = qobject_cast<RVTopicStyleTextProperty*>(topic->topicStyleText());
        ASSERT_NE(section, nullptr);
        panel = RVColorPanel::loadCustomizedColorPanel();
        // Every test starts with something to edit and a plain 12.5 point format, so it overrides
        // only what it varies.
        AnswerEditMode(1);
        Answer(Format{true, 1250, 0, 0});
    }
    void TearDown() override
    {
        // The colour and font panels are shared objects that outlive a test, so they are put away
        // before the next one.
        panel->hide();
        if (RVFontPanel* fonts = RVFontPanel::sharedFontPanel())
            fonts->hide();
    }

    void AnswerEditMode(uint32_t edit)
    {
        // The value is captured by copy because the callback runs long after this call has
        // returned. Setting it again replaces the earlier answer, which is how a test switches to
        // nothing selected halfway through.
        portal->filling = [edit](uint64_t id, uint64_t, void* record) {
            if (id == PLVFAST_MODES)
                *static_cast<PLVMODES*>(record) = PLVMODES{edit, 0};
        };
    }
    void Answer(const Format& format)
    {
        // The format is copied into the callback, so callers may pass a temporary.
        portal->initializing = [format](uint64_t axonID, CKwzParameterSet& out) -> int64_t {
            if (axonID != RVCharFormat::kAxon || !format.present)
                return kRefused;
            // A fresh set replaces whatever the caller handed in, so no item of an earlier read
            // survives in it.
            out = KwzCreateParameterSet(0);
            out.SetString(RVCharFormat::kFontName, format.face);
            // Only items with a value are written, the height as a 32-bit number and the two flags
            // as 8-bit ones.
            for (const auto& [item, value] :
                 {std::pair{RVCharFormat::kHeight, format.height}, std::pair{RVCharFormat::kBold, format.bold},
                  std::pair{RVCharFormat::kItalic, format.italic}})
                if (value)
                    out.SetInt(item, item == RVCharFormat::kHeight ? KWZ_PARAM_INT32 : KWZ_PARAM_UINT8, *value);
            return 0;
        };
    }
    // The sets applied with the character-shape command since the last look; any other
    // apply fails the test.
    std::vector<CKwzParameterSet> Applied()
    {
        std::vector<CKwzParameterSet> sets;
        const std::vector<RecordingPortal::Call> calls = portal->CallsOf(Kind::ParamApply);
        // The n-th recorded apply belongs to the n-th stored set. That pairing holds only as long
        // as both lists are emptied together, as is done below.
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].id, RVCharFormat::kAxon);
            if (calls[i].id == RVCharFormat::kAxon)
                sets.push_back(portal->appliedSets[i]);
        }
        // This forgets calls of every kind, not just applies, so a test that also counts commands
        // must look at those first.
        portal->calls.clear();
        portal->appliedSets.clear();
        return sets;
    }
    // The tag is used as the position in the menu, which holds because the items carry the tags 0
    // to 3 in order. The menu must have an item at that position.
    static void Choose(QToolButton* button, int tag) { button->menu()->actions().at(tag)->trigger(); }
    static RVColor Solid(Qt::GlobalColor color) { return RVColor(QColor(color), RVColor::kSolid); }

    RVTopicStyleTextProperty* section = nullptr;
    RVColorPanel* panel = nullptr;
};

TEST_F(TextSectionTest, TheFormatIsReadIntoSizeAndStyleMask)
{
    struct Case {
        const char* name;
        Format format;
        int64_t size;
        int64_t mask;
    };
    // The size is the height divided by 100 with the rest dropped, so 1999 gives 19 and not 20.
    // The mask adds 1 for bold and 2 for italic, so both give 3. A refused read falls back to size
    // 17, while a set that merely lacks the height gives 0.
    const Case cases[] = {
        {"a height of 1250 shows 12", {true, 1250, 0, 0}, 12, 0},
        {"no set shows 17", {false, 1250, 0, 0}, 17, 0},
        {"no height item reads 0", {true, std::nullopt, 1, std::nullopt}, 0, 1},
        {"italic alone", {true, 900, 0, 1}, 9, 2},
        {"bold and italic", {true, 1999, 1, 1}, 19, 3},
    };
    for (const Case& c : cases) {
        Answer(c.format);
        section->updateUI();
        EXPECT_EQ(section->fontSize(), c.size) << c.name;
        EXPECT_EQ(section->fontStyleMask(), c.mask) << c.name;
        EXPECT_EQ(section->charSet().IsEmpty(), !c.format.present) << c.name;
    }
    // The last case is still in force here, so the font is the bold italic one. QFontInfo reports
    // the font really matched, so the family must be installed where the test runs.
    const QFontInfo member(section->getCurrentFont());
    EXPECT_EQ(member.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(member.bold() && member.italic()) << "a bold italic member of the family";
    EXPECT_TRUE(Applied().empty()) << "reading applies nothing";
}

TEST_F(TextSectionTest, UnderlineAndStrokeChoicesWriteTheirShapeAndApplyTheWholeSet)
{
    struct Case {
        const char* name;
        bool underline;
        int tag;
        uint32_t value;
    };
    // The menus have four items, so tag 5 lies beyond them and must be written as 0, like no line
    // at all.
    const Case cases[] = {
        {"underline 2", true, 2, 2}, {"underline 0", true, 0, 0},       {"underline 5 is none", true, 5, 0},
        {"stroke 1", false, 1, 1},   {"stroke 5 is none", false, 5, 0},
    };
    // The choices are written into the set read here; without this refresh there would be nothing
    // to apply.
    section->updateUI();
    for (const Case& c : cases) {
        const uint32_t item = c.underline ? RVCharFormat::kUnderline : RVCharFormat::kStroke;
        QToolButton* button = c.underline ? section->textUnderlinePopUpButton() : section->textStrokePopUpButton();
        // A tag with a menu item goes through the menu as a click would; tag 5 has none and is
        // handed straight to the slot.
        if (c.tag < button->menu()->actions().size())
            Choose(button, c.tag);
        else if (c.underline)
            section->underlineChanged(c.tag);
        else
            section->strokeChanged(c.tag);
        const std::vector<CKwzParameterSet> sets = Applied();
        ASSERT_EQ(sets.size(), 1u) << c.name;
        EXPECT_EQ(sets[0].GetUInt(item), c.value) << c.name;
        // No case touches the height, so finding 1250 shows that the items not chosen travel
        // along.
        EXPECT_EQ(sets[0].GetInt(RVCharFormat::kHeight), 1250) << c.name << ": the whole set is sent";
    }
    // Filling the controls can fire the same slots as a person's choice, and the flag keeps such
    // echoes from being applied.
    section->setIsUpdating(true);
    section->underlineChanged(1);
    EXPECT_TRUE(Applied().empty()) << "nothing is sent while the part fills its controls";
    section->setIsUpdating(false);

    Answer(Format{false, 1250, 0, 0});
    section->updateUI();
    section->strokeChanged(1);
    EXPECT_TRUE(Applied().empty()) << "without a format there is nothing to send";
}

TEST_F(TextSectionTest, TheUnderlineColourIsAReceiverTurnedOnAndOffByItsTag)
{
    section->updateUI();
    Choose(section->textUnderlinePopUpButton(), RVTopicStyleTextProperty::kColorTag);
    EXPECT_TRUE(section->isActive());
    EXPECT_TRUE(Applied().empty()) << "turning on applies nothing";
    panel->setRvcolor(Solid(Qt::darkRed));
    std::vector<CKwzParameterSet> sets = Applied();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].GetUInt64(RVCharFormat::kUnderlineColor), Solid(Qt::darkRed).rawcolor());
    EXPECT_EQ(section->underlineColor(), Solid(Qt::darkRed));

    // Choosing the same item a second time turns the receiver off, so the blue pick below must
    // reach nothing.
    Choose(section->textUnderlinePopUpButton(), RVTopicStyleTextProperty::kColorTag);
    EXPECT_FALSE(section->isActive());
    panel->setRvcolor(Solid(Qt::blue));
    EXPECT_TRUE(Applied().empty());

    section->activate();
    // Drops whatever was recorded so far, so that the check at the end sees only the green pick.
    Applied();
    AnswerEditMode(0);
    panel->setRvcolor(Solid(Qt::green));
    EXPECT_FALSE(section->isActive()) << "a colour with nothing selected turns the receiver off";
    EXPECT_TRUE(Applied().empty());
}

// Each colour of the part turned on by its control once applied its current colour as if
// picked: opening the colour window recoloured a selection of two colours alike.
TEST_F(TextSectionTest, TurningAColourOnAppliesNothingUntilAPick)
{
    struct Case {
        const char* name;
        // Run later from the loop, once the part has been refreshed.
        std::function<void()> turnOn;
        uint32_t item;
        QColor picked;
    };
    const Case cases[] = {
        {"text", [this] { section->textColorButton()->click(); }, RVCharFormat::kTextColor, QColor(0x2E, 0x8B, 0x57)},
        {"underline", [this] { Choose(section->textUnderlinePopUpButton(), RVTopicStyleTextProperty::kColorTag); },
         RVCharFormat::kUnderlineColor, QColor(0x46, 0x82, 0xB4)},
        {"stroke", [this] { Choose(section->textStrokePopUpButton(), RVTopicStyleTextProperty::kColorTag); },
         RVCharFormat::kStrokeColor, QColor(0x8B, 0x45, 0x13)},
    };
    section->updateUI();
    // The receivers are not turned off between cases. Each one takes over from the one before, and
    // the single set expected per pick shows that the earlier receiver no longer answers.
    for (const Case& c : cases) {
        Applied();
        c.turnOn();
        EXPECT_TRUE(panel->isVisible()) << c.name;
        EXPECT_TRUE(Applied().empty()) << c.name << ": turning on applies nothing";
        {
            // The panel shows another colour first, whatever it showed before.
            const QSignalBlocker quiet(panel->chooser());
            // The dialog signals only a change of colour, so a pick equal to the colour already
            // shown would go unnoticed. Starting from white makes each pick a change, and the
            // blocker keeps white itself from counting as one. The scope ends before the pick so
            // that signals flow again.
            panel->chooser()->setCurrentColor(Qt::white);
        }
        panel->chooser()->setCurrentColor(c.picked);
        const std::vector<CKwzParameterSet> sets = Applied();
        ASSERT_EQ(sets.size(), 1u) << c.name << ": a pick applies";
        EXPECT_EQ(sets[0].GetUInt64(c.item), RVColor::rawColorFromColor(c.picked)) << c.name;
    }
}

// The stroke colour once took every later pick of the panel, also after another control
// or the window had taken it, and the window recoloured the selection with the same pick.
TEST_F(TextSectionTest, TheStrokeColourTakesPicksOnlyWhileItIsTheWindowsReceiver)
{
    section->updateUI();
    Choose(section->textStrokePopUpButton(), RVTopicStyleTextProperty::kColorTag);
    ASSERT_TRUE(section->isStrokeColorActive());
    EXPECT_EQ(frame->colorWells().activeColorWellCount(), 1u) << "registered with its window";
    Applied();
    panel->chooser()->setCurrentColor(QColor(Qt::darkMagenta));
    std::vector<CKwzParameterSet> sets = Applied();
    ASSERT_EQ(sets.size(), 1u) << "one pick changes the stroke colour and nothing else";
    EXPECT_EQ(sets[0].GetUInt64(RVCharFormat::kStrokeColor), RVColor::rawColorFromColor(QColor(Qt::darkMagenta)));

    Choose(section->textUnderlinePopUpButton(), RVTopicStyleTextProperty::kColorTag);
    EXPECT_FALSE(section->isStrokeColorActive()) << "another receiver takes over";
    Applied();
    panel->chooser()->setCurrentColor(QColor(Qt::darkYellow));
    // The underline receiver may apply this pick to its own colour, so sets are allowed here; none
    // may carry it as the stroke colour.
    for (const CKwzParameterSet& set : Applied())
        EXPECT_NE(set.GetUInt64(RVCharFormat::kStrokeColor), RVColor::rawColorFromColor(QColor(Qt::darkYellow)));

    // Lets go of the underline receiver first, so the stroke colour is turned on from a state with
    // no receiver in the part.
    section->deactivate();
    section->strokeChanged(RVTopicStyleTextProperty::kColorTag);
    panel->close();
    EXPECT_FALSE(section->isStrokeColorActive()) << "closing the panel lets it go";

    section->strokeChanged(RVTopicStyleTextProperty::kColorTag);
    Applied();
    AnswerEditMode(0);
    panel->chooser()->setCurrentColor(QColor(Qt::cyan));
    EXPECT_FALSE(section->isStrokeColorActive()) << "a pick with nothing selected lets it go";
    EXPECT_TRUE(Applied().empty());
}

TEST_F(TextSectionTest, LeavingTheStackLetsThePanelGo)
{
    // Qt sends a hide event only to a widget that was shown, so without this the hide() below
    // would not be noticed.
    section->show();
    section->updateUI();
    section->textColorButton()->activate();
    ASSERT_TRUE(section->textColorButton()->isActive());
    // The text colour takes no opacity, so the shared dialog's option is off while this well is
    // active and must come back for the other receivers.
    EXPECT_FALSE(panel->chooser()->testOption(QColorDialog::ShowAlphaChannel));
    section->hide();
    EXPECT_FALSE(section->textColorButton()->isActive());
    EXPECT_TRUE(panel->chooser()->testOption(QColorDialog::ShowAlphaChannel)) << "opacity is offered again";

    // The same departure is tried with the stroke colour, which is tracked apart from the text
    // colour's well.
    section->show();
    section->strokeChanged(RVTopicStyleTextProperty::kColorTag);
    section->hide();
    EXPECT_FALSE(section->isStrokeColorActive());
}

TEST_F(TextSectionTest, TheFontPanelAimedAtThePartWritesTheFontIntoTheFormat)
{
    // Starts bold and italic, so that a font picked later without bold has to write a 0 over the
    // 1.
    Answer(Format{true, 1200, 1, 1});
    section->updateUI();
    section->openFontPanel();
    RVFontPanel* fonts = RVFontPanel::sharedFontPanel();
    ASSERT_NE(fonts, nullptr);
    EXPECT_TRUE(fonts->isTarget(section));
    EXPECT_EQ(QFontInfo(fonts->chooser()->currentFont()).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(Applied().empty()) << "showing the current font sends nothing";
    // isVisibleTo() asks whether the box would show along with the panel, so the answer does not
    // depend on the panel being on screen.
    for (QCheckBox* effect : fonts->findChildren<QCheckBox*>())
        EXPECT_FALSE(effect->isVisibleTo(fonts)) << "no text effects in the font panel";

    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setPointSize(23);
    chosen.setItalic(true);
    fonts->chooser()->setCurrentFont(chosen);
    // The panel delivers a choice only after the chooser is done with it, so the event queue has
    // to run before the set can be seen.
    QCoreApplication::processEvents();
    const std::vector<CKwzParameterSet> sets = Applied();
    ASSERT_EQ(sets.size(), 1u);
    const CKwzParameterSet& set = sets[0];
    // The 23 points are stored as hundredths, 23 * 100 = 2300.
    EXPECT_EQ(set.GetInt(RVCharFormat::kHeight), 2300);
    EXPECT_EQ(QString::fromWCharArray(set.GetString(RVCharFormat::kFontName)), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QString::fromWCharArray(set.GetString(RVCharFormat::kFontFaceName)), QStringLiteral("Liberation Serif"));
    // Each name is written together with its own flag item, checked here as 1.
    EXPECT_EQ(set.GetUInt(RVCharFormat::kFontNameSet), 1u);
    EXPECT_EQ(set.GetUInt(RVCharFormat::kFontFaceNameSet), 1u);
    EXPECT_EQ(set.GetUInt(RVCharFormat::kItalic), 1u);
    EXPECT_EQ(set.GetUInt(RVCharFormat::kBold), 0u);

    // A new height of 800 and another family are answered, so the 8 points expected below can come
    // only from this refresh.
    Answer(Format{true, 800, 0, 0, L"Liberation Sans"});
    section->updateUI();
    EXPECT_EQ(fonts->chooser()->currentFont().pointSize(), 8) << "the panel follows the selection while aimed here";
    RVFontPanel::orderFrontFontPanel();
    EXPECT_FALSE(fonts->isTarget(section)) << "the format menu aims the panel at the window again";
}

TEST_F(TextSectionTest, ThePopUpsAndSegmentsShowTheirPictures)
{
    for (QToolButton* button : {section->textUnderlinePopUpButton(), section->textStrokePopUpButton()}) {
        EXPECT_FALSE(button->icon().isNull());
        const QList<QAction*> items = button->menu()->actions();
        // Stops here on a wrong count. Choose() relies on this order, since it takes the item at a
        // position for the item with that tag.
        ASSERT_EQ(items.size(), 4);
        for (int tag = 0; tag < items.size(); ++tag)
            EXPECT_EQ(items[tag]->data().toInt(), tag);
    }
    ASSERT_EQ(section->paraAlignButton()->buttons().size(), 4);
    for (QAbstractButton* segment : section->paraAlignButton()->buttons())
        EXPECT_FALSE(segment->icon().isNull());
}

TEST_F(TextSectionTest, ResetSendsItsCommandUnlessUpdating)
{
    section->setIsUpdating(true);
    section->resetTextStyle();
    EXPECT_TRUE(portal->CallsOf(Kind::Command).empty());
    section->setIsUpdating(false);
    section->resetTextStyle();
    // CallsOf() does not clear the record. The earlier check found it empty, so the one command
    // seen here comes from the second reset.
    const std::vector<RecordingPortal::Call> commands = portal->CallsOf(Kind::Command);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, static_cast<uint64_t>(RVTopicStyleTextProperty::kResetTextStyleAxon));
}

}  // namespace
