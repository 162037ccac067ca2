// The paragraph shape context: gathering a selection into specified, unset and mixed
// states, the parameter-set exchange with its nested tab, numbering and bullet sets,
// applying, matching and the record form.
#include <gtest/gtest.h>

#include <set>

#include "engine/text/para/CPlvParaShapeCtx.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/CharShapeFixtures.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

// Ids that address a property; the others have a state byte only.
const std::set<uint32_t> kPlainIds = {
    PLV_PSP_LEFTMARGIN,     PLV_PSP_RIGHTMARGIN,        PLV_PSP_INDENTATION,        PLV_PSP_PREVSPACING,
    PLV_PSP_NEXTSPACING,    PLV_PSP_LINESPACINGTYPE,    PLV_PSP_LINESPACING,        PLV_PSP_ALIGNTYPE,
    PLV_PSP_BREAKLATINWORD, PLV_PSP_BREAKNONLATINWORD,  PLV_PSP_TEXTALIGNMENT,      PLV_PSP_HEADINGTYPE,
    PLV_PSP_LEVEL,          PLV_PSP_AUTOSPACEEASIANENG, PLV_PSP_AUTOSPACEEASIANNUM, PLV_PSP_TABDEF};

// Members are built in declaration order and destroyed in reverse, so env is there before the set
// and the table ids are made and outlives the set. The four ids are made anew for each test,
// because gtest builds a fresh fixture every time.
struct ParaShapeCtx : ::testing::Test {
    ParaShapeEnv env;
    CKwzParameterSet set{KwzCreateParameterSet(PLVSET_PARA_SHAPE), false};
    // The argument is the start number: the nested numbering set read back later holds 7.
    // otherNumbering differs by its 8, so the two have separate ids that a comparison can tell
    // apart.
    const int32_t numbering = ParaShapeEnv::NewNumbering(7);
    const int32_t otherNumbering = ParaShapeEnv::NewNumbering(8);
    const int32_t bullet = ParaShapeEnv::NewBullet(L'*');
    const int32_t tabDef = ParaShapeEnv::NewTabDef(4000);

    // A shape whose every property differs from the default.
    CPlvParaShape Shape(uint32_t heading = KWZ_HEADING_NONE, int32_t headingId = 0) const
    {
        CPlvParaShape s;
        s._Init(0);
        s._SetLeftMargin(201);
        s._SetRightMargin(-40);
        s._SetIndentation(-401);
        s._SetPrevSpacing(300);
        s._SetNextSpacing(120);
        s._SetLineSpacingType(KWZ_LINESPACING_FIXED);
        s._SetLineSpacing(2000);
        s._SetAlignType(3);
        s._SetBreakLatinWord(2);
        s._SetBreakNonLatinWord(0);
        s._SetTextAlignment(KWZ_TEXTALIGN_CENTER);
        s._SetLevel(5);
        s._SetAutoSpaceEAsianEng(1);
        s._SetAutoSpaceEAsianNum(1);
        s._SetTabDefID(tabDef);
        // The type goes in before the ids. The one headingId is then handed to both id setters,
        // and the tests count on just the one that fits the type having an effect: a bulleted
        // shape ends with its bullet and without a specified numbering.
        s._SetHeadingType(heading);
        s._SetNumberingID(headingId);
        s._SetBulletID(headingId);
        return s;
    }
    // Binding to the shape makes == compare the properties and leave the states out. A context
    // with mixed states can therefore still equal the first shape it gathered.
    static const CPlvParaShape& AsShape(const CPlvParaShapeCtx& ctx) { return ctx; }
    // Walks the half-open id range from PLV_PSP_FIRST. Each id has one state, so a result of
    // PLV_PSP_COUNT ids means that the whole context is in that state, and an empty result that no
    // id is.
    static std::set<uint32_t> IdsInState(const CPlvParaShapeCtx& ctx, uint8_t state)
    {
        std::set<uint32_t> ids;
        for (uint32_t id = PLV_PSP_FIRST; id < PLV_PSP_FIRST + PLV_PSP_COUNT; ++id) {
            if (ctx._GetState(id) == state)
                ids.insert(id);
        }
        return ids;
    }
};

