// Bold, italic, underline and strikethrough, paragraph alignment, paragraph numbering and
// the reset to the topic master's text formats, through the engine's handlers.
#include <gtest/gtest.h>

#include <vector>

#include "commands/core/PlvAxonRun.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "engine/text/para/IKwzParaShape.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// The title's first paragraph, which is enough for the format checks below because their titles
// have a single paragraph. The downcast is unchecked and relies on title paragraphs being CPlvPara
// objects.
CPlvPara* FirstPara(const CPlvNeuron* topic)
{
    return static_cast<CPlvPara*>(topic->_GetMainTextList()->_GetHeadPara());
}

// Tests the character at one cell of the first paragraph. A missing shape counts as not bold.
bool IsBold(const CPlvNeuron* topic, uint32_t cell)
{
    const CPlvCharShape* shape = FirstPara(topic)->_GetCharShape(cell);
    return shape != nullptr && shape->_GetBold() != 0;
}

// Returns the kind of underline, with 0 both for no underline and for a missing shape.
uint32_t Underline(const CPlvNeuron* topic, uint32_t cell)
{
    const CPlvCharShape* shape = FirstPara(topic)->_GetCharShape(cell);
    return shape != nullptr ? shape->_GetUnderlineShape() : 0;
}

// The paragraph alignment of the title's paragraph at the index.
uint32_t Alignment(const CPlvNeuron* topic, int index)
{
    // Steps along the paragraph links without testing for the end, so the index must name an
    // existing paragraph.
    CKwzPara* para = topic->_GetMainTextList()->_GetHeadPara();
    for (int i = 0; i < index; ++i)
        para = para->_GetNext();
    const IKwzParaShape* shape = para->_GetParaShape();
    // 99 lies outside the alignments 0 to 3 that the tests expect, so a missing shape cannot pass
    // for one of them.
    return shape != nullptr ? shape->_GetAlignType() : 99;
}

// Applies the character or paragraph property to the title's text selection, unrecorded.
bool ApplyChar(CommandWorld& world, uint32_t item, uint32_t value)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    set.SetUInt(item, KWZ_PARAM_UINT8, value);
    // The handler works on the marker's present selection, so the caller has to place the caret in
    // the topic first.
    return world.Unrecorded([&] { return world.marker->_GetCharShapeHandler()->_SetProperties(set.GetInterface()); });
}

// Cells 0 and 7 stand for the two halves of the title: the b of "bold" and the a of "plain". The
// first run makes both bold and the second makes both plain.
TEST(TextFormats, BoldGoesOnForAPartlyBoldSelectionAndOffWhenAllIsBold)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    world.SetTitle(a, L"bold plain");
    ASSERT_TRUE(world.Bold(a, 0, 4));
    const PlvSavedForm before = world.Saved();
    // Selecting the topic, with no text picked out, makes the command cover the whole title.
    world.Caret(a);
    ASSERT_EQ(world.Run(PLVAXON_CHAR_BOLD), 1);
    EXPECT_TRUE(IsBold(a, 0));
    EXPECT_TRUE(IsBold(a, 7));
    // The count is 1 after the first command, so neither setting the title nor the bold of the
    // arrangement counted as a step.
    EXPECT_EQ(world.UndoCount(), 1);
    ASSERT_EQ(world.Run(PLVAXON_CHAR_BOLD), 1);
    EXPECT_FALSE(IsBold(a, 0));
    EXPECT_FALSE(IsBold(a, 7));
    // Two undos for two commands, back to the title that was bold in part.
    ASSERT_TRUE(world.UndoOne());
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

// The toggle runs from 2 to 0 to 1. The earlier kind is not remembered: switching on again gives
// kind 1 and not 2.
TEST(TextFormats, UnderlineOfAnyKindGoesOffAndNoneBecomesKindOne)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    world.SetTitle(a, L"under");
    world.Caret(a);
    ASSERT_TRUE(ApplyChar(world, PLV_CSP_UNDERLINE, 2));
    ASSERT_EQ(Underline(a, 1), 2u);
    ASSERT_EQ(world.Run(PLVAXON_CHAR_UNDERLINE), 1);
    EXPECT_EQ(Underline(a, 1), 0u);
    ASSERT_EQ(world.Run(PLVAXON_CHAR_UNDERLINE), 1);
    EXPECT_EQ(Underline(a, 1), 1u);
}

