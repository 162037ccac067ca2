// The default motion while no button is down: the cursor it asks for, the focus
// highlight of items under the pointer and the tooltip records it hands the host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/model/soma/CPlvSomaField.h"
#include "engine/model/soma/CPlvSomaHyperlink.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/text/support/ListTextFixture.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"

namespace {

// Hovering is driven by scripted hits: MoveOver sets the hit and then sends a move to the motion,
// and the outcome is read in two places, the requests the host recorded and the focus mark on the
// canvas. AddHyperlink supplies an item that can carry that mark. Requests pile up within a test,
// so an index counts from the test's start or its last clear. Edit mode 1 is set where a highlight
// is expected, 2 for text editing.
class DefaultMotionHoverTest : public DefaultMotionTest {
protected:
    // A hyperlink on the topic with a diagram on the canvas; its description is made of
    // the link and the shown text.
    CPlvSomaHyperlink* AddHyperlink(CPlvNeuron* topic, const std::wstring& link, const std::wstring& text)
    {
        CPlvRootNerve* root = world.Root();
        auto* hyperlink = new CPlvSomaHyperlink;
        // The item is initialised, put under the topic and given its serial before any hit,
        // because hits and tooltip records name a control by its serial.
        EXPECT_TRUE(hyperlink->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, hyperlink);
        PlvValidateCtrlSerial(hyperlink);
        CKwzStringW description;
        EXPECT_TRUE(CPlvFieldParser::_MakeHyperlink(description, 2, 1, link.c_str(), L"", text.c_str()));
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_FIELD), false);
        // The description travels as one string in the set's command item, and SetProperties takes
        // link and text from there.
        CKwzParam value(static_cast<const wchar_t*>(description));
        set.SetItemValue(PLVSOMAFIELD_ITEM_COMMAND, value);
        EXPECT_TRUE(hyperlink->SetProperties(set.GetInterface()));
        // The diagram is a square of 500 units that starts at the topic's own offset on the map.
        const CKwzPoint at = topic->_GetMappingOffset(0);
        IPresentObject* diagram = NewDiagram(hyperlink, -1, CKwzRect(at.x, at.y, at.x + 500, at.y + 500));
        hyperlink->_GetDiagrams()->_SetDiagram(diagram, 0);
        // The canvas tells the focus mark only of selected diagrams.
        Canvas()->SetSelected(diagram, true);
        return hyperlink;
    }
    // A null control, or one that is not a soma component, makes the cast give null and counts as
    // not focused.
    bool Focused(CPlvCtrl* ctrl)
    {
        auto* item = dynamic_cast<CPlvSomaComponent*>(ctrl);
        return item != nullptr && item->_GetDiagrams()->_IsFocused(Canvas(), 0);
    }
    std::vector<RecordingViewHost::Request> ToolTips() { return world.host.Of(PLV_FRAMEAPI_TOOLTIP); }
    // The move is always sent at b's centre, whatever the control: the target comes from the
    // scripted hit, not from the point. Items are hit with part -1, the default, while topics pass
    // part 0.
    void MoveOver(CPlvCtrl* ctrl, int32_t part = -1, uint8_t kind = 6)
    {
        Hit(ctrl, part, kind, 1);
        motion.OnAfterMouseMove(Centre(b));
    }
};

TEST_F(DefaultMotionHoverTest, CursorFollowsWhereOnATopicThePointerRests)
{
    Range()._SetEditMode(1);
    // The resizer accepts nothing here, so the cursors counted below are the default motion's own.
    resizer.accepts = false;
    struct Case {
        uint8_t kind;
        int32_t cursor;
    };
    // Kind 6 is the inside of the topic, 9 its move handle and 8 its collapse button. The button
    // asks for cursor 0, the same as empty map.
    for (const Case test : {Case{6, PLVCURSOR_POINTING_HAND}, Case{9, PLVCURSOR_CLOSED_HAND}, Case{8, 0}}) {
        world.host.requests.clear();
        MoveOver(b, 0, test.kind);
        const auto cursors = world.host.Of(PLV_FRAMEAPI_CURSOR);
        // The assert stops the test before cursors[0] could be read from an empty list. The kind
        // is widened to int because a uint8_t would print as a character.
        ASSERT_EQ(cursors.size(), 1u) << int{test.kind};
        EXPECT_EQ(cursors[0].value, static_cast<uint32_t>(test.cursor)) << int{test.kind};
        EXPECT_EQ(cursors[0].window, 1);
    }
    world.host.requests.clear();
    // Empty map still sends one request, with value 0, so a hand cursor does not stay behind.
    MoveOver(nullptr);
    ASSERT_EQ(world.host.Of(PLV_FRAMEAPI_CURSOR).size(), 1u);
    EXPECT_EQ(world.host.Of(PLV_FRAMEAPI_CURSOR)[0].value, 0u);
}

