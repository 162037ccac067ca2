// Paragraph shapes: the bit fields and their canonical form, heading and tab-definition
// references, table sharing, record 27 and the "m:parashape" element.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/CharShapeFixtures.h"
#include "tests/engine/text/support/OffsetIdMapper.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// File ids are memory ids plus 100 times the kind.
uint32_t KindOffset(uint32_t kind)
{
    // The record test shows the effect: tab definitions move by 600 and numberings by 700, so an
    // id written without mapping, or with the wrong kind, cannot match.
    return 100 * kind;
}

// The environment is built anew for each test. The shape tables are reached through global
// functions, so tests give back the references they take.
struct ParaShape : ::testing::Test {
    ParaShapeEnv env;
};

}  // namespace

TEST_F(ParaShape, NewAndDefaultShapes)
{
    CPlvParaShape plain;
    // A new shape has no bits set and no lengths. _Init is what brings the line spacing of 120 and
    // the non-Latin break.
    EXPECT_EQ(plain._GetBitWord(), 0u);
    EXPECT_EQ(plain._GetLineSpacing(), 0);
    EXPECT_EQ(plain._GetAlignType(), 0u);
    EXPECT_EQ(plain._GetTabDefID(), 0u);
    EXPECT_EQ(plain._GetID(), -1);

    CPlvParaShape engine;
    EXPECT_TRUE(engine._Init(7));
    EXPECT_EQ(engine._GetLineSpacing(), 120);
    EXPECT_EQ(engine._GetBreakNonLatinWord(), 1);
    engine._SetBreakNonLatinWord(0);
    engine._SetLineSpacing(0);
    // With those two fields cleared the shape equals a new one, which proves that _Init changes
    // nothing else that equality looks at.
    EXPECT_TRUE(engine == plain);
}

TEST_F(ParaShape, SettersMaskToTheirFieldAndKeepOtherBits)
{
    using Setter = void (CPlvParaShape::*)(uint32_t);
    using Getter = uint32_t (*)(const CPlvParaShape&);
    // Each row ties a setter and getter to the bits they own in the word. The heading type uses
    // its raw pair, because _SetHeadingType also moves a table reference.
    const struct {
        const char* name;
        Setter set;
        Getter get;
        uint32_t mask;
    } fields[] = {
        {"line spacing type", &CPlvParaShape::_SetLineSpacingType,
         [](const CPlvParaShape& s) { return s._GetLineSpacingType(); }, 0x3u},
        {"align", &CPlvParaShape::_SetAlignType, [](const CPlvParaShape& s) { return s._GetAlignType(); }, 0x1Cu},
        {"break latin", &CPlvParaShape::_SetBreakLatinWord,
         [](const CPlvParaShape& s) { return s._GetBreakLatinWord(); }, 0x60u},
        {"break non-latin", &CPlvParaShape::_SetBreakNonLatinWord,
         [](const CPlvParaShape& s) { return static_cast<uint32_t>(s._GetBreakNonLatinWord()); }, 0x80u},
        {"auto space latin", &CPlvParaShape::_SetAutoSpaceEAsianEng,
         [](const CPlvParaShape& s) { return static_cast<uint32_t>(s._GetAutoSpaceEAsianEng()); }, 0x10000u},
        {"auto space digits", &CPlvParaShape::_SetAutoSpaceEAsianNum,
         [](const CPlvParaShape& s) { return static_cast<uint32_t>(s._GetAutoSpaceEAsianNum()); }, 0x20000u},
        {"text alignment", &CPlvParaShape::_SetTextAlignment,
         [](const CPlvParaShape& s) { return s._GetTextAlignment(); }, 0x300000u},
        {"heading type", &CPlvParaShape::_SetHeadingTypeImpl,
         [](const CPlvParaShape& s) { return s._GetHeadingTypeImpl(); }, 0x1800000u},
        {"level", &CPlvParaShape::_SetLevel, [](const CPlvParaShape& s) { return s._GetLevel(); }, 0x1E000000u},
    };
    for (const auto& field : fields) {
        CPlvParaShape shape;
        (shape.*field.set)(0xFFFFFFFFu);
        // Setting all ones in an empty word must leave just the field's bits, so an oversized
        // value cannot spill into a neighbour.
        EXPECT_EQ(shape._GetBitWord(), field.mask) << field.name;
        // Shifts the mask down to its lowest bit to get the largest value: 0x1C has two zero bits
        // below it and gives 7, 0x1E000000 gives 15.
        const uint32_t max = field.mask >> __builtin_ctz(field.mask);
        EXPECT_EQ(field.get(shape), max) << field.name;
        // The other direction: clearing the field in a full word must keep the bits outside it.
        shape._SetBitWord(0xFFFFFFFFu);
        (shape.*field.set)(0);
        EXPECT_EQ(shape._GetBitWord(), ~field.mask) << field.name;
    }
}