TEST(TextFormats, AlignmentIsWrittenToEveryParagraphAndAnAlignmentAlreadySetRecordsNothing)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    // The bar separates paragraphs, so this title has two.
    world.SetTitle(a, L"one|two");
    // Mixed: the caret's paragraph (the first) centred, the other right.
    world.Caret(a);
    // The topic as a whole is selected, so both paragraphs become right-aligned. Entering the
    // title afterwards narrows the next command to the paragraph with the caret.
    ASSERT_EQ(world.Run(PLVAXON_ALIGNMENT_ALIGN_TEXT_RIGHT), 1);
    world.EnterTitle(a);
    ASSERT_TRUE(PlvAxonExecuteWithSet(PLVAXON_ALIGNMENT_ALIGN_TEXT_CENTER, world.marker, nullptr));
    // The values read back are 0 for justified, 1 for left, 2 for right and 3 for centred. The
    // mixed state is 3 and 2, so the left alignment that follows has to change both paragraphs.
    ASSERT_EQ(Alignment(a, 0), 3u);
    ASSERT_EQ(Alignment(a, 1), 2u);
    world.Caret(a);
    ASSERT_EQ(world.Run(PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT), 1);
    EXPECT_EQ(Alignment(a, 0), 1u);
    EXPECT_EQ(Alignment(a, 1), 1u);
    const int32_t steps = world.UndoCount();
    // Both paragraphs are already at 1. The run still reports 1, but no undo step may be added.
    ASSERT_EQ(world.Run(PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT), 1);
    EXPECT_EQ(world.UndoCount(), steps) << "nothing to change";
    ASSERT_EQ(world.Run(PLVAXON_ALIGNMENT_ALIGN_TEXT_JUSTIFY), 1);
    EXPECT_EQ(Alignment(a, 1), 0u);
}

// Numbered paragraphs take their numbers in reading order: those of an object's caption
// where the object stands in the title, before the title's paragraphs after it.
TEST(TextFormats, NumberedParagraphsOfACaptionCountWhereTheObjectStands)
{
    CommandWorld world(L"Central");
    CPlvNeuron* central = world.Central();
    world.SetTitle(central, L"P1|P2|P3");
    // The object stands in the first title paragraph, so its two caption paragraphs are read after
    // P1 and before P2.
    CPlvCtrl* object = world.AddInlineObject(central, 1, L"C1|C2");
    ASSERT_NE(object, nullptr);
    CPlvNumberingShape numbering;
    numbering._Init(0);
    numbering._SetStartNumber(1);
    // The table hands out an id for the new numbering, and a negative one means failure. The
    // reference is given back with _Dec at the end of the test.
    const int32_t numberingID = GetPlvNumberingShapeTbl()->_New(numbering);
    ASSERT_GE(numberingID, 0);
    CPlvList* caption = object->_GetSubList(PLVSO_SUBLIST_CAPTION);
    ASSERT_NE(caption, nullptr);
    CKwzPara* title = central->_GetMainTextList()->_GetHeadPara();
    // Lists the paragraphs in the order a reader meets them: P1, C1, C2, P2, P3. The expected
    // number of each is its index here plus one.
    const std::vector<CKwzPara*> reading = {title, caption->_GetHeadPara(), caption->_GetHeadPara()->_GetNext(),
                                            title->_GetNext(), title->_GetNext()->_GetNext()};
    for (CKwzPara* para : reading) {
        CPlvParaShape shape;
        shape._Init(0);
        shape._SetHeadingType(KWZ_HEADING_NUMBERING);
        // One shared numbering id puts title and caption paragraphs into a single count that
        // starts at 1.
        shape._SetNumberingID(static_cast<uint32_t>(numberingID));
        ASSERT_TRUE(static_cast<CPlvPara*>(para)->_SetParaShape(shape));
    }
    CPlvRootNerve* root = world.marker->_GetRootNerve();
    // The shapes were written straight to the paragraphs and not by a command, so the test itself
    // asks for the numbering update. The layout that follows has to run before the numbers are
    // read.
    root->_AddUpdateFlags(PLVNERVE_UPDATE_NUMBERING, 0, root->_GetRootNerveCtx());
    world.LayOut();
    std::vector<uint32_t> numbers;
    for (CKwzPara* para : reading)
        numbers.push_back(static_cast<CPlvPara*>(para)->_GetLevNumber());
    // If the caption were counted after the whole title, P2 and P3 would take 2 and 3 and this
    // list would not match.
    EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    GetPlvNumberingShapeTbl()->_Dec(numberingID);
}

