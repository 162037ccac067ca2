// The item information observers: values of the selected boundaries, relationships and
// pictures merged into a set (nothing past 513 items), and previews that leave the
// history and the modified state alone and are taken back on release.
#include "engine/edit/CPlvSomaInfoObserver.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/edit/info/CPlvSomaInfoCtx.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/PresentShapeKit.h"

namespace {

constexpr uint32_t kBoundaryType = 0x4000;
// The same id carries the catalog in the sets of boundaries, relationships and pictures, so Values
// serves all three.
constexpr uint32_t kSomaCatalog = 0x4001;

// The real relationship context, whose write fails while asked to.
class FailingWriteCtx : public CPlvSomaRelationshipInfoCtx {
public:
    using CPlvSomaRelationshipInfoCtx::CPlvSomaRelationshipInfoCtx;
    bool _GetProperty(IKwzParameterSet* set) override
    {
        // The flag is tested first, so a failing write does not touch the set.
        return !s_writeFails && CPlvSomaRelationshipInfoCtx::_GetProperty(set);
    }
    // Has the form of PlvNewSomaInfoCtx so that it can be installed as the maker; only
    // relationships get the failing context, other kinds the real one.
    static IPlvSomaInfoCtx* Make(uint32_t selKind, uint8_t state)
    {
        return selKind == PLV_SELKIND_RELATIONSHIP ? new FailingWriteCtx(state) : PlvNewSomaInfoCtx(selKind, state);
    }
    // Static because the contexts are made on the observer's demand, out of the test's reach. The
    // fixture does not reset it, so a test that sets it must clear it.
    inline static bool s_writeFails = false;
};

class SomaInfoTest : public PresentShapeTest {
protected:
    // The observers answer null during text editing, so the tests start in topic editing.
    SomaInfoTest() { marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TOPIC); }
    template <class Item>
    Item* Attach(CPlvNeuron* topic)
    {
        auto* item = new Item;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
        return item;
    }
    CPlvSomaBoundary* Boundary(CPlvNeuron* topic, uint32_t type, uint32_t catalog)
    {
        auto* item = Attach<CPlvSomaBoundary>(topic);
        item->_SetBoundary(type);
        item->_SetBoundaryCatalog(catalog);
        return item;
    }
    // Ids absent from the set stay out of the map, so a value the items do not share can be told
    // from a shared 0.
    static std::map<uint32_t, int32_t> Values(IKwzParameterSet* set)
    {
        std::map<uint32_t, int32_t> values;
        CKwzParameterSet in(set, true);
        for (uint32_t id : {kBoundaryType, kSomaCatalog})
            if (in.ItemExist(id))
                values[id] = in.GetInt(id);
        return values;
    }
    // A set that was read successfully is kept, so a test that changes the selection afterwards
    // calls this before reading again.
    void Update()
    {
        // The cast gives the null pointer a type, which selects the constructor that takes a
        // CPlvList.
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), 2, 0);
        marker->_OnUpdate(&update);
    }

    PlvSomaInfoCtxMaker::Scoped contexts{PlvNewSomaInfoCtx};
    IPlvSomaInfoObserver& boundaries = *marker->_GetBoundaryInfoObserver();
    IPlvSomaInfoObserver& relationships = *marker->_GetRelationshipInfoObserver();
    IPlvSomaInfoObserver& pictures = *marker->_GetPictureInfoObserver();
};

TEST_F(SomaInfoTest, AReadMergesTheSelectedItemsUpTo513)
{
    CPlvSomaBoundary* first = Boundary(a, 1, 5);
    CPlvSomaBoundary* second = Boundary(b, 2, 5);
    EXPECT_EQ(boundaries._GetProperties(), nullptr) << "no boundary selected";
    ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(first));
    ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(second));
    IKwzParameterSet* read = boundaries._GetProperties();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Values(read), (std::map<uint32_t, int32_t>{{kSomaCatalog, 5}})) << "the types differ";
    // The two boundaries above and these 511 make 513, the last count that is still merged.
    for (int i = 0; i < 511; ++i)
        ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(Boundary(c, 2, 5)));
    Update();
    // The one value is the catalog, 5 throughout; the types 1 and 2 still differ.
    EXPECT_EQ(Values(boundaries._GetProperties()).size(), 1u) << "513 items";
    ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(Boundary(c, 2, 5)));
    Update();
    read = boundaries._GetProperties();
    ASSERT_NE(read, nullptr);
    // Past the limit the answer is an empty set, not null; null is for no selected boundary or for
    // text editing.
    EXPECT_TRUE(Values(read).empty()) << "the 514th item gives no property";
    CaretAt(a, 0, 0);
    Update();
    EXPECT_EQ(relationships._GetProperties(), nullptr) << "text editing";
}