TEST_F(ParaShape, AlignOffsetFollowsTheTextAlignment)
{
    CPlvParaShape shape;
    // With a size of 101, alignment 1 gives 0, alignment 2 gives half rounded down, 50, and
    // alignment 3 gives 101. Alignment 0 depends on the flag: half when set, otherwise the third
    // argument, 7.
    const struct {
        uint32_t alignment;
        bool flag;
        int32_t expected;
    } cases[] = {{1, false, 0}, {2, false, 50}, {3, false, 101}, {0, true, 50}, {0, false, 7}};
    for (const auto& c : cases) {
        shape._SetTextAlignment(c.alignment);
        EXPECT_EQ(shape._GetAlignOffset(c.flag, 101, 7), c.expected) << c.alignment << c.flag;
    }
}

TEST_F(ParaShape, LengthsDecodeForAList)
{
    // The lowest bit of a stored length picks its unit. Even values are twice an absolute length,
    // so 100 gives 50. Odd ones are twice the hundredths of a character plus 1: 201 is 1.00
    // character, 500 here without a list, and 2881 is 14.40 characters, 7200.
    CPlvParaShape shape;
    shape._SetLeftMargin(201);
    shape._SetRightMargin(100);
    shape._SetIndentation(-199);
    shape._SetPrevSpacing(0);
    shape._SetNextSpacing(401);
    shape._SetLineSpacing(2881);
    EXPECT_EQ(shape._GetValueURCLeftMargin(nullptr), 500);
    EXPECT_EQ(shape._GetValueURCRightMargin(nullptr), 50);
    // -199 stands for -1.00 character. The result is -499 and not -500, so negative relative
    // lengths do not mirror the positive ones exactly.
    EXPECT_EQ(shape._GetValueURCIndentation(nullptr), -499);
    EXPECT_EQ(shape._GetValueURCPrevSpacing(nullptr), 0);
    EXPECT_EQ(shape._GetValueURCNextSpacing(nullptr), 1000);
    EXPECT_EQ(shape._GetValueURCLineSpacing(nullptr), 7200);
}

TEST_F(ParaShape, HeadingTypeChangesMoveTheReference)
{
    const int32_t numbering = ParaShapeEnv::NewNumbering(5);
    // Id 0 is the default entry, so a positive id shows that a new one was made.
    ASSERT_GT(numbering, 0);
    {
        CPlvParaShape shape;
        shape._SetHeadingType(KWZ_HEADING_NUMBERING);
        shape._SetNumberingID(numbering);
        // One reference belongs to the test and one to the shape.
        EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), 2);
        EXPECT_EQ(shape._GetNumberingID(), numbering);
        EXPECT_EQ(shape._GetBulletID(), -1);
        EXPECT_EQ(shape._GetNumbering(), GetPlvNumberingShapeTbl()->_Get(numbering));
        EXPECT_EQ(shape._GetBullet(), nullptr);

        // Setting the type it already has must keep the id, and setting the same id again must not
        // count a second reference.
        shape._SetHeadingType(KWZ_HEADING_NUMBERING);
        EXPECT_EQ(shape._GetNumberingID(), numbering);
        shape._SetNumberingID(numbering);
        EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), 2);

        // Changing the kind gives the numbering's reference back and resets the id to 0. The shape
        // then names the default bullet, which exists, while asking for the numbering id gives -1.
        shape._SetHeadingType(KWZ_HEADING_BULLET);
        EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), 1);
        EXPECT_EQ(shape._GetHeadingID(), 0u);
        EXPECT_EQ(shape._GetNumberingID(), -1);
        EXPECT_EQ(shape._GetBulletID(), 0);
        EXPECT_NE(shape._GetBullet(), nullptr);
        // An id of the other kind is refused.
        shape._SetNumberingID(numbering);
        EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), 1);
    }
    // The shape has gone out of scope by now, so this gives back the last reference that the test
    // knows of.
    GetPlvNumberingShapeTbl()->_Dec(numbering);
}