// A format over selected text records the selection with its change: each command is
// one undo step, and undoing it brings the text back as it was.
TEST(TextFormats, AFormatOfSelectedTextIsOneStepThatUndoes)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    world.SelectTitleText(a, 0, 1);
    const uint32_t alignment = Alignment(a, 0);
    // If the title were right-aligned from the start, the command would have nothing to change and
    // the undo check would prove nothing.
    ASSERT_NE(alignment, 2u);
    EXPECT_EQ(world.Run(PLVAXON_ALIGNMENT_ALIGN_TEXT_RIGHT), 1);
    EXPECT_EQ(Alignment(a, 0), 2u);
    // Runs over the same selection without selecting again, so the alignment command must have
    // left the text selected.
    EXPECT_EQ(world.Run(PLVAXON_CHAR_BOLD), 1);
    EXPECT_TRUE(IsBold(a, 0));
    EXPECT_EQ(world.UndoCount(), 2);
    // The steps come off in reverse: bold goes first, and the alignment returns with the second
    // undo.
    ASSERT_TRUE(world.UndoOne());
    EXPECT_FALSE(IsBold(a, 0));
    ASSERT_TRUE(world.UndoOne());
    EXPECT_EQ(Alignment(a, 0), alignment);
}

// Covers the reset for a selection of three topics at three depths and then for a single topic at
// the caret.
TEST(TextFormats, ResetTakesEverySelectedTopicBackToItsMastersFormats)
{
    CommandWorld world(L"Central\n\tA\n\t\tA1\n\tB");
    // B is left out of the selection here and used for the single-topic case below.
    std::vector<CPlvNeuron*> topics{world.Central(), world.Topic(L"A"), world.Topic(L"A1")};
    for (CPlvNeuron* topic : topics)
        ASSERT_TRUE(world.Bold(topic, 0, 1));
    world.Select(topics);
    ASSERT_EQ(world.Run(PLVAXON_TEXT_SHAPE_DEFAULT), 1);
    for (CPlvNeuron* topic : topics)
        EXPECT_FALSE(IsBold(topic, 0)) << CommandWorld::Title(topic);
    EXPECT_EQ(world.range->_GetSelCount(), 3) << "the view's selection stays";
    // Three topics are reset in one undo step, not in one step each.
    EXPECT_EQ(world.UndoCount(), 1);

    world.Caret(world.Topic(L"B"));
    ASSERT_TRUE(world.Bold(world.Topic(L"B"), 0, 1));
    world.Caret(world.Topic(L"B"));
    ASSERT_EQ(world.Run(PLVAXON_TEXT_SHAPE_DEFAULT), 1);
    EXPECT_FALSE(IsBold(world.Topic(L"B"), 0));
}

