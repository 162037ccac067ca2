// The item information contexts: merging detached items of each kind into one set (a value
// the items differ in is left out), reading a set (only the ids an apply takes), applying
// to an item (its topic laid out again; a picture's unfilled line given a fill), copying.
#include "engine/edit/info/CPlvSomaInfoCtx.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/edit/CPlvSomaInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "tests/engine/edit/support/NestedLineFill.h"
#include "tests/engine/model/support/PresentDoubles.h"

namespace {

using Values = std::map<uint32_t, int32_t>;

Values Read(IKwzParameterSet* set)
{
    // Collects the set into a plain map so that a test can compare ids and values in one step. An
    // empty set yields position 0 and so an empty map.
    Values values;
    CKwzParameterSet in(set, true);
    KWZPOSITION at = in.EnumItem();
    for (bool more = at != 0; more;) {
        uint32_t id = 0;
        // The answer only says whether another item follows, so the id just fetched is still
        // stored when it is false. Testing it before the store would lose the last item.
        more = in.NextItemID(at, id);
        values[id] = in.GetInt(id);
    }
    return values;
}

// What the context writes into a set of the type.
Values Written(IPlvSomaInfoCtx& context, uint32_t setType = 547)
{
    // A fresh set holds nothing beforehand, so everything read back from it was written by the
    // context.
    CKwzParameterSet set(KwzCreateParameterSet(setType), false);
    EXPECT_TRUE(context._GetProperty(set.GetInterface()));
    EXPECT_EQ(set.GetSetID(), setType) << "the set keeps its type";
    return Read(set.GetInterface());
}

// Builds a set holding exactly these ids, each as a 32-bit integer. The checks here are EXPECT
// because an ASSERT cannot be used in a function that returns a value.
CKwzParameterSet SetOf(const Values& values, uint32_t setType = 547)
{
    CKwzParameterSet set(KwzCreateParameterSet(setType), false);
    for (const auto& [id, value] : values)
        EXPECT_TRUE(set.SetInt(id, KWZ_PARAM_INT32, value));
    return set;
}

// The maker returns a bare pointer that the caller owns. It is null for a kind without a context,
// so callers check the result before using it. Each id starts unset, so a state seen later comes
// from a merge, a set or an explicit call.
std::unique_ptr<IPlvSomaInfoCtx> NewContext(uint32_t selKind)
{
    return std::unique_ptr<IPlvSomaInfoCtx>(PlvNewSomaInfoCtx(selKind, PLVINFO_UNSET));
}

// Detached items held as the map holds them: released before they go.
template <class Item>
struct Held {
    Item item;
    // The destructor body runs before the item member is destroyed, so the item is still whole
    // when it is released.
    ~Held() { item._ReleaseCtrl(nullptr); }
};

// Items of any kind hang on one topic without a map around them. The topic's map flag then shows
// whether an apply asked for a new layout.
class SomaInfoCtxTest : public ::testing::Test {
protected:
    // The flags are cleared first so that a mark seen later was put there by the code under test.
    SomaInfoCtxTest() { topic._SetInvalidFlags(0, false); }
    ~SomaInfoCtxTest() override { topic._ReleaseCtrl(nullptr); }

    template <class Item>
    Item& Make()
    {
        // The holder is kept as a shared pointer to void, which still remembers the real type, so
        // the right destructor releases the item. The item lives on the heap, so the returned
        // reference stays good when the vector grows.
        auto held = std::make_shared<Held<Item>>();
        held->item._SetParentNeuron(&topic);
        m_items.push_back(held);
        return held->item;
    }
    CPlvSomaBoundary& Boundary(uint32_t type, uint32_t catalog)
    {
        CPlvSomaBoundary& item = Make<CPlvSomaBoundary>();
        item._SetBoundary(type);
        item._SetBoundaryCatalog(catalog);
        return item;
    }
    // Catalog, z-order and horizontal begin offset vary by argument. The vertical begin offset is
    // fixed at -5 so that any two of these items agree on it, and the end offsets are not set.
    CPlvSomaRelationship& Relationship(uint32_t catalog, uint32_t zorder, int32_t beginX)
    {
        CPlvSomaRelationship& item = Make<CPlvSomaRelationship>();
        item._SetCatalog(catalog);
        item._SetZorder(zorder);
        item._SetBeginAdjustHorzOffset(beginX);
        item._SetBeginAdjustVertOffset(-5);
        return item;
    }
    // The height is fixed at 3000 and only margin 0 is set, so two pictures can differ only in
    // catalog, width and that margin.
    CPlvSomaPicture& Picture(uint32_t catalog, int32_t width, int leftMargin)
    {
        CPlvSomaPicture& item = Make<CPlvSomaPicture>();
        item._SetPictureCatalog(catalog);
        item._SetWidth(width);
        item._SetHeight(3000);
        item._SetInsideMargin(0, leftMargin);
        return item;
    }
    bool TopicMarked() const { return (topic._GetInvalidFlags() & PLVNEURON_INVALID_MAP) != 0; }