TEST_F(ParaShape, CopiesAssignmentAndReleaseBalanceTheirReferences)
{
    const int32_t bullet = ParaShapeEnv::NewBullet(L'*');
    const int32_t tabDef = ParaShapeEnv::NewTabDef(2001);
    ASSERT_GT(bullet, 0);
    ASSERT_GT(tabDef, 0);
    {
        CPlvParaShape shape;
        shape._SetHeadingType(KWZ_HEADING_BULLET);
        shape._SetBulletID(bullet);
        shape._SetTabDefID(tabDef);
        CPlvParaShape copy(shape);
        // Three holders: the test, shape and copy.
        EXPECT_EQ(ParaShapeEnv::BulletRefs(bullet), 3);
        EXPECT_EQ(ParaShapeEnv::TabDefRefs(tabDef), 3);
        EXPECT_TRUE(copy == shape);
        // Another name for copy, so the next line assigns the shape to itself. The counts must
        // neither grow nor drop on the way.
        const CPlvParaShape& same = copy;
        copy = same;
        EXPECT_EQ(ParaShapeEnv::BulletRefs(bullet), 3);

        CPlvParaShape other;
        other._Assign(shape);
        EXPECT_EQ(ParaShapeEnv::BulletRefs(bullet), 4);
        // Gives back both references and zeroes both ids, so the destructor that runs later has
        // nothing left to release a second time.
        other._OnRelease();
        EXPECT_EQ(ParaShapeEnv::BulletRefs(bullet), 3);
        EXPECT_EQ(ParaShapeEnv::TabDefRefs(tabDef), 3);
        EXPECT_EQ(other._GetTabDefID(), 0u);
        EXPECT_EQ(other._GetHeadingID(), 0u);
    }
    // The shapes are destroyed, and only the test's own references may remain. A higher count is a
    // leak, a lower one a double release.
    EXPECT_EQ(ParaShapeEnv::BulletRefs(bullet), 1);
    EXPECT_EQ(ParaShapeEnv::TabDefRefs(tabDef), 1);
    GetPlvBulletShapeTbl()->_Dec(bullet);
    GetPlvTabDefTbl()->_Dec(tabDef);
}

TEST_F(ParaShape, StoringSharesEqualShapesAndTheLastReleaseDropsTabDefinitions)
{
    CPlvParaShape shape;
    shape._Init(0);
    shape._SetLeftMargin(201);
    CPlvTabDef tabDef;
    const KWZTABITEM item{4001, 1, 0, 0};
    ASSERT_TRUE(tabDef._SetTabItems(&item, 1));
    ASSERT_TRUE(shape._SetTabDef(&tabDef));
    const uint32_t tabId = shape._GetTabDefID();
    EXPECT_NE(tabId, 0u);
    // A null definition is refused and the old id stays. It is not a way to remove the tabs.
    EXPECT_FALSE(shape._SetTabDef(nullptr));
    EXPECT_EQ(shape._GetTabDefID(), tabId);

    // The table header takes no part in equality.
    CPlvParaShape headerOnly(shape);
    // Header fields are changed by hand on a copy that also holds a reference to the tab
    // definition, which the count below includes.
    headerOnly.m_nID = 77;
    headerOnly.m_nRefCnt = 5;
    EXPECT_TRUE(headerOnly == shape);

    CPlvParaShapeID first;
    CPlvParaShapeID second;
    // The second _New finds the entry made by the first, so both ids match and the table holds one
    // entry with one tab reference.
    ASSERT_TRUE(first._New(shape));
    ASSERT_TRUE(second._New(shape));
    EXPECT_EQ(static_cast<uint32_t>(first), static_cast<uint32_t>(second));
    EXPECT_NE(static_cast<uint32_t>(first), 0u);
    EXPECT_EQ(ParaShapeEnv::TabDefRefs(tabId), 3);  // scratch, headerOnly, entry
    // Giving up the first id keeps the entry, since the second still uses it. When that goes too,
    // the entry is dropped along with its tab reference, and 3 becomes 2.
    first = 0;
    second = 0;
    EXPECT_EQ(ParaShapeEnv::TabDefRefs(tabId), 2);
}