TEST(TextFormats, TextFormatsAreNotOfferedWithABoundarySelected)
{
    CommandWorld world;
    CPlvSomaComponent* boundary = world.AddBoundary(world.Topic(L"A"));
    ASSERT_NE(boundary, nullptr);
    world.SelectItem(boundary);
    for (uint32_t id : {PLVAXON_CHAR_BOLD, PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT, PLVAXON_TEXT_SHAPE_DEFAULT}) {
        // Asks the manager directly, so both answers can be checked: UpdateState itself returns
        // false and the enable state is 0.
        CKwzAxonState state(AXON_QUERY_ENABLE);
        const tagAxonCtx ctx{id, world.marker};
        EXPECT_FALSE(world.engine->GetAxonManager()->UpdateState(&ctx, &state)) << id;
        EXPECT_EQ(state.GetEnable(), 0) << id;
    }
    EXPECT_EQ(world.Run(PLVAXON_TEXT_SHAPE_DEFAULT), 0) << "no topic text to reset";
}

// The font panel's read follows every selection the engine makes, and a format chosen at
// a bare caret stays with the text it was chosen in: typing into a new topic's title, or
// into the next title in turn, takes that title's own format.
TEST(TextFormats, ThePanelsReadAndTypingFollowTheSelectionAndTheText)
{
    CommandWorld world;
    world.Bold(world.Topic(L"A"), 0, 1);
    // Reads bold from the set that the font panel would receive. A read without the bold item
    // gives -1, the sign of a selection with mixed formats, while 0 and 1 mean that the selection
    // agrees.
    const auto boldRead = [&world]() -> int {
        const CKwzParameterSet read = world.PortalRead(PLVAXON_CHAR_SHAPE_DLG);
        return read.ItemExist(PLV_CSP_BOLD) ? static_cast<int>(read.GetUInt(PLV_CSP_BOLD)) : -1;
    };
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(boldRead(), 1);
    ASSERT_TRUE(world.Send(PLVAXON_SELECT_SIBLING));
    EXPECT_EQ(boldRead(), -1) << "bold and plain titles selected";
    ASSERT_TRUE(world.Send(PLVAXON_MOVE_TOPIC_NEXT));
    EXPECT_EQ(boldRead(), 0) << "B alone";

    // One set with the text x serves for all the typing below.
    CKwzParameterSet typed(KwzCreateParameterSet(PLVSET_SYMBOL), false);
    typed.SetString(0x7001, L"x");
    world.EnterTitle(world.Topic(L"B"));
    // The caret goes to the end, so x is appended and "B" becomes "Bx". That is why cell 1 is the
    // one checked.
    world.range->_MoveTextCaret(0, PLV_TEXTCARET_LIST_END);
    // No text is selected, so the format has nothing to change yet and shows in the next character
    // typed.
    ASSERT_TRUE(world.Send(PLVAXON_CHAR_BOLD)) << "bold at the caret";
    ASSERT_TRUE(world.PortalApply(PLVAXON_INPUT_SYMBOL, typed));
    EXPECT_TRUE(IsBold(world.Topic(L"Bx"), 1));
    ASSERT_TRUE(world.Send(PLVAXON_INSERT_TOPIC)) << "a new topic after B, its title edited";
    ASSERT_TRUE(world.PortalApply(PLVAXON_INPUT_SYMBOL, typed));
    EXPECT_FALSE(IsBold(world.Topic(L"x"), 0)) << "the new title's own format";
    // Here the caret is not moved to the end. The x lands in front, the title becomes "xC" and
    // cell 0 is checked.
    world.EnterTitle(world.Topic(L"C"));
    ASSERT_TRUE(world.PortalApply(PLVAXON_INPUT_SYMBOL, typed));
    EXPECT_FALSE(IsBold(world.Topic(L"xC"), 0)) << "C's own format";
    world.EnterTitle(world.Topic(L"A"));
    ASSERT_TRUE(world.PortalApply(PLVAXON_INPUT_SYMBOL, typed));
    // A was made bold at the start, so its x must be bold. Together with the plain x in C this
    // shows that the format comes from the title and not from a general reset to plain.
    EXPECT_TRUE(IsBold(world.Topic(L"xA"), 0)) << "A's own format";
}

}  // namespace