// A set that cannot be written is not answered as fresh.
TEST_F(SomaInfoTest, AFailedWriteAnswersNullAndStaysStale)
{
    // Takes the place of the fixture's maker until the test ends, so it must be installed before
    // the observer first needs a context.
    PlvSomaInfoCtxMaker::Scoped failing{FailingWriteCtx::Make};
    ASSERT_TRUE(marker->_GetRange()->_SelectRelationship(Attach<CPlvSomaRelationship>(a)));
    FailingWriteCtx::s_writeFails = true;
    EXPECT_EQ(relationships._GetProperties(), nullptr);
    FailingWriteCtx::s_writeFails = false;
    // Read again without Update in between: had the failed set been kept as fresh, this would not
    // bring the catalog.
    IKwzParameterSet* read = relationships._GetProperties();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Values(read).count(kSomaCatalog), 1u);
}

TEST_F(SomaInfoTest, APreviewLeavesHistoryAndModifiedStateAndIsTakenBack)
{
    CPlvSomaBoundary* first = Boundary(a, 1, 5);
    CPlvSomaBoundary* second = Boundary(b, 2, 6);
    CKwzParameterSet catalog(KwzCreateParameterSet(PLVSET_BOUNDARY), false);
    ASSERT_TRUE(catalog.SetInt(kSomaCatalog, 6, 9));
    SelectTopics({a});
    EXPECT_FALSE(boundaries._LivePreview(catalog.GetInterface())) << "topics selected";
    // The selected topics have to go first, as a preview is refused while they are selected.
    marker->_GetRange()->_CancelSelection(true);
    ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(first));
    ASSERT_TRUE(marker->_GetRange()->_SelectBoundary(second));
    // Building and selecting the items may have left traces, so the flag is cleared and the
    // history measured here; only what the preview adds is then judged.
    sheet._SetModifiedFlag(0);
    const std::size_t history = Undo().items.size();
    ASSERT_TRUE(boundaries._SetSnapshot());
    EXPECT_FALSE(boundaries._SetSnapshot()) << "one snapshot at a time";
    ASSERT_TRUE(boundaries._LivePreview(catalog.GetInterface()));
    EXPECT_EQ(first->_GetBoundaryCatalog(), 9u);
    EXPECT_EQ(second->_GetBoundaryCatalog(), 9u);
    EXPECT_EQ(Undo().items.size(), history);
    EXPECT_EQ(sheet._IsModified(), 0u);
    marker->_PauseLivewPreview(1);
    // While previews are paused the release is refused but the snapshot survives, which is why the
    // same call succeeds after the pause.
    EXPECT_FALSE(boundaries._ReleaseSnapshot(true));
    marker->_PauseLivewPreview(0);
    ASSERT_TRUE(boundaries._ReleaseSnapshot(true));
    // Each boundary gets its own value back, 5 and 6, although the preview gave both 9.
    EXPECT_EQ(first->_GetBoundaryCatalog(), 5u);
    EXPECT_EQ(second->_GetBoundaryCatalog(), 6u);
    EXPECT_EQ(first->_GetBoundary(), 1);
    // The successful release used up the snapshot, so a second one has nothing to restore.
    EXPECT_FALSE(boundaries._ReleaseSnapshot(true)) << "nothing kept";
}

// A picture's snapshot holds its shape id; a release without restore keeps the preview
// and gives the reference back.
TEST_F(SomaInfoTest, APictureReleasedWithoutRestoreKeepsThePreviewAndNoReference)
{
    auto* picture = Attach<CPlvSomaPicture>(a);
    picture->_SetPictureCatalog(401);
    Give(picture, ShapeValue{PRESENT_FILL_SOLID, 25, 8, 0});
    // A copy of all reference counts, taken before the snapshot adds its own, to compare with at
    // the end.
    const std::map<uint32_t, int> refs = drawing.table.refs;
    // No picture is selected; the observer finds the pictures through the topic at the caret.
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(root, a, 0);
    marker->_GetRange()->_SetTopicPos(&caret, 0);
    ASSERT_TRUE(pictures._SetSnapshot());
    EXPECT_NE(drawing.table.refs, refs) << "the record holds the id";
    CKwzParameterSet catalog(KwzCreateParameterSet(PLVSET_PICTURE), false);
    ASSERT_TRUE(catalog.SetInt(kSomaCatalog, 6, 405));
    ASSERT_TRUE(pictures._LivePreview(catalog.GetInterface()));
    EXPECT_EQ(picture->_GetPictureCatalog(), 405u);
    ASSERT_TRUE(pictures._ReleaseSnapshot(false));
    EXPECT_EQ(picture->_GetPictureCatalog(), 405u);
    ExpectRefs(refs);
    // The preview's value is read back as the picture's own, and the boundary type is absent from
    // a picture's set.
    EXPECT_EQ(Values(pictures._GetProperties()), (std::map<uint32_t, int32_t>{{kSomaCatalog, 405}}));
}