TEST_F(ParaShapeCtx, OneShapeSpecifiesExactlyItsProperties)
{
    const struct {
        uint32_t heading;
        int32_t id;
        uint32_t headingState;  // 16415 or 16416 specified as well, or 0
    } cases[] = {{KWZ_HEADING_NONE, 0, 0},
                 {KWZ_HEADING_NUMBERING, numbering, PLV_PSP_NUMBERING},
                 {KWZ_HEADING_BULLET, bullet, PLV_PSP_BULLET}};
    for (const auto& c : cases) {
        // Read before the inner block opens. The shape and the context die at the end of that
        // block, so the count taken after it must be back at this value. The other two headings
        // have no numbering to count and use 0.
        const int32_t refs = c.heading == KWZ_HEADING_NUMBERING ? ParaShapeEnv::NumberingRefs(numbering) : 0;
        {
            const CPlvParaShape shape = Shape(c.heading, c.id);
            CPlvParaShapeCtx ctx(PLV_CS_UNSET);
            EXPECT_EQ(IdsInState(ctx, PLV_CS_UNSET).size(), PLV_PSP_COUNT);
            ctx._Combine(shape);
            EXPECT_TRUE(AsShape(ctx) == shape) << c.heading;
            // Starts from the 16 plain ids; a numbered or bulleted shape adds one for its heading,
            // giving 17. The id of the other heading kind must not turn up, as the sets are
            // compared for equality.
            std::set<uint32_t> expected = kPlainIds;
            if (c.headingState)
                expected.insert(c.headingState);
            EXPECT_EQ(IdsInState(ctx, PLV_CS_SPECIFIED), expected) << c.heading;
            EXPECT_EQ(IdsInState(ctx, PLV_CS_MIXED).size(), 0u);
        }
        // Context and shape gave back every heading reference they took.
        if (c.heading == KWZ_HEADING_NUMBERING) {
            EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), refs);
        }
    }
}

TEST_F(ParaShapeCtx, DifferencesBecomeMixedAndStaySo)
{
    const CPlvParaShape first = Shape(KWZ_HEADING_NUMBERING, numbering);
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture. The fixture comes in as the
        // second argument for the rows that need otherNumbering or bullet.
        void (*change)(CPlvParaShape&, const ParaShapeCtx&);
        std::set<uint32_t> mixed;
    } cases[] = {
        {"left margin", [](CPlvParaShape& s, const ParaShapeCtx&) { s._SetLeftMargin(501); }, {PLV_PSP_LEFTMARGIN}},
        {"line spacing type",
         [](CPlvParaShape& s, const ParaShapeCtx&) { s._SetLineSpacingType(KWZ_LINESPACING_BETWEENLINES); },
         {PLV_PSP_LINESPACINGTYPE}},
        {"line spacing", [](CPlvParaShape& s, const ParaShapeCtx&) { s._SetLineSpacing(1000); }, {PLV_PSP_LINESPACING}},
        {"level", [](CPlvParaShape& s, const ParaShapeCtx&) { s._SetLevel(0); }, {PLV_PSP_LEVEL}},
        {"auto space",
         [](CPlvParaShape& s, const ParaShapeCtx&) { s._SetAutoSpaceEAsianNum(0); },
         {PLV_PSP_AUTOSPACEEASIANNUM}},
        {"tab definition", [](CPlvParaShape& s, const ParaShapeCtx&) { s._SetTabDefID(0); }, {PLV_PSP_TABDEF}},
        {"numbering",
         [](CPlvParaShape& s, const ParaShapeCtx& f) { s._SetNumberingID(f.otherNumbering); },
         {PLV_PSP_NUMBERING}},
        {"bullet",
         [](CPlvParaShape& s, const ParaShapeCtx& f) {
             // Changing the heading kind touches three ids: the type differs, the numbering is
             // there in the first shape alone and the bullet in the second alone. A property that
             // one shape has and the other lacks counts as mixed too.
             s._SetHeadingType(KWZ_HEADING_BULLET);
             s._SetBulletID(f.bullet);
         },
         {PLV_PSP_HEADINGTYPE, PLV_PSP_NUMBERING, PLV_PSP_BULLET}},
    };
    for (const auto& c : cases) {
        CPlvParaShapeCtx ctx(PLV_CS_UNSET);
        CPlvParaShape second = first;
        c.change(second, *this);
        // The order matters: the first shape combined supplies the values. In the left margin row
        // the context keeps 201 after meeting 501, and just the state tells that the selection
        // disagrees.
        ctx._Combine(first);
        ctx._Combine(second);
        EXPECT_EQ(IdsInState(ctx, PLV_CS_MIXED), c.mixed) << c.what;
        EXPECT_TRUE(AsShape(ctx) == first) << c.what;
        // A third shape, equal to the first, changes nothing more.
        ctx._Combine(first);
        // The third shape agrees with the stored values, yet mixed must not fall back to
        // specified, or the result would depend on the order in which paragraphs are gathered.
        EXPECT_EQ(IdsInState(ctx, PLV_CS_MIXED), c.mixed) << c.what;
        EXPECT_TRUE(AsShape(ctx) == first) << c.what;
    }
}