TEST_F(ParaShape, ReplaceMatchingTakesOnlyWhatEqualledTheOldShape)
{
    CPlvParaShape old;
    old._SetLeftMargin(11);
    old._SetRightMargin(12);
    old._SetLineSpacing(100);
    CPlvParaShape replacement;
    replacement._SetLeftMargin(21);
    replacement._SetRightMargin(22);
    replacement._SetLineSpacingType(KWZ_LINESPACING_FIXED);
    replacement._SetLineSpacing(301);
    replacement._SetAlignType(3);

    CPlvParaShape shape;
    shape._SetLeftMargin(11);
    shape._SetRightMargin(99);
    shape._SetLineSpacing(100);
    // Fields are compared one at a time with the old shape. The left margin 11 matches and becomes
    // 21, the right margin 99 differs from 12 and stays, and the alignment is 0 in both and so
    // becomes 3.
    shape._ReplaceMatching(old, replacement);
    EXPECT_EQ(shape._GetLeftMargin(), 21);
    EXPECT_EQ(shape._GetRightMargin(), 99);
    EXPECT_EQ(shape._GetAlignType(), 3u);
    EXPECT_EQ(shape._GetLineSpacingType(), KWZ_LINESPACING_FIXED);
    EXPECT_EQ(shape._GetLineSpacing(), 301);

    // The line spacing pair moves only as a whole.
    CPlvParaShape half;
    // The type matches the old shape but 120 does not match 100. Taking the type alone would turn
    // a percentage into a length.
    half._SetLineSpacing(120);
    half._ReplaceMatching(old, replacement);
    EXPECT_EQ(half._GetLineSpacingType(), KWZ_LINESPACING_PERCENT);
    EXPECT_EQ(half._GetLineSpacing(), 120);
}

// ---- Record 27 ---------------------------------------------------------------------------

TEST_F(ParaShape, RecordKeepsEveryBitAndMapsTheIds)
{
    const int32_t numbering = ParaShapeEnv::NewNumbering(3);
    const int32_t tabDef = ParaShapeEnv::NewTabDef(1001);
    // Used for writing and reading alike, so the ids in the bytes differ from those in memory and
    // both directions are exercised.
    OffsetIdMapper mapper(KindOffset);
    CPlvParaShape shape;
    shape._Init(0);
    shape._SetHeadingType(KWZ_HEADING_NUMBERING);
    shape._SetNumberingID(numbering);
    shape._SetTabDefID(tabDef);
    shape._SetLevel(4);
    shape._SetAutoSpaceEAsianNum(1);
    shape._SetTextAlignment(KWZ_TEXTALIGN_BOTTOM);
    shape._SetLeftMargin(201);
    // Negative and odd lengths are mixed in because sign and lowest bit both carry meaning and
    // must survive.
    shape._SetRightMargin(-3);
    shape._SetIndentation(-400);
    shape._SetPrevSpacing(2);
    shape._SetNextSpacing(1001);
    shape._SetLineSpacingType(KWZ_LINESPACING_BETWEENLINES);
    shape._SetLineSpacing(2881);

    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        block.SetShapeMapperCtx(&mapper);
        shape._Serialize(block);
    });
    // Header (4 bytes) then word, six lengths and two 16-bit file ids.
    ASSERT_EQ(bytes.size(), 4u + 4 + 24 + 4);
    // The ids are stored low byte first, the tab definition before the heading id.
    EXPECT_EQ(bytes[bytes.size() - 4] | bytes[bytes.size() - 3] << 8, tabDef + 600);
    EXPECT_EQ(bytes[bytes.size() - 2] | bytes[bytes.size() - 1] << 8, numbering + 700);

    BlockReader reader(bytes);
    // The reader needs the same mapper, or the file ids would be taken as table ids.
    reader->SetShapeMapperCtx(&mapper);
    CPlvParaShape back;
    back._Serialize(*reader);
    EXPECT_TRUE(back == shape);
    EXPECT_EQ(back._GetNumberingID(), numbering);
    // The test, shape and back hold one reference each, so reading must count the ids it stores.
    EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), 3);
    EXPECT_EQ(ParaShapeEnv::TabDefRefs(tabDef), 3);

    // Read again into a bulleted shape: the bullet's reference goes back to its table.
    const int32_t bullet = ParaShapeEnv::NewBullet(L'-');
    // Starts out holding a bullet. Reading over it has to release that one before the numbering
    // takes its place, which leaves the bullet with the test's reference alone.
    CPlvParaShape reused;
    reused._SetHeadingType(KWZ_HEADING_BULLET);
    reused._SetBulletID(bullet);
    BlockReader again(bytes);
    again->SetShapeMapperCtx(&mapper);
    reused._Serialize(*again);
    EXPECT_TRUE(reused == shape);
    EXPECT_EQ(ParaShapeEnv::BulletRefs(bullet), 1);
    GetPlvBulletShapeTbl()->_Dec(bullet);
    GetPlvNumberingShapeTbl()->_Dec(numbering);
    GetPlvTabDefTbl()->_Dec(tabDef);
}

