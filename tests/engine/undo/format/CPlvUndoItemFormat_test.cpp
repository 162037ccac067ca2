// Character, paragraph and numbering formats applied through the controller's handlers
// with the real 'cshp', 'pshp' and 'pnum' items, undone and redone as the undo manager
// runs them (recording off).
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/CPlvRangeTagShapeHandler.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/para/CKwzRangeTagBuf.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "engine/undo/format/CPlvUndoItemCharShape.h"
#include "engine/undo/format/CPlvUndoItemParaNumbering.h"
#include "engine/undo/format/CPlvUndoItemParaShape.h"
#include "engine/undo/format/CPlvUndoItemRangeTagShape.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

// Applies formats through the controller's handlers to a topic of three paragraphs and checks that
// the one undo item each change records can take it back and apply it again. The fixture puts in
// makers that build the real items, writes the text, and gives the middle paragraph a look of its
// own, so restoring one look everywhere would show. A test snapshots the text, makes the change,
// fetches the item with Only and hands it to Run for undo and redo, comparing snapshots after
// each. Where the text has changed since the recording, the item has to refuse.
template <class Kind, class Interface>
Interface* MakeReal()
{
    // Out of memory, nothrow new yields null instead of throwing, so a maker reports failure
    // through its result.
    return new (std::nothrow) BaseComObject<Kind>();
}

class FormatUndoTest : public TextHandlerTest {
protected:
    // The makers in realMakers are in place before this body runs, because members are initialised
    // before the constructor's body.
    FormatUndoTest()
    {
        // Each bar starts a new paragraph. A paragraph has four cells, its three letters and a
        // closing one, which is why the formats below cover 0 to 4.
        Write(a, L"abc|def|ghi");
        for (uint32_t n = 0; n < 3; ++n)
            Format(Para(a, n), 0, 4, 1000, false);
        // The middle paragraph has runs of its own, the others one run each.
        Format(Para(a, 1), 1, 2, 1200, true);
    }
    // Undo or redo with recording off, as the undo manager runs them.
    bool Run(IPlvUndoItem* item, bool undo)
    {
        // The flag is lowered again whatever the item returns, so a refused run does not stop
        // later changes from being recorded.
        Undo().suspended = 1;
        const bool ok = undo ? item->Undo(marker) : item->Redo(marker, 0);
        Undo().suspended = 0;
        return ok;
    }
    // The height and boldness of every cell of A's paragraphs.
    std::vector<std::vector<uint32_t>> Looks()
    {
        // Indexed by paragraph, then by cell. Comparing two results therefore also notices a
        // paragraph whose length differs.
        std::vector<std::vector<uint32_t>> looks;
        for (uint32_t n = 0; n < 3; ++n) {
            looks.emplace_back();
            // Both properties go into one number: a plain cell of height 1000 gives 2000, a bold
            // one of height 1200 gives 2401. Boldness takes the lowest bit, so it cannot be
            // mistaken for a height.
            for (uint32_t i = 0; i < Para(a, n)->_GetCharCount(); ++i)
                looks.back().push_back(ShapeAt(Para(a, n), i)._GetHeight() * 2 + ShapeAt(Para(a, n), i)._GetBold());
        }
        return looks;
    }
    // The item stays owned by the undo list; callers get a plain pointer and must check it for
    // null. A count other than one is reported with EXPECT, because GoogleTest's ASSERT macros
    // need a function that returns void.
    IPlvUndoItem* Only()
    {
        EXPECT_EQ(Undo().items.size(), 1u);
        return Undo().items.empty() ? nullptr : Undo().items.back();
    }

    // The makers fill the struct by position, so their order must follow its fields.
    PlvTextShapeUndoMaker::Scoped realMakers{PLVTEXTSHAPEUNDOMAKER{
        MakeReal<CPlvUndoItemCharShape, IPlvUndoItemCharShape>, MakeReal<CPlvUndoItemParaShape, IPlvUndoItemParaShape>,
        MakeReal<CPlvUndoItemParaNumbering, IPlvUndoItemParaNumbering>,
        MakeReal<CPlvUndoItemRangeTagShape, IPlvUndoItemRangeTagShape>}};
};

// The set names boldness alone, so the context asks for no other property to change.
CPlvCharShapeCtx BoldContext()
{
    CPlvCharShapeCtx context;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    EXPECT_TRUE(set.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT32, 1));
    EXPECT_TRUE(context._SetParameterSet(set));
    return context;
}