TEST_F(ParaShapeCtx, SetCarriesOnlySpecifiedProperties)
{
    CPlvParaShapeCtx ctx(Shape(KWZ_HEADING_NUMBERING, numbering));
    // A stray item put in beforehand. Its absence after the call shows that _GetParameterSet
    // empties the set first, which lets the later steps of this test reuse the same set.
    set.SetUInt(0x4011, KWZ_PARAM_UINT8, 1);
    ASSERT_TRUE(ctx._GetParameterSet(set));
    EXPECT_EQ(set.GetSetID(), PLVSET_PARA_SHAPE);
    EXPECT_FALSE(set.ItemExist(0x4011));
    EXPECT_EQ(set.GetType(PLV_PSP_RIGHTMARGIN), KWZ_PARAM_INT32);
    EXPECT_EQ(set.GetInt(PLV_PSP_RIGHTMARGIN), -40);
    EXPECT_EQ(set.GetType(PLV_PSP_ALIGNTYPE), KWZ_PARAM_UINT8);
    EXPECT_EQ(set.GetUInt(PLV_PSP_ALIGNTYPE), 3u);
    EXPECT_EQ(set.GetUInt(PLV_PSP_LEVEL), 5u);
    EXPECT_EQ(set.GetUInt(PLV_PSP_LINESPACINGTYPE), KWZ_LINESPACING_FIXED);
    EXPECT_EQ(set.GetInt(PLV_PSP_LINESPACING), 2000);
    EXPECT_EQ(set.GetUInt(PLV_PSP_HEADINGTYPE), KWZ_HEADING_NUMBERING);
    CKwzParameterSet nested;
    // The tab definition travels as a nested set under PLVSET_TAB_DEF, not as a bare id under
    // PLV_PSP_TABDEF, since an id means something only within its own table.
    ASSERT_TRUE(set.GetItemSet(PLVSET_TAB_DEF, nested));
    EXPECT_EQ(nested.GetSetID(), PLVSET_TAB_DEF);
    EXPECT_TRUE(nested.ItemExist(PLV_TSP_ITEMS));
    ASSERT_TRUE(set.GetItemSet(PLVSET_NUMBERING, nested));
    EXPECT_EQ(nested.GetSetID(), PLVSET_NUMBERING);
    EXPECT_EQ(nested.GetUInt(PLV_NSP_START), 7u);
    EXPECT_FALSE(set.ItemExist(PLVSET_BULLET));
    // Of the 16 plain ids, 12 are simple items. The 2 are line spacing type and value, and the
    // three ones are the heading type, the nested tab set and the nested numbering set: 17 in all.
    EXPECT_EQ(set.GetItemCount(), 12 + 2 + 1 + 1 + 1);

    // Line spacing travels whole: no value without its type.
    const struct {
        uint8_t typeState;
        uint8_t valueState;
        bool type;
        bool value;
    } spacing[] = {{PLV_CS_MIXED, PLV_CS_SPECIFIED, false, false},
                   {PLV_CS_SPECIFIED, PLV_CS_MIXED, true, false},
                   {PLV_CS_UNSET, PLV_CS_SPECIFIED, false, false}};
    // The type decides. Mixed or unset, it holds back even a specified value; specified, it goes
    // out alone when the value is mixed.
    for (const auto& c : spacing) {
        ctx._SetState(PLV_PSP_LINESPACINGTYPE, c.typeState);
        ctx._SetState(PLV_PSP_LINESPACING, c.valueState);
        ASSERT_TRUE(ctx._GetParameterSet(set));
        EXPECT_EQ(set.ItemExist(PLV_PSP_LINESPACINGTYPE), c.type);
        EXPECT_EQ(set.ItemExist(PLV_PSP_LINESPACING), c.value);
    }

    // Without a specified heading type no heading travels; a bullet goes as set 542.
    ctx._SetState(PLV_PSP_HEADINGTYPE, PLV_CS_MIXED);
    // The numbering state is still specified here, so it is the mixed heading type alone that
    // keeps the numbering set out.
    ASSERT_TRUE(ctx._GetParameterSet(set));
    EXPECT_FALSE(set.ItemExist(PLV_PSP_HEADINGTYPE));
    EXPECT_FALSE(set.ItemExist(PLVSET_NUMBERING));
    CPlvParaShapeCtx bulleted(Shape(KWZ_HEADING_BULLET, bullet));
    ASSERT_TRUE(bulleted._GetParameterSet(set));
    ASSERT_TRUE(set.GetItemSet(PLVSET_BULLET, nested));
    EXPECT_EQ(nested.GetUInt(PLV_BSP_CHAR), static_cast<uint32_t>(L'*'));
    EXPECT_FALSE(set.ItemExist(PLVSET_NUMBERING));

    // A default-built wrapper has no set behind it, unlike the fixture's, which comes from
    // KwzCreateParameterSet. Filling it has to report failure.
    CKwzParameterSet none;
    EXPECT_FALSE(ctx._GetParameterSet(none));
}