TEST_F(ParaShape, AWrongRecordThrowsAndLeavesTheShape)
{
    const Bytes bytes = WrittenBlock([](CKwzDataBlock& block) {
        // A well-formed record under number 26, where the shape expects 27, so the number alone is
        // what gets it refused.
        block.BeginRecord(26);
        block << 1u;
        block.EndRecord();
    });
    BlockReader reader(bytes);
    CPlvParaShape shape;
    shape._Init(0);
    // The throw mode outlives the call, so the earlier value is kept and put back. EXPECT_THROW
    // does not leave the test on failure, so the restoring line still runs.
    const bool previous = KwzSetThrowMode(true);
    EXPECT_THROW(shape._Serialize(*reader), uint32_t);
    KwzSetThrowMode(previous);
    // The 120 from _Init is still there, which shows that the number is checked before this field
    // is touched.
    EXPECT_EQ(shape._GetLineSpacing(), 120);
}

TEST_F(ParaShape, SelfContainedFormCarriesTheHeadingAndTabs)
{
    CPlvParaShape shape;
    shape._Init(0);
    shape._SetHeadingType(KWZ_HEADING_BULLET);
    CPlvBulletShape bullet;
    bullet._SetBulletChar(L'>');
    ASSERT_TRUE(shape._SetBullet(bullet));
    CPlvTabDef tabDef;
    const KWZTABITEM item{3001, 2, 0, 0};
    ASSERT_TRUE(tabDef._SetTabItems(&item, 1));
    ASSERT_TRUE(shape._SetTabDef(&tabDef));
    shape._SetIndentation(-201);

    // No mapper is set: this form carries the bullet and tab definition themselves instead of ids
    // that need translating.
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { EXPECT_TRUE(shape._SerializeWithShapes(block)); });
    BlockReader reader(bytes);
    CPlvParaShape back;
    EXPECT_TRUE(back._SerializeWithShapes(*reader));
    EXPECT_TRUE(back == shape);
    // Looks through the ids at the contents, since equal ids alone would not show that the mark
    // and the tab position came across.
    EXPECT_EQ(back._GetBullet()->_GetBulletChar(), L'>');
    EXPECT_EQ(back._GetTabDef()->_GetTabItem(0)->position, 3001);
}

// ---- "m:parashape" -----------------------------------------------------------------------

namespace {

// The document is optional so that one test can go through several. Start destroys the previous
// one, and with it anything still pointing into its block.
struct ParaShapeXML : ParaShape {
    std::optional<XmlTestDoc> xml;