// A new catalog gives an unfilled frame line a fill, which is a new shape: the restoring
// release gives each picture its own shape back and leaves no reference behind.
TEST_F(SomaInfoTest, APreviewedFrameLineIsTakenBackWithItsShape)
{
    auto* unfilled = Attach<CPlvSomaPicture>(a);
    auto* filled = Attach<CPlvSomaPicture>(a);
    // The two pictures differ only in the fill of the frame line, so any difference in what the
    // preview does to them comes from that.
    Give(unfilled, ShapeValue{PRESENT_FILL_NONE, 25, 8, 0});
    Give(filled, ShapeValue{PRESENT_FILL_SOLID, 25, 8, 0});
    // Ids are compared rather than shape values, since an equal shape under another id would not
    // prove that the picture got its own back.
    const uint32_t unfilledID = unfilled->_GetPresentShapeID();
    const uint32_t filledID = filled->_GetPresentShapeID();
    const std::map<uint32_t, int> refs = drawing.table.refs;
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(root, a, 0);
    marker->_GetRange()->_SetTopicPos(&caret, 0);
    ASSERT_TRUE(pictures._SetSnapshot());
    CKwzParameterSet catalog(KwzCreateParameterSet(PLVSET_PICTURE), false);
    ASSERT_TRUE(catalog.SetInt(kSomaCatalog, 9, 405));
    ASSERT_TRUE(pictures._LivePreview(catalog.GetInterface()));
    EXPECT_EQ(Of(unfilled).lineFill, PRESENT_FILL_SOLID);
    EXPECT_NE(unfilled->_GetPresentShapeID(), unfilledID);
    EXPECT_EQ(filled->_GetPresentShapeID(), filledID) << "a filled line is kept";
    EXPECT_EQ(filled->_GetPictureCatalog(), 405u);
    ASSERT_TRUE(pictures._ReleaseSnapshot(true));
    EXPECT_EQ(unfilled->_GetPresentShapeID(), unfilledID);
    // Neither picture was given a catalog, so 1 is the value a new picture starts with.
    EXPECT_EQ(unfilled->_GetPictureCatalog(), 1u);
    EXPECT_EQ(filled->_GetPictureCatalog(), 1u);
    // Neither the snapshot's hold on the shapes nor the shape made for the preview may still be
    // counted.
    ExpectRefs(refs);
}

// The relationship set also carries the z-order and the control-point offsets the
// selected relationships share.
TEST_F(SomaInfoTest, TheRelationshipReadCarriesSharedOffsets)
{
    auto* first = Attach<CPlvSomaRelationship>(a);
    auto* second = Attach<CPlvSomaRelationship>(b);
    for (CPlvSomaRelationship* item : {first, second}) {
        item->_SetCatalog(3);
        item->_SetBeginAdjustHorzOffset(120);
        ASSERT_TRUE(marker->_GetRange()->_SelectRelationship(item));
    }
    // Set on the second relationship only, so the two disagree, 0 against -40, and the id is left
    // out of the set, while the begin offset of 120 is shared and written.
    second->_SetEndAdjustVertOffset(-40);
    CKwzParameterSet read(relationships._GetProperties(), true);
    ASSERT_FALSE(read.IsEmpty());
    EXPECT_EQ(read.GetInt(kSomaCatalog), 3);
    EXPECT_EQ(read.GetInt(0x4002), 0);
    EXPECT_EQ(read.GetInt(0x4003), 120);
    // Nobody changed this offset, so both relationships still have the same starting value, and a
    // shared value is written even if it was never set.
    EXPECT_TRUE(read.ItemExist(0x4005));
    EXPECT_FALSE(read.ItemExist(0x4006)) << "0 and -40";
}

}  // namespace