TEST_F(ParaShapeCtx, ReadingTakesOnlyWhatTheSetHolds)
{
    CPlvParaShapeCtx ctx(PLV_CS_UNSET);
    // Starts as false so that the true expected below must have been written by the call. The flag
    // is separate from the return value: reading an empty set succeeds and reports that nothing
    // was taken.
    bool nothing = false;
    EXPECT_TRUE(ctx._SetParameterSet(set, &nothing));
    EXPECT_TRUE(nothing);

    // A line spacing type without its value changes neither.
    set.SetUInt(PLV_PSP_LINESPACINGTYPE, KWZ_PARAM_UINT8, KWZ_LINESPACING_FIXED);
    EXPECT_TRUE(ctx._SetParameterSet(set, &nothing));
    EXPECT_TRUE(nothing);
    EXPECT_EQ(ctx._GetLineSpacingType(), KWZ_LINESPACING_PERCENT);
    EXPECT_EQ(ctx._GetState(PLV_PSP_LINESPACINGTYPE), PLV_CS_UNSET);

    // The type item from the step before is still in the set, so this value completes the pair and
    // both are now taken.
    set.SetInt(PLV_PSP_LINESPACING, KWZ_PARAM_INT32, 1600);
    set.SetInt(PLV_PSP_INDENTATION, KWZ_PARAM_INT32, -801);
    set.SetUInt(PLV_PSP_ALIGNTYPE, KWZ_PARAM_UINT8, 4);
    set.SetUInt(PLV_PSP_BREAKNONLATINWORD, KWZ_PARAM_UINT8, 3);  // kept to its one bit
    EXPECT_TRUE(ctx._SetParameterSet(set, &nothing));
    EXPECT_FALSE(nothing);
    EXPECT_EQ(ctx._GetLineSpacingType(), KWZ_LINESPACING_FIXED);
    EXPECT_EQ(ctx._GetLineSpacing(), 1600);
    EXPECT_EQ(ctx._GetIndentation(), -801);
    EXPECT_EQ(ctx._GetAlignType(), 4u);
    // The item held 3, binary 11, and the low bit leaves 1.
    EXPECT_EQ(ctx._GetBreakNonLatinWord(), 1);
    // Five items in the set give exactly five specified ids. The rest stay unset, which is what
    // protects the target's own values below.
    EXPECT_EQ(IdsInState(ctx, PLV_CS_SPECIFIED),
              (std::set<uint32_t>{PLV_PSP_LINESPACINGTYPE, PLV_PSP_LINESPACING, PLV_PSP_INDENTATION, PLV_PSP_ALIGNTYPE,
                                  PLV_PSP_BREAKNONLATINWORD}));

    // Only the specified properties reach a target.
    CPlvParaShape target = Shape();
    // The target goes in with indentation -401 and line spacing 2000 and comes out with -801 and
    // 1600. Its margin, level and tab definition survive because those states are unset, whatever
    // values the context holds for them.
    ctx._ApplyTo(target);
    EXPECT_EQ(target._GetIndentation(), -801);
    EXPECT_EQ(target._GetLineSpacing(), 1600);
    EXPECT_EQ(target._GetLeftMargin(), 201);
    EXPECT_EQ(target._GetLevel(), 5u);
    EXPECT_EQ(target._GetTabDefID(), static_cast<uint32_t>(tabDef));
}

