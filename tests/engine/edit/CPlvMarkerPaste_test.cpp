// Pasting the topics or one item of another controller's map (the internal clipboard):
// branches in their source order with one undo item per pasted topic, relationships that
// lost their end removed, and what the other map holds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPath.h"
#include "tests/drawing/support/TestPictures.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"
#include "tests/engine/support/BinDataTestEnv.h"
#include "tests/engine/support/ScopedDrawing.h"

namespace {

constexpr uint32_t kPaste = 0x2;
constexpr uint32_t kDrag = 0x8;
// The upper 16 bits of the paste flags choose the kind of place the paste lands in. A 2 there asks
// for a new callout topic under the target, and a 1, used further down, asks for a floating topic.
constexpr uint32_t kUnderCallout = 2u << 16;

// The target is the sheet's controller; the source a controller with a map of its own
// (as the clipboard's): P with the children X (with X1), Y and Z.
class PasteTest : public MarkerMapTest {
public:
    PasteTest()
    {
        source = static_cast<CPlvMarker*>(engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr));
        from = source->_GetRootNerve();
        p = from->_GetHeadNeuron();
        // With nullptr as the last argument a topic goes behind its siblings, so the source order
        // under P is X, Y, Z. The order checks below count on that.
        x = from->_InsertNewNeuron(p, 2, nullptr);
        x1 = from->_InsertNewNeuron(x, 2, nullptr);
        y = from->_InsertNewNeuron(p, 2, nullptr);
        z = from->_InsertNewNeuron(p, 2, nullptr);
        // The links are brought up to date after a run of insertions, before the source is read by
        // a paste.
        from->_UpdateLink();
    }
    // Puts the source's caret where a paste will read from. Index 0 means the topic and so its
    // whole branch, while 1 and up mean the item at that index in the topic.
    void SourceCaret(CPlvNeuron* topic, int32_t index = 0)
    {
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(from, topic, index);
        source->_GetRange()->_SetTopicPos(&caret, 1);
    }
    // Adds a relationship behind the last item of a topic of the source map. Its other end is kept
    // as an instance id and not as a pointer, so a test can name a topic of the same map, one of
    // the target map, or none.
    CPlvSomaRelationship* RelateIn(CPlvNeuron* on, CPlvNeuron* fromTopic, const _GUID& end)
    {
        auto* relationship = new CPlvSomaRelationship;
        on->_GetParentNerve()->_InsertSubSoma(on->_GetParentNerve()->_GetRootNerveCtx(), fromTopic, LastItem(fromTopic),
                                              relationship);
        // Nothing here looks up the id, so an end that exists in no map can be set up too. The
        // paste is what has to sort such ends out.
        relationship->_SetEndNeuronUUID(end);
        return relationship;
    }

    CPlvMarker* source = nullptr;
    CPlvRootNerve* from = nullptr;
    CPlvNeuron *p = nullptr, *x = nullptr, *x1 = nullptr, *y = nullptr, *z = nullptr;
};

TEST_F(PasteTest, SelectedBranchesArriveInTheirSourceOrderWithOneStepPerTopic)
{
    // Z gets two children so that the branches have 1, 0 and 2 children. The counts then tell the
    // copies apart, and a wrong order would show.
    from->_InsertNewNeuron(z, 2, nullptr);
    from->_InsertNewNeuron(z, 2, nullptr);
    from->_UpdateLink();
    // The three topics are added to one selection, and the paste takes this selection and not a
    // single caret position.
    for (CPlvNeuron* topic : {x, y, z})
        ASSERT_TRUE(source->_GetRange()->_AddNeuronSel(topic));
    Caret(marker, c);
    ASSERT_TRUE(marker->_PasteTopicsFrom(kPaste, source, 0));
    const std::vector<CPlvNeuron*> pasted = Children(c);
    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_EQ(Children(pasted[0]).size(), 1u) << "X came with X1, first as in the source";
    EXPECT_EQ(Children(pasted[2]).size(), 2u) << "Z with its two children last";
    // X with X1 makes two topics, Y one, and Z with its two children three, which gives the six
    // codes. Descendants therefore have steps of their own.
    EXPECT_EQ(Codes(), std::vector<uint32_t>(6, kTidu)) << "one step per pasted topic";
    EXPECT_EQ(marker->_GetRange()->_GetNeuron(), c) << "the caret stays at the target";
    EXPECT_EQ(source->_GetRange()->_GetSelCount(), 3) << "the source keeps its selection";
    // Undoing takes the steps back one by one, and the map's shape must then equal the one the
    // fixture noted at the start. This shows that no pasted topic is left out of the history.
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), start);
}