TEST_F(DefaultMotionHoverTest, TopicsGetAnEmptyToolTipAndLoseAClickHighlight)
{
    Range()._SetEditMode(1);
    // Both diagrams are selected first because the focus mark shows only on selected ones. Without
    // this, the check that b is not highlighted would pass whatever the motion did.
    Canvas()->SetSelected(a->_GetDiagrams()->_GetDiagram(0), true);
    Canvas()->SetSelected(b->_GetDiagrams()->_GetDiagram(0), true);
    motion._SetFocusedNeuron(a, false, true);
    ASSERT_TRUE(a->_GetDiagrams()->_IsFocused(Canvas(), 0));

    MoveOver(b, 0, 6);
    ASSERT_EQ(ToolTips().size(), 1u);
    // The record carries b's serial with kind 0 and no text. That differs from the closing record
    // on empty map, whose control id is 0 too.
    EXPECT_EQ(ToolTips()[0].toolTip.ctrlID, static_cast<int32_t>(b->_GetCtrlSerial()));
    EXPECT_EQ(ToolTips()[0].toolTip.kind, 0);
    EXPECT_TRUE(ToolTips()[0].text.empty());
    EXPECT_FALSE(b->_GetDiagrams()->_IsFocused(Canvas(), 0)) << "a move never highlights a topic";
    EXPECT_FALSE(a->_GetDiagrams()->_IsFocused(Canvas(), 0));
    EXPECT_EQ(motion._GetFocusedNeuron(), nullptr);
}

TEST_F(DefaultMotionHoverTest, ItemsAreHighlightedUntilThePointerLeaves)
{
    Range()._SetEditMode(1);
    CPlvSomaHyperlink* hyperlink = AddHyperlink(b, L"https://example.org/a", L"");
    MoveOver(hyperlink);
    EXPECT_TRUE(Focused(hyperlink));
    ASSERT_EQ(ToolTips().size(), 1u);
    EXPECT_EQ(ToolTips()[0].toolTip.kind, static_cast<int32_t>(PLVCTRLID_HYPERLINK));
    EXPECT_EQ(ToolTips()[0].toolTip.ctrlID, static_cast<int32_t>(hyperlink->_GetCtrlSerial()));
    // The link was made without a shown text, so the tooltip has to contain the address. Where
    // there is a text, that is what appears.
    EXPECT_THAT(ToolTips()[0].text, testing::HasSubstr(L"https://example.org/a"));

    // Resting on it sends nothing new.
    MoveOver(hyperlink);
    EXPECT_EQ(ToolTips().size(), 1u);
    EXPECT_TRUE(Focused(hyperlink));

    // Leaving it for empty map takes the highlight off and closes the tooltip.
    MoveOver(nullptr);
    EXPECT_FALSE(Focused(hyperlink));
    // The count goes from 1 to 2: control 0, kind 0 and an empty text together form the record
    // that closes the tooltip.
    ASSERT_EQ(ToolTips().size(), 2u);
    EXPECT_EQ(ToolTips()[1].toolTip.ctrlID, 0);
    EXPECT_EQ(ToolTips()[1].toolTip.kind, 0);
    EXPECT_TRUE(ToolTips()[1].text.empty());
}

TEST_F(DefaultMotionHoverTest, RelationshipOffersRetouchOutsideItsRectangle)
{
    CPlvRootNerve* root = world.Root();
    auto* relationship = new CPlvSomaRelationship;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), a, nullptr, relationship);
    relationship->_SetEndNeuronUUID(c->_GetInstUUID());
    PlvValidateCtrlSerial(relationship);
    ASSERT_NE(relationship->_GetMappingData(0), nullptr);
    Range()._SetEditMode(1);
    const CKwzPoint at = a->_GetMappingOffset(0);
    // The rectangle is relative to the topic, so a's offset is added to reach map coordinates.
    // Going 2000 units past the right and bottom edges lands outside it whatever its size.
    const CKwzRect rect = relationship->_GetRect(0);

    Hit(relationship, -1, 6, 1);
    motion.OnAfterMouseMove(Pixel(at.x + rect.right + 2000, at.y + rect.bottom + 2000));
    ASSERT_FALSE(retouch.begins.empty());
    EXPECT_EQ(retouch.begins.back().object, relationship);
    EXPECT_EQ(CPlvMotionHelper::_Get().GetGestureMotion(), &retouch);

    // A read-only map keeps the relationship as it is.
    CPlvMotionHelper::_Get().Restore();
    // Cleared so that an empty list after the next move proves that move offered nothing.
    retouch.begins.clear();
    marker.readOnly = true;
    // The hit and the point are the same as before, so the read-only flag is what makes the
    // difference.
    motion.OnAfterMouseMove(Pixel(at.x + rect.right + 2000, at.y + rect.bottom + 2000));
    EXPECT_TRUE(retouch.begins.empty());
}

TEST_F(DefaultMotionHoverTest, HighlightOfAnUnselectedItemIsTakenOffToo)
{
    Range()._SetEditMode(1);
    CPlvSomaHyperlink* hyperlink = AddHyperlink(b, L"https://example.org/a", L"");
    IPresentObject* diagram = hyperlink->_GetDiagrams()->_GetDiagram(0);
    // AddHyperlink leaves the diagram selected, which has to be undone before the first move.
    Canvas()->SetSelected(diagram, false);
    MoveOver(hyperlink);
    MoveOver(nullptr);
    // The canvas tells the focus mark only with the selection: selecting it now shows
    // whether the mark was left behind.
    Canvas()->SetSelected(diagram, true);
    EXPECT_FALSE(Focused(hyperlink));
}