TEST_F(FormatUndoTest, CharacterFormatOverThreeParagraphsComesBackEachTime)
{
    const auto before = Looks();
    CPlvCharShapeHandler* handler = marker->_GetCharShapeHandler();
    // The span starts inside the first paragraph and ends inside the third, so cells outside it
    // must keep their look while the middle paragraph changes whole.
    ASSERT_TRUE(handler->_SetCharShape(CPlvListPos(Text(a), Para(a, 0), 1), CKwzParaPos(Para(a, 2), 2), BoldContext()));
    IPlvUndoItem* item = Only();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTypeCode(), PLVUNDO_CHARSHAPE);
    const auto after = Looks();
    // Without a visible change the comparisons after undo would hold trivially, so the test stops
    // here.
    ASSERT_NE(after, before);
    // The second round shows that neither undo nor redo uses up or alters what the item recorded.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Run(item, true));
        EXPECT_EQ(Looks(), before);
        ASSERT_TRUE(Run(item, false));
        EXPECT_EQ(Looks(), after);
    }
    EXPECT_EQ(Undo().items.size(), 1u) << "the runs recorded nothing";
}

// A paragraph whose length changed, or a span that no longer has as many paragraphs,
// refuses undo and redo and changes nothing.
TEST_F(FormatUndoTest, CharacterFormatRefusesChangedText)
{
    CPlvCharShapeHandler* handler = marker->_GetCharShapeHandler();
    ASSERT_TRUE(handler->_SetCharShape(CPlvListPos(Text(a), Para(a, 0), 0), CKwzParaPos(Para(a, 2), 3), BoldContext()));
    IPlvUndoItem* item = Only();
    ASSERT_NE(item, nullptr);
    // The middle paragraph grows from four cells to five while its neighbours still match. An item
    // that checked lengths paragraph by paragraph as it went would already have altered the first
    // one.
    ASSERT_TRUE(Para(a, 1)->_InsertText(0, 1, L"x", false));
    const auto changed = Looks();
    EXPECT_FALSE(Run(item, true));
    EXPECT_EQ(Looks(), changed);
    EXPECT_FALSE(Run(item, false));
    EXPECT_EQ(Looks(), changed);
}

TEST_F(FormatUndoTest, CharacterFormatRefusesASpanPastTheListsEnd)
{
    CPlvCharShapeHandler* handler = marker->_GetCharShapeHandler();
    // Recorded from the second paragraph over two: the list then loses its last one.
    ASSERT_TRUE(handler->_SetCharShape(CPlvListPos(Text(a), Para(a, 1), 0), CKwzParaPos(Para(a, 2), 3), BoldContext()));
    IPlvUndoItem* item = Only();
    ASSERT_NE(item, nullptr);
    // The last cell of the second paragraph, index 3 of four, is where it joins the next one.
    // Afterwards only one paragraph is left from the recorded start, where the item expects two.
    CPlvListPos join(Text(a), Para(a, 1), Para(a, 1)->_GetCharCount() - 1);
    Undo().suspended = 1;
    ASSERT_TRUE(marker->_LinkPara(&join));
    Undo().suspended = 0;
    Text(a)->_UpdateParaInfo();
    EXPECT_FALSE(Run(item, true));
}

TEST_F(FormatUndoTest, ParagraphFormatGivesEachParagraphItsShapeBack)
{
    CPlvParaShape indented;
    indented._Init(0);
    indented._SetLeftMargin(300);
    // Set on the paragraph itself, not through the handler, so Only still finds a single item
    // later. The margin of 300 makes the middle paragraph differ from its neighbours.
    ASSERT_TRUE(Para(a, 1)->_SetParaShape(indented));
    auto margins = [this] {
        std::vector<int32_t> all;
        for (uint32_t n = 0; n < 3; ++n)
            all.push_back(Para(a, n)->_GetParaShape()->_GetLeftMargin());
        return all;
    };
    const std::vector<int32_t> before = margins();
    CPlvParaShapeCtx context(PLV_CS_UNSET);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
    // The left margin is the only property in the set, and it is the one the test follows.
    ASSERT_TRUE(set.SetInt(PLV_PSP_LEFTMARGIN, KWZ_PARAM_INT32, 900));
    ASSERT_TRUE(context._SetParameterSet(set));
    ASSERT_TRUE(marker->_GetParaShapeHandler()->_SetParaShape(Text(a), Para(a, 0), Para(a, 2), context));
    IPlvUndoItem* item = Only();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(margins(), (std::vector<int32_t>{900, 900, 900}));
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Run(item, true));
        EXPECT_EQ(margins(), before);
        ASSERT_TRUE(Run(item, false));
        EXPECT_EQ(margins(), (std::vector<int32_t>{900, 900, 900}));
    }
}