TEST_F(PasteTest, APastedRelationshipWithoutItsEndInTheMapIsRemoved)
{
    // X carries two relationships and X1 one. The one to Y must go, because Y is neither in the
    // pasted branch nor in the target map, so the copy of X keeps one of its two.
    RelateIn(x, x, y->_GetInstUUID());   // Y is not pasted
    // The copy of X1 must follow its branch: its relationship stays because X is pasted along with
    // it, and it then means the copy of X and not the source topic.
    RelateIn(x, x1, x->_GetInstUUID());  // X is
    RelateIn(x, x, b->_GetInstUUID());   // names a topic of the target map
    SourceCaret(x);
    Caret(marker, a);
    ASSERT_TRUE(marker->_PasteTopicsFrom(kPaste, source, 0));
    // The pasted branch becomes the last child of the caret's topic, so the copy is at the back of
    // A's children.
    CPlvNeuron* copy = Children(a).back();
    EXPECT_EQ(Items(copy), std::vector<uint32_t>{PLVCTRLID_RELATIONSHIP}) << "only the one to B stays";
    EXPECT_EQ(Items(Children(copy)[0]), std::vector<uint32_t>{PLVCTRLID_RELATIONSHIP}) << "X1 to X's copy";

    // A dragged copy keeps no end outside its branch: what is left without an end goes.
    ClearHistory();
    // Z1 lies inside the branch that is dragged next, which makes it the one end that a drag may
    // keep.
    CPlvNeuron* z1 = from->_InsertNewNeuron(z, 2, nullptr);
    from->_UpdateLink();
    RelateIn(z, z, _GUID{});
    RelateIn(z, z, y->_GetInstUUID());
    RelateIn(z, z, z1->_GetInstUUID());
    SourceCaret(z);
    // The target's caret is still on A from the first paste, so this copy lands behind the earlier
    // one. Of Z's relationships just the one to Z1 has its end inside the branch, hence one item
    // is left.
    ASSERT_TRUE(marker->_PasteTopicsFrom(kDrag, source, 0));
    EXPECT_EQ(Items(Children(a).back()), std::vector<uint32_t>{PLVCTRLID_RELATIONSHIP});
}

TEST_F(PasteTest, AnItemPastedAloneIsOneStep)
{
    // A topic selection left in the source would be another thing to paste, so it is cancelled and
    // the caret alone decides.
    source->_GetRange()->_CancelSelection(true);
    SourceCaret(y);
    // _InsertSoma works at the caret of the controller it is called on, so the source needs its
    // own caret on Y before the hyperlink goes in.
    Caret(source, y);
    ASSERT_TRUE(source->_InsertSoma(0, PLVCTRLID_HYPERLINK, nullptr, 0));
    // Index 0 is the topic itself, so the first item inserted into Y is found at index 1. Moving
    // the caret there turns the paste from a branch into a single item.
    SourceCaret(y, 1);
    Caret(marker, b);
    ASSERT_TRUE(marker->_PasteTopicsFrom(kPaste, source, 0));
    EXPECT_EQ(Items(b), std::vector<uint32_t>{PLVCTRLID_HYPERLINK});
    // One code for an inserted item and no kTidu shows that the item went into B itself, with no
    // topic made around it.
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kInss});
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(replay::Shape(root), start);
}

TEST_F(PasteTest, AnItemUnderANewCalloutTopicNeedsTheCalloutFirst)
{
    Caret(source, y);
    ASSERT_TRUE(source->_InsertSoma(0, PLVCTRLID_COMMENT, nullptr, 0));
    SourceCaret(y, 1);
    Caret(marker, b);
    // Two things happen in this order: a callout topic is made under B, then the comment goes into
    // that topic. B must end with one child of the callout kind, which holds the comment.
    ASSERT_TRUE(marker->_PasteTopicsFrom(kPaste | kUnderCallout, source, 0));
    const std::vector<CPlvNeuron*> under = Children(b);
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0]->_GetKindNeuron(), PLVNEURON_KIND_CALLOUT);
    EXPECT_EQ(Items(under[0]), std::vector<uint32_t>{PLVCTRLID_COMMENT});

    Caret(marker, head);
    ClearHistory();
    // An empty undo maker cannot make the item that records the new callout topic, so the first
    // half of the paste fails. The second half must not run then, or the comment would land
    // directly in the central topic.
    PlvTopicUndoMaker::Scoped none{PLVTOPICUNDOMAKER{}};
    EXPECT_FALSE(marker->_PasteTopicsFrom(kPaste | kUnderCallout, source, 0));
    EXPECT_TRUE(Items(head).empty()) << "no item without its callout";
}