TEST_F(DefaultMotionHoverTest, TextEditingShowsNoToolTipAndNoHighlight)
{
    CPlvSomaHyperlink* hyperlink = AddHyperlink(b, L"https://example.org/a", L"");
    Range()._SetEditMode(2);
    MoveOver(hyperlink);
    EXPECT_FALSE(Focused(hyperlink));
    // One record still goes out in text editing, with control 0 and no text, so the host is told
    // to show nothing.
    ASSERT_EQ(ToolTips().size(), 1u);
    EXPECT_EQ(ToolTips()[0].toolTip.ctrlID, 0);
    EXPECT_TRUE(ToolTips()[0].text.empty());
}

// A note's tooltip: the first lines of its text, at most 100 characters and 5 lines,
// with "..." when the text goes on.
TEST_F(DefaultMotionHoverTest, NoteShowsTheStartOfItsText)
{
    Range()._SetEditMode(1);
    // A bar separates paragraphs in the note column. "||ab||cd" has five, three of them empty, and
    // shows two lines. The 120 characters are cut to 100 and the dots come on top, 103 in all,
    // while a cut by lines puts the dots on a line of their own after the fifth.
    const struct {
        const char* name;
        CPlvNeuron* topic;
        std::wstring note;
        std::wstring shown;
    } cases[] = {
        {"120 characters in one paragraph", a, std::wstring(120, L'x'), std::wstring(100, L'x') + L"..."},
        {"exactly 100 characters", b, std::wstring(100, L'y'), std::wstring(100, L'y')},
        {"empty paragraphs first and between", c, L"||ab||cd", L"ab\r\ncd"},
        {"more than five lines", head, L"a|b|c|d|e|f|g", L"a\r\nb\r\nc\r\nd\r\ne\r\n..."},
    };
    for (const auto& row : cases) {
        CPlvRootNerve* root = world.Root();
        auto* note = new CPlvSomaNote;
        ASSERT_TRUE(note->_InitCtrl(root->_GetRootNerveCtx(), nullptr)) << row.name;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), row.topic, nullptr, note);
        PlvValidateCtrlSerial(note);
        // A fatal failure inside a helper leaves only that helper, so the wrapper is needed to end
        // the test as well.
        ASSERT_NO_FATAL_FAILURE(WriteListText(&note->_GetNoteList(), row.note)) << row.name;
        // Records add up over the rows, so each row compares with the count before its move and
        // reads the last record.
        const std::size_t sent = ToolTips().size();
        MoveOver(note);
        ASSERT_EQ(ToolTips().size(), sent + 1) << row.name;
        EXPECT_EQ(ToolTips().back().toolTip.kind, static_cast<int32_t>(PLVCTRLID_NOTE)) << row.name;
        EXPECT_EQ(ToolTips().back().toolTip.ctrlID, static_cast<int32_t>(note->_GetCtrlSerial())) << row.name;
        EXPECT_EQ(ToolTips().back().text, row.shown) << row.name;
    }
}

TEST_F(DefaultMotionHoverTest, LongHyperlinkTextStaysInItsBuffer)
{
    Range()._SetEditMode(1);
    const std::wstring text(5000, L'x');
    CPlvSomaHyperlink* hyperlink = AddHyperlink(b, L"https://example.org/a", text);
    MoveOver(hyperlink);
    ASSERT_EQ(ToolTips().size(), 1u);
    // Of 5000 characters 1023 arrive, and they are the text's own start: the address is not put in
    // front.
    EXPECT_EQ(ToolTips()[0].text.size(), 1023u);
    EXPECT_EQ(ToolTips()[0].text, text.substr(0, 1023)) << "the shown text, cut to what fits";
}

TEST_F(DefaultMotionHoverTest, HighlightOfAnItemWhoseTopicWasDeletedIsForgotten)
{
    Range()._SetEditMode(1);
    CPlvSomaHyperlink* hyperlink = AddHyperlink(c, L"https://example.org/c", L"");
    MoveOver(hyperlink);
    ASSERT_EQ(motion._GetFocusedSoma(), hyperlink);
    // A command deletes the topic between two moves.
    CPlvRootNerve* root = world.Root();
    // The caret moves to a topic that stays before c is deleted.
    Caret(a);
    ASSERT_TRUE(root->_DeleteNeuron(root->_GetRootNerveCtx(), c, 1, nullptr));
    // The topic has left the map, so the fixture's pointer to it must not be used again.
    c = nullptr;
    // The motion still remembers the deleted hyperlink when this move arrives, and must drop it
    // although its topic is gone.
    MoveOver(nullptr);
    EXPECT_EQ(motion._GetFocusedSoma(), nullptr);
}

}  // namespace