    // Null text starts an empty document to write into, other text is read.
    void Start(const char* text) { xml.emplace(text); }
    // Reads the element text into a copy of start.
    CPlvParaShape Read(const std::string& text, const CPlvParaShape& start = CPlvParaShape())
    {
        Start(text.c_str());
        CPlvParaShape shape(start);
        // Here the element is the outermost one in the text, so it is read directly. Text produced
        // by a writing test needs Enter first.
        shape._SerializePLVX(xml->block, 0);
        return shape;
    }
};

}  // namespace

TEST_F(ParaShapeXML, WritesEveryAttributeInItsForm)
{
    CPlvParaShape shape;
    shape._Init(0);
    shape._SetAlignType(3);
    shape._SetTextAlignment(KWZ_TEXTALIGN_TOP);
    shape._SetBreakLatinWord(2);
    // -199 is -1.00 character and is written as "-1.00ch". The margin 2000 is even, 1000 when
    // halved, and is written as "10pt".
    shape._SetIndentation(-199);
    shape._SetLeftMargin(2000);
    Start(nullptr);
    shape._SerializePLVX(xml->block, 4);
    const std::string out = xml->Out();
    EXPECT_NE(out.find("<m:parashape m:id=\"4\" m:align=\"Center\" m:vAlign=\"Top\" m:latinAlign=\"BreakWord\" "
                       "m:nonlatinAlign=\"true\">"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("<m:paramargin m:indent=\"-1.00ch\" m:left=\"10pt\" m:right=\"0pt\" m:prev=\"0pt\" "
                       "m:next=\"0pt\" m:lineSpacingType=\"Percent\" m:lineSpacing=\"120\" />"),
              std::string::npos)
        << out;
    // Writing must climb back to the element it started from, or the next shape would be nested
    // inside this one.
    EXPECT_EQ(xml->block._GetParentElement(), static_cast<IKWZXMLElement*>(xml->root));

    // The type decides the text form: a percentage is a bare number, while a fixed spacing is a
    // length, and 301 becomes "1.50ch".
    shape._SetLineSpacingType(KWZ_LINESPACING_FIXED);
    shape._SetLineSpacing(301);
    Start(nullptr);
    shape._SerializePLVX(xml->block, 1);
    EXPECT_NE(xml->Out().find("m:lineSpacingType=\"Fixed\" m:lineSpacing=\"1.50ch\""), std::string::npos) << xml->Out();
}

TEST_F(ParaShapeXML, ReadsLengthsAndClampsAPercentage)
{
    // "1.5ch" becomes 2 * 150 + 1 = 301 and "10pt" becomes 2 * 1000 = 2000. A percentage is held
    // between 0 and 500, so 900 and -4 land on the ends. A fixed spacing is read as a length, and
    // without the child element the fields stay 0.
    const struct {
        const char* margin;
        int32_t indent;
        int32_t lineSpacing;
    } cases[] = {
        {"<m:paramargin m:indent=\"1.5ch\" m:lineSpacing=\"900\"/>", 301, 500},
        {"<m:paramargin m:indent=\"10pt\" m:lineSpacing=\"-4\"/>", 2000, 0},
        {"<m:paramargin m:lineSpacingType=\"Fixed\" m:lineSpacing=\"2ch\"/>", 0, 401},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const CPlvParaShape shape = Read(std::string("<m:parashape m:align=\"Right\">") + c.margin + "</m:parashape>");
        EXPECT_EQ(shape._GetIndentation(), c.indent) << c.margin;
        EXPECT_EQ(shape._GetLineSpacing(), c.lineSpacing) << c.margin;
        EXPECT_EQ(shape._GetAlignType(), 2u);
        EXPECT_EQ(shape._GetLeftMargin(), 0);
    }
}

TEST_F(ParaShapeXML, AnElementWithoutParaOptionDropsHeadingLevelAndTabs)
{
    const int32_t numbering = ParaShapeEnv::NewNumbering(9);
    const int32_t tabDef = ParaShapeEnv::NewTabDef(601);
    CPlvParaShape shape;
    shape._Init(0);
    shape._SetAlignType(4);
    shape._SetTextAlignment(KWZ_TEXTALIGN_BOTTOM);
    shape._SetBreakLatinWord(1);
    shape._SetBreakNonLatinWord(0);
    shape._SetLeftMargin(401);
    shape._SetRightMargin(1000);
    shape._SetPrevSpacing(-199);
    shape._SetNextSpacing(3);
    shape._SetLineSpacingType(KWZ_LINESPACING_BETWEENLINES);
    shape._SetLineSpacing(2881);
    // Taken before the heading, level and tabs are set, so it is exactly what reading the
    // shortened element should give.
    CPlvParaShape plain(shape);
    shape._SetHeadingType(KWZ_HEADING_NUMBERING);
    shape._SetNumberingID(numbering);
    shape._SetLevel(3);
    shape._SetTabDefID(tabDef);

    // The element as older writers made it: the new child cut out of the text.
    Start(nullptr);
    shape._SerializePLVX(xml->block, 2);
    std::string text = xml->Out();
    const size_t option = text.find("<m:paraoption ");
    ASSERT_NE(option, std::string::npos) << text;
    // Cuts from the start of the child through its closing "/>". The 2 takes in those two
    // characters.
    text.erase(option, text.find("/>", option) + 2 - option);
    Start(text.c_str());
    ASSERT_TRUE(xml->Enter(L"m:parashape"));
    // Starts with the heading, level and tabs in place, so reading has to reset them. An empty
    // start could not show that.
    CPlvParaShape back(shape);
    back._SerializePLVX(xml->block, 0);
    EXPECT_TRUE(back == plain);
    EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), 2);  // the one held by shape
    EXPECT_EQ(ParaShapeEnv::TabDefRefs(tabDef), 2);
    // The shape lets go first, so that the _Dec calls below give back the last references.
    shape._SetHeadingType(0);
    shape._SetTabDefID(0);
    GetPlvNumberingShapeTbl()->_Dec(numbering);
    GetPlvTabDefTbl()->_Dec(tabDef);
}