TEST_F(PasteTest, EachPasteGoesWhereTheEditModesLetIt)
{
    // Each row gives the edit mode of the target, the flags of the paste and the answer expected
    // from _PasteFrom. The answer alone does not say whether something was copied, which is why
    // the children are counted too.
    struct Case {
        const char* name;
        uint32_t targetMode;
        uint32_t flags;
        bool pasted;
    };
    const Case cases[] = {
        {"topics into topic editing", PLV_EDITMODE_TOPIC, 0, true},
        {"only tested", PLV_EDITMODE_TOPIC, 0x1, true},
        {"no editing takes only a floating topic", PLV_EDITMODE_NONE, 0, false},
        {"a floating topic needs the view's place", PLV_EDITMODE_NONE, 1u << 16, false},
        {"topics into text wait for the text paste", PLV_EDITMODE_TEXT, 0, false},
    };
    SourceCaret(y);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Caret(marker, b);
        marker->_GetRange()->_SetEditMode(test.targetMode);
        // Two paste flags are set beside the sheet-owned flag, so that a successful paste can be
        // seen to clear the first two and leave the third.
        marker->_SetMarkerFlags(PLV_MARKER_FLAG_BLOCK | PLV_MARKER_FLAG_COLDEF | PLV_MARKER_FLAG_SHEET_OWNED);
        const size_t before = Children(b).size();
        EXPECT_EQ(marker->_PasteFrom(test.flags, source), test.pasted);
        const bool copied = Children(b).size() > before;
        // With flag 0x1 the call just tells whether a paste would be taken. The second row
        // therefore expects true with no new child, and the first row true with one.
        EXPECT_EQ(copied, test.pasted && (test.flags & 0x1) == 0);
        if (copied) {
            EXPECT_EQ(marker->_GetMarkerFlags(), PLV_MARKER_FLAG_SHEET_OWNED) << "the paste flags are cleared";
        }
    }
    marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TOPIC);
    // This controller is a different object from the target but works on the same sheet, so
    // comparing controllers would not be enough to refuse it; the maps have to be compared.
    EXPECT_FALSE(marker->_PasteFrom(0, Make(PLV_MARKER_SHEET))) << "never from the same map";
}