TEST_F(ParaShapeCtx, RoundTripThroughTheUserInterface)
{
    const CPlvParaShape shape = Shape(KWZ_HEADING_BULLET, bullet);
    CPlvParaShapeCtx gathered(PLV_CS_UNSET);
    gathered._Combine(shape);
    ASSERT_TRUE(gathered._GetParameterSet(set));

    // The handler's way: a fresh context reads the reply and changes a copy.
    CPlvParaShapeCtx reply(PLV_CS_UNSET);
    bool nothing = true;
    ASSERT_TRUE(reply._SetParameterSet(set, &nothing));
    EXPECT_FALSE(nothing);
    CPlvParaShape target;
    reply._ApplyTo(target);
    // The match looks at specified properties, so it shows that those carried by the set came back
    // unchanged, the bullet and tab definition included.
    EXPECT_TRUE(reply._IsMatch(shape, false));
    EXPECT_EQ(target._GetTabDefID(), static_cast<uint32_t>(tabDef));
    EXPECT_EQ(target._GetBullet()->_GetBulletChar(), L'*');
    EXPECT_EQ(target._GetLeftMargin(), 201);
    EXPECT_EQ(target._GetLevel(), 5u);

    // The masters' way: a context of their own shape, compared on reading, keeps it.
    CPlvParaShapeCtx own(shape);
    // The third argument asks for comparison with what the context already holds. Nested content
    // equal to its own then keeps the entry it has instead of taking a new one.
    ASSERT_TRUE(own._SetParameterSet(set, &nothing, true));
    EXPECT_TRUE(AsShape(own) == shape);
}

TEST_F(ParaShapeCtx, ShapeFillsASetWithEveryProperty)
{
    const CPlvParaShape shape = Shape(KWZ_HEADING_BULLET, bullet);
    // A bare shape has no states to filter by, so it writes its properties unconditionally. That
    // gives the same 17 items as a fully specified context, with the bullet set in the place of
    // the numbering set.
    ASSERT_TRUE(shape._FillParameterSet(set.GetInterface()));
    EXPECT_EQ(set.GetSetID(), PLVSET_PARA_SHAPE);
    EXPECT_EQ(set.GetItemCount(), 12 + 2 + 1 + 1 + 1);
    EXPECT_EQ(set.GetInt(PLV_PSP_INDENTATION), -401);
    EXPECT_EQ(set.GetUInt(PLV_PSP_HEADINGTYPE), KWZ_HEADING_BULLET);
    CKwzParameterSet nested;
    EXPECT_TRUE(set.GetItemSet(PLVSET_BULLET, nested));
    CPlvParaShapeCtx back(PLV_CS_UNSET);
    ASSERT_TRUE(back._SetParameterSet(set));
    // Marks every id as specified, so that the match below compares the whole shape. Without it, a
    // property missing from the set would stay unset and be skipped unnoticed.
    back._SetTags(PLV_CS_SPECIFIED);
    EXPECT_TRUE(back._IsMatch(shape, false));
    EXPECT_FALSE(shape._FillParameterSet(nullptr));
}

TEST_F(ParaShapeCtx, NumberingIsTakenOnlyWhenAskedForOrChanged)
{
    const CPlvNumberingShape* entry = GetPlvNumberingShapeTbl()->_Get(numbering);
    // The start number is 7 in the existing entry, so a row with 9 asks for a change and a row
    // with 7 does not. The apply item forces a new entry even for 7, while comparison makes one
    // for 9 alone. With neither, the nested set is ignored and the start stays 7.
    const struct {
        const char* what;
        bool compare;
        uint32_t apply;
        uint32_t start;
        bool newEntry;
        uint8_t state;
    } cases[] = {
        {"no apply item", false, 0, 9, false, PLV_CS_UNSET},
        {"apply item", false, 1, 9, true, PLV_CS_SPECIFIED},
        {"apply item, same numbering", false, 1, 7, true, PLV_CS_SPECIFIED},
        {"compared, equivalent", true, 0, 7, false, PLV_CS_SPECIFIED},
        {"compared, changed", true, 0, 9, true, PLV_CS_SPECIFIED},
    };
    for (const auto& c : cases) {
        CPlvParaShapeCtx ctx(Shape(KWZ_HEADING_NUMBERING, numbering));
        // Cleared so that the state checked afterwards shows whether this read took the numbering;
        // the constructor would have left it specified.
        ctx._SetState(PLV_PSP_NUMBERING, PLV_CS_UNSET);
        // The set is shared by the rows, so an apply item from an earlier row would otherwise
        // still be there.
        set.RemoveAll(521);
        CKwzParameterSet nested;
        ASSERT_TRUE(set.CreateItemSet(PLVSET_NUMBERING, PLVSET_NUMBERING, nested));
        // Filling from the existing entry makes the nested set equivalent to it, so the start
        // number written next is the one thing that can differ.
        ASSERT_TRUE(entry->_GetParameterSet(nested));
        nested.SetUInt(PLV_NSP_START, KWZ_PARAM_UINT16, c.start);
        // Rows with 0 leave the item out altogether, so they cover a missing apply item and not
        // one that holds zero.
        if (c.apply)
            nested.SetUInt(PLV_NSP_APPLY, KWZ_PARAM_UINT8, c.apply);
        // Counted while the context already holds its reference; the temporary shape it was built
        // from is gone. Moving to a new entry therefore lowers the count by exactly one.
        const int32_t refs = ParaShapeEnv::NumberingRefs(numbering);
        ASSERT_TRUE(ctx._SetParameterSet(set, nullptr, c.compare)) << c.what;
        EXPECT_EQ(ctx._GetNumberingID() != numbering, c.newEntry) << c.what;
        EXPECT_EQ(ctx._GetState(PLV_PSP_NUMBERING), c.state) << c.what;
        EXPECT_EQ(ctx._GetNumbering()->_GetStartNumber(), c.newEntry ? c.start : 7u) << c.what;
        if (c.newEntry) {
            // A new sequence: a numbering of its own, and the old reference given back.
            EXPECT_NE(ctx._GetNumbering()->_GetSequence(), entry->_GetSequence()) << c.what;
            EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), refs - 1) << c.what;
        }
    }
}