    // Members are destroyed in reverse order: the items go first, while the topic they point to
    // still exists, then the topic, and the drawing engine last.
    ScopedPresentEngine drawing;
    CPlvNeuron topic;

private:
    std::vector<std::shared_ptr<void>> m_items;
};

// What the selected items agree on is written, what they differ in is not; a context
// that merged nothing writes nothing.
TEST_F(SomaInfoCtxTest, AReadWritesWhatEveryMergedItemShares)
{
    struct Case {
        const char* name;
        uint32_t selKind;
        // A function rather than a list, so the items are made when the case runs. They stay alive
        // in the fixture until the test ends.
        std::function<std::vector<CPlvSomaComponent*>()> items;
        Values expected;
    };
    const Case cases[] = {
        {"boundaries of one type, two catalogs",
         PLV_SELKIND_BOUNDARY,
         [&] {
             // Both types are 1, so 0x4000 is written; catalogs 3 and 4 differ, so 0x4001 is left
             // out.
             return std::vector<CPlvSomaComponent*>{&Boundary(1, 3), &Boundary(1, 4)};
         },
         {{0x4000, 1}}},
        {"one boundary",
         PLV_SELKIND_BOUNDARY,
         [&] { return std::vector<CPlvSomaComponent*>{&Boundary(4, 5)}; },
         {{0x4000, 4}, {0x4001, 5}}},
        {"relationships of one catalog, two z-orders and begin offsets",
         PLV_SELKIND_RELATIONSHIP,
         [&] {
             // Z-orders 0 and 1 drop 0x4002, and offsets 10 and 20 drop 0x4003. The shared -5
             // stays as 0x4004, and the two offsets the helper does not set are equal at 0, so
             // they are written too.
             return std::vector<CPlvSomaComponent*>{&Relationship(7, 0, 10), &Relationship(7, 1, 20)};
         },
         {{0x4001, 7}, {0x4004, -5}, {0x4005, 0}, {0x4006, 0}}},
        {"pictures of one catalog, two widths and left margins",
         PLV_SELKIND_PICTUREINFO,
         [&] {
             // Widths 5000 and 6000 drop 0x4002, and margins 40 and 50 drop 0x4004. The common
             // height 3000 and the three margins left at 0 remain.
             return std::vector<CPlvSomaComponent*>{&Picture(2, 5000, 40), &Picture(2, 6000, 50)};
         },
         {{0x4001, 2}, {0x4003, 3000}, {0x4005, 0}, {0x4006, 0}, {0x4007, 0}}},
        {"nothing merged", PLV_SELKIND_RELATIONSHIP, [] { return std::vector<CPlvSomaComponent*>{}; }, {}},
        {"an item of another kind",
         PLV_SELKIND_PICTUREINFO,
         [&] { return std::vector<CPlvSomaComponent*>{&Boundary(1, 1)}; },
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<IPlvSomaInfoCtx> context = NewContext(test.selKind);
        ASSERT_NE(context, nullptr);
        for (CPlvSomaComponent* item : test.items())
            context->_MergeFromSoma(item);
        // A stale value in the set goes with the write.
        CKwzParameterSet set = SetOf({{0x4009, 1}});
        // The call succeeds even when nothing was merged; the set is then simply left empty.
        ASSERT_TRUE(context->_GetProperty(set.GetInterface()));
        EXPECT_EQ(Read(set.GetInterface()), test.expected);
    }
}

TEST_F(SomaInfoCtxTest, StatesFollowTheMergedValues)
{
    CPlvSomaBoundaryInfoCtx context(PLVINFO_UNSET);
    EXPECT_FALSE(context._HasMixed());
    context._MergeFromSoma(&Boundary(1, 3));
    EXPECT_TRUE(context._IsSpecified(0x4001));
    context._MergeFromSoma(&Boundary(1, 4));
    EXPECT_EQ(context._GetState(0x4001), PLVINFO_MIXED);
    // The catalogs arrive as 3, 4, 3. The last equals the first, yet the id must not become
    // specified again, or the result would hide the item that differed.
    context._MergeFromSoma(&Boundary(1, 3));
    EXPECT_EQ(context._GetState(0x4001), PLVINFO_MIXED) << "mixed stays mixed";
    EXPECT_TRUE(context._HasMixed());
    // Ids outside the context are never seen and change nothing.
    context._SetState(0x4002, PLVINFO_SPECIFIED);
    // The boundary context covers 0x4000 and 0x4001, so these two calls try the id just past each
    // end.
    context._SetState(0x3FFF, PLVINFO_SPECIFIED);
    EXPECT_EQ(context._GetState(0x4002), PLVINFO_UNSET);
    EXPECT_EQ(context._GetState(0x3FFF), PLVINFO_UNSET);
    // Setting all the states at once also overwrites a mixed one, which a merge does not do.
    context._SetTags(PLVINFO_SPECIFIED);
    EXPECT_FALSE(context._HasMixed());
}

// A set is read only for the ids an apply takes; the others are nothing found.
TEST_F(SomaInfoCtxTest, ASetIsReadForTheAppliedIdsOnly)
{
    struct Case {
        const char* name;
        uint32_t selKind;
        Values set;
        // True when the set held no id that this kind takes, even if it held others. One accepted
        // id is enough to make it false, as with the relationship catalog that comes along with a
        // z-order.
        bool nothing;
        Values written;
    };
    const Case cases[] = {
        {"relationship offsets",
         PLV_SELKIND_RELATIONSHIP,
         {{0x4003, 1}, {0x4004, 2}, {0x4005, 3}, {0x4006, 4}},
         true,
         {}},
        {"relationship catalog and z-order",
         PLV_SELKIND_RELATIONSHIP,
         {{0x4001, 9}, {0x4002, 1}},
         false,
         {{0x4001, 9}}},
        {"picture size and margins", PLV_SELKIND_PICTUREINFO, {{0x4002, 900}, {0x4004, 3}}, true, {}},
        {"picture catalog", PLV_SELKIND_PICTUREINFO, {{0x4001, 4}}, false, {{0x4001, 4}}},
        {"boundary type and catalog",
         PLV_SELKIND_BOUNDARY,
         {{0x4000, 4}, {0x4001, 6}},
         false,
         {{0x4000, 4}, {0x4001, 6}}},
        {"boundary, nothing of its own", PLV_SELKIND_BOUNDARY, {{0x4002, 4}}, true, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<IPlvSomaInfoCtx> context = NewContext(test.selKind);
        CKwzParameterSet set = SetOf(test.set);
        // Starts as the opposite of the expected answer, so a call that never writes the flag
        // fails the check.
        bool nothing = !test.nothing;
        EXPECT_TRUE(context->_SetProperty(set.GetInterface(), &nothing));
        EXPECT_EQ(nothing, test.nothing);
        // Reading the context back shows that the ignored ids left no value behind: the z-order 1
        // given as 0x4002 does not come out again.
        EXPECT_EQ(Written(*context), test.written);
    }
}

TEST_F(SomaInfoCtxTest, AnApplyWritesTheSpecifiedIdsAndLaysTheTopicOutAgain)
{
    CPlvSomaBoundary& boundary = Boundary(1, 3);
    CPlvSomaBoundaryInfoCtx onlyCatalog(PLVINFO_UNSET);
    bool nothing = true;
    // The temporary set lives only until the end of this statement, so the apply below works from
    // values the context has taken out of it.
    ASSERT_TRUE(onlyCatalog._SetProperty(SetOf({{0x4001, 8}}).GetInterface(), &nothing));
    onlyCatalog._ApplyToSoma(&boundary);
    EXPECT_EQ(boundary._GetBoundary(), 1) << "the type was not specified";
    EXPECT_EQ(boundary._GetBoundaryCatalog(), 8u);
    EXPECT_TRUE(TopicMarked());

    // Merged values that are not applied leave the item and its topic alone.
    topic._SetInvalidFlags(0, false);
    CPlvSomaRelationship& relationship = Relationship(2, 0, 10);
    CPlvSomaRelationshipInfoCtx merged(PLVINFO_UNSET);
    merged._MergeFromSoma(&Relationship(5, 1, 99));
    // The merge also took z-order 1 and begin offset 99. With the catalog mixed, the apply has
    // nothing to write, because those other values are read for display but not applied.
    merged._SetState(0x4001, PLVINFO_MIXED);
    merged._ApplyToSoma(&relationship);
    EXPECT_EQ(relationship._GetCatalog(), 2u);
    EXPECT_EQ(relationship.GetBeginAdjustHorzOffset(), 10);
    EXPECT_FALSE(TopicMarked());
    // The state changes but the merged value is kept, so the next apply writes catalog 5. The
    // z-order stays 0 although 1 was merged.
    merged._SetSpecified(0x4001);
    merged._ApplyToSoma(&relationship);
    EXPECT_EQ(relationship._GetCatalog(), 5u);
    EXPECT_EQ(relationship._GetZorder(), 0u);
    EXPECT_TRUE(TopicMarked());
    // An item of another kind is left alone.
    merged._ApplyToSoma(&boundary);
    EXPECT_EQ(boundary._GetBoundaryCatalog(), 8u);
}

// A shape context that takes the line fill of a shape set in the nested form, noting
// the colour it was given.
class NestedLineCtx : public TestShapeCtx {
public:
    using TestShapeCtx::TestShapeCtx;
    // Answers false, with the shape reported as unchanged, when the set does not carry the nested
    // form.
    bool SetParameterSet(IKwzParameterSet* set, bool* unchanged) override
    {
        uint8_t type = 0;
        uint64_t color = 0;
        *unchanged = true;
        if (!ReadNestedLineFill(set, &type, &color))
            return false;
        colors.push_back(color);
        // The old fill type must be compared before it is overwritten, otherwise every call would
        // report no change. None to solid reports a change; solid to solid does not.
        auto& value = static_cast<TestShape*>(GetPresentShape())->value;
        *unchanged = value.lineFill == type;
        value.lineFill = type;
        return true;
    }
    // Static because the engine creates and frees the contexts itself, so a test can only see the
    // colours after the contexts are gone. A test clears the list before it starts.
    inline static std::vector<uint64_t> colors;
};

class NestedLineEngine : public ScopedPresentEngine {
public:
    // The context starts from the value of the shape given, or from a default value when there is
    // none.
    IPresentShapeCtx* CreateShapeCtx(IPresentShape* shape) override
    {
        return new NestedLineCtx(shape != nullptr ? static_cast<TestShape*>(shape)->value : ShapeValue{});
    }
    // Deletes as the same type that CreateShapeCtx allocated; the two must stay a pair.
    void FreeShapeCtx(IPresentShapeCtx* ctx) override { delete static_cast<NestedLineCtx*>(ctx); }
};

// A new frame needs a line to show: an unfilled line becomes solid red, a filled one stays.
TEST(SomaPictureInfoCtxTest, ACatalogGivesAnUnfilledLineAFill)
{
    // Declared before the pictures so that it outlives them, as they release their shapes on the
    // way out.
    NestedLineEngine drawing;
    NestedLineCtx::colors.clear();
    Held<CPlvSomaPicture> unfilled;
    Held<CPlvSomaPicture> filled;
    Held<CPlvSomaPicture> untouched;
    const auto give = [&](CPlvSomaPicture& picture, uint8_t lineFill) {
        const uint32_t id = drawing.table.Find(ShapeValue{lineFill, 40, PRESENT_FILL_SOLID, 0});
        // The picture takes the shape before the table's reference is released. In the other order
        // the shape could be gone before the picture holds it.
        picture._SetPresentShapeID(id, false);
        drawing.table.ReleaseShape(id);
    };
    give(unfilled.item, PRESENT_FILL_NONE);
    give(filled.item, PRESENT_FILL_GRADIENT);
    give(untouched.item, PRESENT_FILL_NONE);
    CPlvSomaPictureInfoCtx context(PLVINFO_UNSET);
    bool nothing = true;
    ASSERT_TRUE(context._SetProperty(SetOf({{0x4001, 3}}, 539).GetInterface(), &nothing));
    // Noted before the apply, so the later comparison shows that the filled picture kept the very
    // same shape.
    const uint32_t filledID = filled.item._GetPresentShapeID();
    context._ApplyToSoma(&unfilled.item);
    context._ApplyToSoma(&filled.item);
    EXPECT_EQ(unfilled.item._GetPictureCatalog(), 3u);
    EXPECT_EQ(filled.item._GetPictureCatalog(), 3u);
    EXPECT_EQ(drawing.table.Value(unfilled.item._GetPresentShapeID()).lineFill, PRESENT_FILL_SOLID);
    // Exactly one colour was noted: the unfilled picture was given a line and the gradient one was
    // not touched.
    EXPECT_EQ(NestedLineCtx::colors, std::vector<uint64_t>{0x00FF0000FF000000});
    EXPECT_EQ(filled.item._GetPresentShapeID(), filledID);
    // Without a catalog nothing is done.
    CPlvSomaPictureInfoCtx empty(PLVINFO_UNSET);
    empty._ApplyToSoma(&untouched.item);
    EXPECT_EQ(drawing.table.Value(untouched.item._GetPresentShapeID()).lineFill, PRESENT_FILL_NONE);
    // The catalog is still the one a new picture starts with.
    EXPECT_EQ(untouched.item._GetPictureCatalog(), 1u);
}

TEST_F(SomaInfoCtxTest, AssignCopiesValuesAndStatesOfItsOwnKind)
{
    CPlvSomaPictureInfoCtx from(PLVINFO_UNSET);
    from._MergeFromSoma(&Picture(5, 4000, 12));
    from._SetState(0x4002, PLVINFO_MIXED);
    // Starts with every id specified, so the mixed state found later at 0x4002 can only have come
    // from the copy.
    CPlvSomaPictureInfoCtx to(PLVINFO_SPECIFIED);
    ASSERT_TRUE(to._Assign(&from));
    EXPECT_EQ(Written(to, 539), Written(from, 539));
    EXPECT_EQ(to._GetState(0x4002), PLVINFO_MIXED);
    CPlvSomaRelationshipInfoCtx relationship(PLVINFO_UNSET);
    relationship._MergeFromSoma(&Relationship(4, 1, 7));
    CPlvSomaRelationshipInfoCtx copy(PLVINFO_UNSET);
    ASSERT_TRUE(copy._Assign(&relationship));
    EXPECT_EQ(Written(copy), Written(relationship));
    // A refused copy must leave the target as it was, which the next check confirms by comparing
    // it with its first source again.
    EXPECT_FALSE(copy._Assign(&from)) << "another kind";
    EXPECT_EQ(Written(copy), Written(relationship));
}

TEST(SomaInfoCtxMakerTest, MakesTheContextOfTheSelectionKind)
{
    // Both starting states are tried, to show that the maker passes the state on to the context
    // instead of using a fixed one.
    for (uint8_t state : {PLVINFO_UNSET, PLVINFO_SPECIFIED}) {
        std::unique_ptr<IPlvSomaInfoCtx> boundary(PlvNewSomaInfoCtx(PLV_SELKIND_BOUNDARY, state));
        std::unique_ptr<IPlvSomaInfoCtx> relationship(PlvNewSomaInfoCtx(PLV_SELKIND_RELATIONSHIP, state));
        std::unique_ptr<IPlvSomaInfoCtx> picture(PlvNewSomaInfoCtx(PLV_SELKIND_PICTUREINFO, state));
        // The cast also yields null for a null pointer, so this covers both a missing context and
        // one of the wrong kind.
        EXPECT_NE(dynamic_cast<CPlvSomaBoundaryInfoCtx*>(boundary.get()), nullptr);
        EXPECT_NE(dynamic_cast<CPlvSomaRelationshipInfoCtx*>(relationship.get()), nullptr);
        EXPECT_NE(dynamic_cast<CPlvSomaPictureInfoCtx*>(picture.get()), nullptr);
        EXPECT_EQ(boundary->_GetState(0x4001), state);
    }
    EXPECT_EQ(PlvNewSomaInfoCtx(PLV_SELKIND_TOPIC, PLVINFO_UNSET), nullptr);
}

}  // namespace