// A branch copied between two maps at a place the caller names, as a copy drag does both
// ways: into a scratch map and, as a paste of that map's topics, back.
TEST_F(PasteTest, ABranchIsCopiedToTheNamedPlace)
{
    // 520 is 0x200 + 0x8, the drag flag with 0x200, and 514 is 0x200 + 0x2, the paste flag with
    // it. With 0x200 a central topic named as the source gives its children and not itself, which
    // is why the last three rows expect three copies.
    constexpr uint32_t kIntoScratch = 520;
    constexpr uint32_t kScratchBack = 514;
    // Puts the copies ahead of the children that are already there, where they would otherwise go
    // behind them or after the named sibling.
    constexpr uint32_t kFirst = 0x400;
    constexpr uint32_t kFloating = 0x10000;
    const CPlvNervePos headPos(root, head, 0);
    const CPlvNervePos sourceHead(from, p, 0);
    struct Case {
        const char* name;
        uint32_t flags;
        CPlvNervePos source;
        CPlvNeuron* under;
        // The sibling the copies go behind; null leaves the place to the flags.
        CPlvNeuron* after;
        // The target's children that are copies, in order, by their child counts.
        std::vector<size_t> copies;
        uint32_t kind;
    };
    // The child counts identify the copies: {1} is X with X1, and {1, 0, 0} is X, Y and Z in their
    // source order.
    const Case cases[] = {
        {"X's branch as the last child", kIntoScratch, CPlvNervePos(from, x, 0), c, nullptr, {1}, PLVNEURON_KIND_TOPIC},
        {"the map's topics after A", kScratchBack, sourceHead, head, a, {1, 0, 0}, PLVNEURON_KIND_TOPIC},
        {"the map's topics first", kScratchBack | kFirst, sourceHead, a, nullptr, {1, 0, 0}, PLVNEURON_KIND_TOPIC},
        {"the map's topics floating",
         kScratchBack | kFloating,
         sourceHead,
         head,
         nullptr,
         {1, 0, 0},
         PLVNEURON_KIND_FLOATING},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Taken anew for each row, because the copies of the row before have been undone.
        const std::vector<CPlvNeuron*> before = Children(row.under);
        std::vector<CPlvNeuron*> copied;
        ASSERT_TRUE(marker->_CopyTopicsFrom(row.flags, source, row.source, CPlvNervePos(root, row.under, 0), row.after,
                                            &copied));
        ASSERT_EQ(copied.size(), row.copies.size());
        std::vector<CPlvNeuron*> now = Children(row.under);
        // Taking out the children known from before leaves the new ones in map order. Comparing
        // them with the returned list checks two things at once: that no further child appeared
        // and that the list has the map's order.
        std::erase_if(now, [&](CPlvNeuron* topic) { return std::ranges::find(before, topic) != before.end(); });
        EXPECT_EQ(now, copied) << "the copies stand together, in the source's order";
        for (size_t i = 0; i < copied.size(); ++i) {
            EXPECT_EQ(Children(copied[i]).size(), row.copies[i]);
            EXPECT_EQ(copied[i]->_GetKindNeuron(), row.kind);
        }
        if (row.after != nullptr) {
            EXPECT_EQ(row.after->_GetSiblingNextNeuron(), copied.front());
        }
        EXPECT_FALSE(Codes().empty()) << "recorded";
        ASSERT_TRUE(UndoAll());
        EXPECT_EQ(replay::Shape(root), start);
        // Each row starts with the original map and an empty history, so Codes() cannot be
        // satisfied by a step of an earlier row.
        ClearHistory();
    }
    std::vector<CPlvNeuron*> copied;
    // The same controller is source and target here. The refusal must leave both the list of
    // copies empty and the map as it was.
    EXPECT_FALSE(marker->_CopyTopicsFrom(kIntoScratch, marker, CPlvNervePos(root, a, 0), headPos, nullptr, &copied))
        << "never into its own map";
    EXPECT_TRUE(copied.empty());
    EXPECT_EQ(replay::Shape(root), start);
}

TEST_F(PasteTest, TheOtherMapIsClassifiedByItsCentralTopic)
{
    CPlvMarker* empty = static_cast<CPlvMarker*>(engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr));
    // The answers are -1 for nothing, 1 for an item in the central topic and 2 for topics below
    // it. A new map has its central topic already, and that alone counts as nothing.
    EXPECT_EQ(empty->_GetMapContentKind(0), -1);
    EXPECT_EQ(source->_GetMapContentKind(0), 2) << "topics";
    EXPECT_EQ(empty->_GetSingleSoma(), nullptr);

    CPlvNeuron* central = empty->_GetRootNerve()->_GetHeadNeuron();
    auto* picture = new CPlvSomaPicture;
    empty->_GetRootNerve()->_InsertSubSoma(empty->_GetRootNerve()->_GetRootNerveCtx(), central, nullptr, picture);
    EXPECT_EQ(empty->_GetMapContentKind(0), 1) << "an item";
    // Given 1, the call leaves a single item out of account, so the same map now counts as holding
    // nothing.
    EXPECT_EQ(empty->_GetMapContentKind(1), -1) << "nothing besides it";
    EXPECT_EQ(empty->_GetSingleSoma(), static_cast<IPlvSoma*>(picture));
    EXPECT_FALSE(empty->_IsSinglePictureTemp());
    picture->_SetClipboardTemp(true);
    EXPECT_TRUE(empty->_IsSinglePictureTemp());
    auto* second = new CPlvSomaPicture;
    // The first picture is still marked as the clipboard's, yet both answers change, because they
    // hold just for an item that stands alone.
    empty->_GetRootNerve()->_InsertSubSoma(empty->_GetRootNerve()->_GetRootNerveCtx(), central, picture, second);
    EXPECT_EQ(empty->_GetSingleSoma(), nullptr) << "two items are not one";
    EXPECT_FALSE(empty->_IsSinglePictureTemp());
}