TEST_F(ParaShapeCtx, NestedTabAndBulletSetsAreStoredInTheirTables)
{
    CPlvParaShapeCtx source(Shape(KWZ_HEADING_BULLET, bullet));
    ASSERT_TRUE(source._GetParameterSet(set));
    CKwzParameterSet nested;
    ASSERT_TRUE(set.GetItemSet(PLVSET_BULLET, nested));
    // The nested wrapper refers to the item inside the outer set, so this write is seen when the
    // outer set is read below.
    nested.SetUInt(PLV_BSP_CHAR, KWZ_PARAM_UINT16, L'+');

    CPlvParaShapeCtx ctx(PLV_CS_UNSET);
    ASSERT_TRUE(ctx._SetParameterSet(set));
    EXPECT_TRUE(ctx._IsBullet());
    EXPECT_EQ(ctx._GetBullet()->_GetBulletChar(), L'+');
    // The changed character calls for another table entry, while the tab set was left alone and
    // resolves to the id it came from. Equal content is found again, not stored twice.
    EXPECT_NE(ctx._GetBulletID(), bullet);
    EXPECT_EQ(ctx._GetTabDefID(), static_cast<uint32_t>(tabDef));
    EXPECT_TRUE(ctx._IsSpecified(PLV_PSP_BULLET));
    EXPECT_TRUE(ctx._IsSpecified(PLV_PSP_TABDEF));
    EXPECT_FALSE(ctx._IsSpecified(PLV_PSP_NUMBERING));
}

TEST_F(ParaShapeCtx, ApplyingHeadings)
{
    // A numbered context gives a plain target its heading, with a reference.
    const int32_t refs = ParaShapeEnv::NumberingRefs(numbering);
    CPlvParaShapeCtx numbered(Shape(KWZ_HEADING_NUMBERING, numbering));
    CPlvParaShape target;
    numbered._ApplyTo(target);
    EXPECT_EQ(target._GetNumberingID(), numbering);
    // One reference belongs to the context and one to the target. The temporary shape gave its own
    // back at the end of the statement that built the context.
    EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), refs + 2);

    // A numbering id applies only to a numbered target.
    CPlvParaShape bulleted = Shape(KWZ_HEADING_BULLET, bullet);
    // With the type mixed, the target stays bulleted. The numbering id is still specified but has
    // no place there and must not overwrite the bullet.
    numbered._SetState(PLV_PSP_HEADINGTYPE, PLV_CS_MIXED);
    numbered._ApplyTo(bulleted);
    EXPECT_EQ(bulleted._GetBulletID(), bullet);

    // Heading ids of a context without that heading type mean nothing: a numbered target
    // keeps its numbering when the heading type itself is not applied.
    const struct {
        uint32_t heading;
        int32_t id;
    } contexts[] = {{KWZ_HEADING_NONE, 0}, {KWZ_HEADING_BULLET, bullet}};
    for (const auto& c : contexts) {
        CPlvParaShapeCtx ctx(Shape(c.heading, c.id));
        // The id states are left as built, so it is the context's own heading type, none or
        // bullet, that must stop its id from replacing otherNumbering.
        ctx._SetState(PLV_PSP_HEADINGTYPE, PLV_CS_UNSET);
        CPlvParaShape other = Shape(KWZ_HEADING_NUMBERING, otherNumbering);
        ctx._ApplyTo(other);
        EXPECT_EQ(other._GetNumberingID(), otherNumbering) << c.heading;
        EXPECT_EQ(other._GetLeftMargin(), 201) << c.heading;
    }
}