TEST_F(ParaShapeXML, RoundTripKeepsEveryFieldOfTheRecord)
{
    const int32_t numbering = ParaShapeEnv::NewNumbering(4);
    const int32_t bullet = ParaShapeEnv::NewBullet(L'*');
    const int32_t tabDef = ParaShapeEnv::NewTabDef(2000);
    OffsetIdMapper mapper(KindOffset);
    // Text forms that do not read back alone: hundredths cut short (0.29ch), a negative
    // absolute length, one beyond the text's precision, a percentage out of range, and
    // values without a name.
    const int32_t lengths[] = {59, -58, 2000000001, 201, 0, -1, INT32_MIN, INT32_MAX, 7, 2881};
    // A fixed seed gives the same shapes on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        CPlvParaShape shape;
        const auto pick = [&](uint32_t count) { return static_cast<uint32_t>(random() % count); };
        // Half of the picks come from the awkward list, the rest from the full 32-bit range,
        // negative numbers included.
        const auto length = [&] {
            return pick(2) ? lengths[pick(std::size(lengths))] : static_cast<int32_t>(random());
        };
        // Counts match the width of the bit fields, so values that have no name in the text are
        // picked too.
        shape._SetAlignType(pick(8));
        shape._SetTextAlignment(pick(4));
        shape._SetBreakLatinWord(pick(4));
        shape._SetBreakNonLatinWord(pick(2));
        shape._SetLineSpacingType(pick(4));
        shape._SetAutoSpaceEAsianEng(pick(2));
        shape._SetAutoSpaceEAsianNum(pick(2));
        shape._SetLevel(pick(16));
        shape._SetLeftMargin(length());
        shape._SetRightMargin(length());
        shape._SetIndentation(length());
        shape._SetPrevSpacing(length());
        shape._SetNextSpacing(length());
        // Up to 999 for half of the picks, past the 500 to which a plain percentage is cut, so the
        // round trip must keep the exact value some other way.
        shape._SetLineSpacing(pick(2) ? static_cast<int32_t>(pick(1000)) : length());
        // Set before the ids, since only the id that fits the type is taken. Both ids can then be
        // offered without looking at the type.
        shape._SetHeadingType(pick(4));
        shape._SetNumberingID(pick(2) ? numbering : 0);
        shape._SetBulletID(pick(2) ? bullet : 0);
        shape._SetTabDefID(pick(2) ? tabDef : 0);

        Start(nullptr);
        xml->block.SetShapeMapperCtx(&mapper);
        shape._SerializePLVX(xml->block, 1);
        // Copied out before Start replaces the document it came from.
        const std::string text = xml->Out();
        Start(text.c_str());
        // Start made a new block, which knows nothing of the mapper given to the last one.
        xml->block.SetShapeMapperCtx(&mapper);
        ASSERT_TRUE(xml->Enter(L"m:parashape"));
        // Into a new shape and into one whose every field differs.
        CPlvParaShape back;
        back._SerializePLVX(xml->block, 0);
        EXPECT_TRUE(back == shape) << text;
        CPlvParaShape other;
        // The mask covers the tested bit fields except the heading type, which goes through its
        // own setter so that the bullet's reference is counted. Inverting makes each of those
        // fields differ from the expected value.
        other._SetBitWord(~shape._GetBitWord() & 0x1E3300FFu);
        other._SetHeadingType(KWZ_HEADING_BULLET);
        other._SetBulletID(bullet);
        // The opposite choice: a shape without tabs meets a definition to release, and one with
        // tabs meets none.
        other._SetTabDefID(shape._GetTabDefID() != 0 ? 0 : tabDef);
        other._SetLeftMargin(~shape._GetLeftMargin());
        // Reads the same element a second time without entering again, so the first read must have
        // left the block's position where it was.
        other._SerializePLVX(xml->block, 0);
        EXPECT_TRUE(other == shape) << text;
    }
    // The ids went through the mapper.
    CPlvParaShape mapped;
    mapped._SetHeadingType(KWZ_HEADING_BULLET);
    mapped._SetBulletID(bullet);
    mapped._SetTabDefID(tabDef);
    Start(nullptr);
    xml->block.SetShapeMapperCtx(&mapper);
    mapped._SerializePLVX(xml->block, 1);
    // Expects file ids in the text: the table id plus 100 times its kind.
    EXPECT_NE(xml->Out().find("m:heading=\"" + std::to_string(bullet + KindOffset(KWZ_IDMAP_BULLET)) +
                              "\" m:tabDef=\"" + std::to_string(tabDef + KindOffset(KWZ_IDMAP_TABDEF)) + "\""),
              std::string::npos)
        << xml->Out();
    // Releases what mapped holds, so the counts below see only the test's references. A single
    // leak in any of the 200 rounds would show there.
    mapped._SetHeadingType(0);
    mapped._SetTabDefID(0);
    EXPECT_EQ(ParaShapeEnv::NumberingRefs(numbering), 1);
    EXPECT_EQ(ParaShapeEnv::BulletRefs(bullet), 1);
    EXPECT_EQ(ParaShapeEnv::TabDefRefs(tabDef), 1);
    GetPlvNumberingShapeTbl()->_Dec(numbering);
    GetPlvBulletShapeTbl()->_Dec(bullet);
    GetPlvTabDefTbl()->_Dec(tabDef);
}

TEST_F(ParaShape, HeadingTestsWithoutAnOutlineTopic)
{
    // With neither list nor paragraph there is no outline to ask about, so types 0 and 1 have no
    // heading. Type 2 is a heading that counts, type 3 a heading that does not.
    const struct {
        uint32_t type;
        bool heading;
        bool numbering;
    } cases[] = {{0, false, false}, {1, false, false}, {2, true, true}, {3, true, false}};
    for (const auto& c : cases) {
        CPlvParaShape shape;
        shape._SetHeadingType(c.type);
        EXPECT_EQ(shape._HasHeading(nullptr, nullptr), c.heading) << c.type;
        EXPECT_EQ(shape._HasNumbering(nullptr, nullptr), c.numbering) << c.type;
        EXPECT_FALSE(shape._IsOutline(nullptr, nullptr));
    }
}