TEST_F(FormatUndoTest, NumberingChangeIsTakenBackFromTheSameCaret)
{
    const int32_t oldID = ParaShapeEnv::NewNumbering(1);
    const int32_t newID = ParaShapeEnv::NewNumbering(5);
    // All three paragraphs start under the old numbering, so the result shows exactly where the
    // change began.
    for (uint32_t n = 0; n < 3; ++n) {
        CPlvParaShape numbered;
        numbered._Init(0);
        numbered._SetHeadingType(KWZ_HEADING_NUMBERING);
        numbered._SetNumberingID(static_cast<uint32_t>(oldID));
        ASSERT_TRUE(Para(a, n)->_SetParaShape(numbered));
    }
    auto numberings = [this] {
        std::vector<uint32_t> all;
        for (uint32_t n = 0; n < 3; ++n)
            all.push_back(Para(a, n)->_GetParaShape()->_GetNumberingID());
        return all;
    };
    const auto o = static_cast<uint32_t>(oldID);
    const auto m = static_cast<uint32_t>(newID);
    CaretAt(a, 1, 0);
    // The handler takes the address of the new id, so it gets a copy and the value compared
    // against stays const.
    uint32_t to = m;
    ASSERT_TRUE(marker->_GetParaShapeHandler()->_ChangeNumbering(o, nullptr, &to, false));
    IPlvUndoItem* item = Only();
    ASSERT_NE(item, nullptr);
    // The change runs from the caret's paragraph to the end: the first paragraph, above the caret,
    // keeps the old numbering.
    ASSERT_EQ(numberings(), (std::vector<uint32_t>{o, m, m}));
    // The caret moved away meanwhile: undo starts again at the recorded caret.
    CaretAt(a, 0, 0);
    ASSERT_TRUE(Run(item, true));
    EXPECT_EQ(numberings(), (std::vector<uint32_t>{o, o, o}));
    // Were redo to start at this caret, the result would be {o, o, m}; the recorded caret in the
    // second paragraph gives {o, m, m}.
    CaretAt(a, 2, 0);
    ASSERT_TRUE(Run(item, false));
    EXPECT_EQ(numberings(), (std::vector<uint32_t>{o, m, m}));
    // The items go before the two numberings they refer to are given up below.
    for (IPlvUndoItem* made : Undo().items)
        made->Release();
    Undo().items.clear();
    GetPlvNumberingShapeTbl()->_Dec(oldID);
    GetPlvNumberingShapeTbl()->_Dec(newID);
}

// Kind 130 applied over A's whole text: each paragraph gets its own tags back, one
// without any loses the tags the change added.
TEST_F(FormatUndoTest, RangeTagsComeBackPerParagraph)
{
    constexpr uint32_t kKind = 130;
    ASSERT_TRUE(Para(a, 1)->_SetRangeTag(1, 2, CKwzRangeTagBuf::_MakeTag(kKind, 1)));
    auto values = [this] {
        std::vector<std::vector<int32_t>> all;
        for (uint32_t n = 0; n < 3; ++n) {
            all.emplace_back();
            for (uint32_t i = 0; i < Para(a, n)->_GetCharCount(); ++i) {
                // A fresh shape for each cell keeps the value of one cell from showing up in the
                // next when that one has no tag. The kind is set first because the lookup goes by
                // it.
                CPlvRangeTagShape shape;
                shape._SetRangeTagType(kKind);
                Para(a, n)->_GetRangeTagShape(i, shape);
                all.back().push_back(static_cast<int32_t>(shape._GetRangeTagShape()));
            }
        }
        return all;
    };
    const auto before = values();
    SelectTopics({a});
    CKwzParameterSet three(KwzCreateParameterSet(PLVSET_RANGE_TAG), false);
    // The value 3 differs from the 1 already in the middle paragraph, so a replaced tag can be
    // told from one that was left alone.
    ASSERT_TRUE(three.SetUInt(0x4000, 8, 3));
    ASSERT_TRUE(marker->_GetRangeTagShapeHandler(kKind)->_SetProperties(three.GetInterface(), false));
    IPlvUndoItem* item = Only();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTypeCode(), PLVUNDO_RANGETAGSHAPE);
    const auto after = values();
    ASSERT_EQ(after, (std::vector<std::vector<int32_t>>{{3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}}));
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Run(item, true));
        EXPECT_EQ(values(), before);
        ASSERT_TRUE(Run(item, false));
        EXPECT_EQ(values(), after);
    }
    // A paragraph of another length refuses both.
    ASSERT_TRUE(Para(a, 2)->_InsertText(0, 1, L"x", false));
    EXPECT_FALSE(Run(item, true));
    // The first paragraph still has its recorded length, so finding it unchanged shows that the
    // refusal came before anything was given back.
    EXPECT_EQ(values()[0], after[0]);
}

}  // namespace