// The clipboard's picture file of a new number with the bytes; the number.
uint64_t ClipboardPicture(const std::vector<uint8_t>& bytes)
{
    wchar_t name[KWZ_MAX_PATH];
    // The call gives the number and writes the path that belongs to it into name. The folder,
    // prefix and extension have to be those _InsertClipboardTempImage looks under, as it is told
    // nothing but the number.
    const uint64_t number = _IntGetTempFileName(L"PloraVine1/", L"SNA", 0, L"png", name);
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before its number is handed out. Empty bytes leave a file of length zero, which one
    // test needs.
    std::ofstream(std::filesystem::path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return number;
}

// The payload manager and the real drawing facade, which measures the pictures and
// keeps their shapes.
class ClipboardPictureTest : public PasteTest {
public:
    // Both members exist when this body runs, so the environment's engine can be pointed at the
    // real drawing engine.
    ClipboardPictureTest() { env.engine.presentEngine = drawing.engine; }
    // Declared before env and so destroyed after it: the engine that env points to outlives env.
    ScopedDrawing drawing;
    BinDataTestEnv env;
};

TEST_F(ClipboardPictureTest, AReadablePictureFileBecomesTheCentralTopicsClipboardPicture)
{
    const uint64_t number = ClipboardPicture(plv_test::EncodeTestPng(plv_test::AsymmetricPicture()));
    // 0 stands for no file, and an insertion with it is refused, as a later test shows.
    ASSERT_NE(number, 0u);
    ASSERT_TRUE(marker->_InsertClipboardTempImage(number));
    ASSERT_EQ(Items(head), std::vector<uint32_t>{PLVCTRLID_PICTURE});
    // Index 0 is the topic itself, so the new picture is at index 1.
    auto* picture = dynamic_cast<CPlvSomaPicture*>(head->_GetSomaAt(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->_GetClipboardTemp());
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kInss, 0x63747073})) << "the picture and its look";
}

TEST_F(ClipboardPictureTest, AOnePixelPictureTakesTheSmallestSquareNotTheDefaultSize)
{
    // One pixel would give a size below the smallest allowed, so both sides are raised to that
    // minimum and the picture stays square.
    const uint64_t number = ClipboardPicture(plv_test::EncodeTestPng({1, 1, {0xFF000000}}));
    ASSERT_TRUE(marker->_InsertClipboardTempImage(number));
    auto* picture = dynamic_cast<CPlvSomaPicture*>(head->_GetSomaAt(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->_GetPictureCX(), PLVPICTURE_MIN_SIZE);
    EXPECT_EQ(picture->_GetPictureCY(), PLVPICTURE_MIN_SIZE);
}

TEST_F(ClipboardPictureTest, AMissingOrBrokenPictureFileInsertsNothing)
{
    // Cut inside its header: a picture's size comes from its header alone, so a file cut
    // further on measures and is taken (it draws what its decoder can read).
    std::vector<uint8_t> truncated = plv_test::EncodeTestPng(plv_test::AsymmetricPicture());
    // A PNG starts with 8 bytes of signature, then 8 with the length and type of the header chunk,
    // then 4 bytes of width. Cut at 20, the file ends just before the height, so no size can be
    // read.
    truncated.resize(20);
    const uint64_t broken = ClipboardPicture(truncated);
    const uint64_t empty = ClipboardPicture({});
    wchar_t name[KWZ_MAX_PATH];
    const uint64_t gone = _IntGetTempFileName(L"PloraVine1/", L"SNA", 0, L"png", name);
    // The number was properly given out but has no file behind it. If none was created with the
    // name, removing it simply does nothing.
    std::filesystem::remove(std::filesystem::path(name));
    for (uint64_t number : {broken, empty, gone, uint64_t{0}}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(marker->_InsertClipboardTempImage(number));
        EXPECT_TRUE(Items(head).empty());
    }
    // None of the four refusals may leave an undo step behind either.
    EXPECT_TRUE(Undo().items.empty());

    // A paste that asks for a broken picture still pastes its topics.
    // (With the picture flag the clipboard's central topic gives its children.)
    source->_SetClipboardTempImageFileNum(broken);
    SourceCaret(p);
    Caret(marker, b);
    // 0x200 asks for the picture and takes the children of the source's central topic, here X, Y
    // and Z. The picture would go into the target's central topic, which stays empty, while the
    // three topics arrive under B.
    ASSERT_TRUE(marker->_PasteTopicsFrom(kPaste | 0x200, source, 0));
    EXPECT_EQ(Children(b).size(), 3u);
    EXPECT_TRUE(Items(head).empty());
}

}  // namespace