TEST_F(ParaShapeCtx, MatchingToleratesRoundedLengths)
{
    CPlvParaShapeCtx ctx(Shape());
    CPlvParaShape shape = Shape();
    // Distance alone does not decide. From 100 a difference of 4 is tolerated in either direction
    // and 5 is not, but 101 and 103 fail although they are just 2 apart. Without tolerance, 100
    // and 104 already fail.
    const struct {
        int32_t ctxValue;
        int32_t shapeValue;
        bool tolerant;
        bool match;
    } cases[] = {{100, 100, false, true}, {100, 104, false, false}, {100, 104, true, true},  {100, 96, true, true},
                 {100, 105, true, false}, {101, 103, true, false},  {-100, -104, true, true}};
    for (const auto& c : cases) {
        ctx._SetLeftMargin(c.ctxValue);
        shape._SetLeftMargin(c.shapeValue);
        EXPECT_EQ(ctx._IsMatch(shape, c.tolerant), c.match) << c.ctxValue << " " << c.shapeValue;
        // Line spacing: tolerant as a length, exact as a percentage.
        ctx._SetLeftMargin(0);
        shape._SetLeftMargin(0);
        // Each row's pair is used again as line spacing, with the margins equal so that they
        // cannot affect the result. For 100 and 104 with tolerance, the fixed type matches and the
        // percentage does not.
        for (uint32_t type : {KWZ_LINESPACING_FIXED, KWZ_LINESPACING_PERCENT}) {
            ctx._SetLineSpacingType(type);
            shape._SetLineSpacingType(type);
            ctx._SetLineSpacing(c.ctxValue);
            shape._SetLineSpacing(c.shapeValue);
            EXPECT_EQ(ctx._IsMatch(shape, c.tolerant),
                      type == KWZ_LINESPACING_FIXED ? c.match : c.ctxValue == c.shapeValue)
                << type << " " << c.ctxValue << " " << c.shapeValue;
        }
        // Makes the spacing equal again, or the next row's margin check would fail on leftover
        // values.
        ctx._SetLineSpacing(0);
        shape._SetLineSpacing(0);
    }

    // Headings: the type, then the id only where it is specified.
    CPlvParaShapeCtx numbered(Shape(KWZ_HEADING_NUMBERING, numbering));
    const CPlvParaShape other = Shape(KWZ_HEADING_NUMBERING, otherNumbering);
    EXPECT_FALSE(numbered._IsMatch(other, false));
    numbered._SetState(PLV_PSP_NUMBERING, PLV_CS_MIXED);
    EXPECT_TRUE(numbered._IsMatch(other, false));
    // The id is mixed and so ignored, but the types are still compared, and a bullet is not a
    // numbering. Once the type is unset as well, the same bulleted shape matches.
    EXPECT_FALSE(numbered._IsMatch(Shape(KWZ_HEADING_BULLET, bullet), false));
    numbered._SetState(PLV_PSP_HEADINGTYPE, PLV_CS_UNSET);
    EXPECT_TRUE(numbered._IsMatch(Shape(KWZ_HEADING_BULLET, bullet), false));
    numbered._SetState(PLV_PSP_TABDEF, PLV_CS_SPECIFIED);
    // A copy of the shape that matched a few steps earlier. With the tab definition as its one
    // difference, the failure can come from nothing else.
    CPlvParaShape untabbed = other;
    untabbed._SetTabDefID(0);
    EXPECT_FALSE(numbered._IsMatch(untabbed, false));
}

TEST_F(ParaShapeCtx, RecordKeepsStatesAndShape)
{
    CPlvParaShapeCtx ctx(Shape(KWZ_HEADING_BULLET, bullet));
    ctx._SetState(PLV_PSP_LEFTMARGIN, PLV_CS_MIXED);
    ctx._SetState(PLV_PSP_LEVEL, PLV_CS_UNSET);
    Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(ctx._Serialize(block)); });
    // The states record stands one level deeper than the shape's own records.
    ASSERT_GT(bytes.size(), 4u + PLV_PSP_COUNT);
    // The header is little-endian with the tag in its low ten bits: byte 0 and the lowest two bits
    // of byte 1. The size check before this keeps these reads, and the write below, inside the
    // buffer.
    EXPECT_EQ((bytes[0] | bytes[1] << 8) & 0x3FF, PLV_TAG_PARASHAPE_TAGS);
    // Shifting by 2 drops the tag's two high bits and leaves the low part of the level.
    EXPECT_EQ((bytes[1] >> 2) & 0xFF, 1);
    // After the four header bytes comes one state byte per id, in id order, so an id's offset is
    // its distance from PLV_PSP_FIRST. On reading, the unknown value 7 becomes unset.
    bytes[4 + (PLV_PSP_RIGHTMARGIN - PLV_PSP_FIRST)] = 7;  // a state no writer makes

    // Starts fully specified, so the mixed and unset states found afterwards must have come from
    // the record.
    CPlvParaShapeCtx back(PLV_CS_SPECIFIED);
    BlockReader reader(bytes);
    EXPECT_TRUE(back._Serialize(*reader));
    EXPECT_EQ(back._GetState(PLV_PSP_LEFTMARGIN), PLV_CS_MIXED);
    EXPECT_EQ(back._GetState(PLV_PSP_LEVEL), PLV_CS_UNSET);
    EXPECT_EQ(back._GetState(PLV_PSP_RIGHTMARGIN), PLV_CS_UNSET);
    EXPECT_EQ(back._GetState(PLV_PSP_INDENTATION), PLV_CS_SPECIFIED);
    // The left margin was written as mixed, yet its value 201 is kept: states and values are saved
    // independently.
    EXPECT_EQ(back._GetLeftMargin(), 201);
    EXPECT_EQ(back._GetLineSpacing(), 2000);
    EXPECT_EQ(back._GetBullet()->_GetBulletChar(), L'*');

    // Another record in the states' place fails the read and keeps the states.
    const Bytes shapeOnly = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(ctx._SerializeWithShapes(block)); });
    // Throwing is switched off so that the failed read shows as a false return. The former mode is
    // put back at the end because it outlasts this test.
    const bool throwing = KwzSetThrowMode(false);
    // Starting from mixed makes the check telling: if the failed read had stored even one other
    // state, the count would drop below PLV_PSP_COUNT.
    CPlvParaShapeCtx wrong(PLV_CS_MIXED);
    BlockReader wrongReader(shapeOnly);
    EXPECT_FALSE(wrong._Serialize(*wrongReader));
    EXPECT_EQ(IdsInState(wrong, PLV_CS_MIXED).size(), PLV_PSP_COUNT);
    KwzSetThrowMode(throwing);
}

TEST_F(ParaShapeCtx, StatesCopyWithTheShape)
{
    CPlvParaShapeCtx ctx(Shape(KWZ_HEADING_NUMBERING, numbering));
    // Mixed on a heading kind the shape does not have, so this state cannot be worked out again
    // from the shape. The copies below must carry it over.
    ctx._SetState(PLV_PSP_BULLET, PLV_CS_MIXED);
    // Ids outside the range are neither stored nor specified.
    ctx._SetState(PLV_PSP_FIRST + PLV_PSP_COUNT, PLV_CS_SPECIFIED);
    // The write before it was dropped without an error, and reading outside the range gives unset
    // at either end.
    EXPECT_EQ(ctx._GetState(PLV_PSP_FIRST + PLV_PSP_COUNT), PLV_CS_UNSET);
    EXPECT_EQ(ctx._GetState(PLV_PSP_FIRST - 1), PLV_CS_UNSET);

    const int32_t refs = ParaShapeEnv::NumberingRefs(numbering);
    CPlvParaShapeCtx copy(PLV_CS_UNSET);
    EXPECT_TRUE(copy._Assign(ctx));
    EXPECT_TRUE(AsShape(copy) == AsShape(ctx));
    EXPECT_EQ(copy._GetState(PLV_PSP_BULLET), PLV_CS_MIXED);
    EXPECT_EQ(copy._GetState(PLV_PSP_LEVEL), PLV_CS_SPECIFIED);
    // The assigned copy takes a numbering reference of its own, and the copy constructor below
    // takes another. Sharing one would let the first context destroyed release it for the rest.
    EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), refs + 1);
    const CPlvParaShapeCtx kept = copy;  // undo items keep copies
    EXPECT_EQ(kept._GetState(PLV_PSP_BULLET), PLV_CS_MIXED);
    EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), refs + 2);
}

}  // namespace
