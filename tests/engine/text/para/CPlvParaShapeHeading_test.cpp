/*
 * Checks the heading of a paragraph: its text, its width, the shape that styles it and the
 * indentation left after it. A shape names a numbering or bullet by table id, the paragraph in the
 * list supplies the counters, and the designer double supplies the measures, so expected widths
 * are plain sums. A shape of neither kind gets a heading only from an answer installed for
 * outlines, which OutlineHook supplies through static state. Tests take table references at the
 * start and give them back with _Dec at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/numbering/CPlvParaHeadingShape.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/PlvOutlineHeading.h"
#include "foundation/CKwzStringW.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

// Installs an outline heading answer for one test: the numbering answers for the head
// paragraph of the one list given, at the level with the counters 4, 2, 1, ...
class OutlineHook {
public:
    // The answer is a plain static function with no object to reach, so its data sits in statics.
    // Each new hook overwrites all three, and two hooks alive at once would share them.
    OutlineHook(const CPlvList* list, const CPlvNumberingShape* numbering, uint32_t level) : m_installed(&Answer)
    {
        s_list = list;
        s_numbering = numbering;
        s_level = level;
    }

private:
    static bool Answer(const CPlvList* list, const CPlvPara* para, PLVOUTLINEHEADING& heading)
    {
        // The list is compared before it is used, so a null or foreign list is turned away without
        // being dereferenced.
        if (list != s_list || para != list->_GetHeadPara())
            return false;
        heading.m_pNumbering = s_numbering;
        heading.m_nLevel = s_level;
        heading.m_numbers[0] = 4;
        heading.m_numbers[1] = 2;
        // Levels 0 and 1 are set above, so the loop starts at 2 and leaves no counter unset. An
        // outline at level 1 reads only the first two and gives "4.2.".
        for (uint32_t i = 2; i < PLV_NUMBERING_LEVELS; ++i)
            heading.m_numbers[i] = 1;
        return true;
    }

    static inline const CPlvList* s_list = nullptr;
    static inline const CPlvNumberingShape* s_numbering = nullptr;
    static inline uint32_t s_level = 0;
    PlvOutlineHeadingProc::Scoped m_installed;
};

// Paragraph 0 "ab" numbered 3 at level 0 of its list; characters measure 100, the
// paragraph end's shape is 1000 high, so a heading's default text offset is 500.
class ParaHeadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(services._IsReady());
        FillList(list, &owner, L"ab|cd");
        // The level links are empty and 3 is the paragraph's own number, hence "3." at level 0 and
        // "0.3." at level 1.
        list.Para(0)->_SetLevInfo0(PLVLEVLINK{}, 3);
    }

    static CPlvParaShape Numbered(uint32_t numberingID, uint32_t level)
    {
        CPlvParaShape shape;
        // The type goes before the id, because an id of a kind other than the current type is
        // refused.
        shape._SetHeadingType(KWZ_HEADING_NUMBERING);
        shape._SetNumberingID(numberingID);
        shape._SetLevel(level);
        return shape;
    }
    static CPlvParaShape Bulleted(uint32_t bulletID)
    {
        CPlvParaShape shape;
        shape._SetHeadingType(KWZ_HEADING_BULLET);
        shape._SetBulletID(bulletID);
        return shape;
    }
    std::wstring Text(const CPlvParaShape& shape, uint32_t n = 0)
    {
        // Starts non-empty so that an expected "" proves the call clears the string instead of
        // leaving it alone.
        CKwzStringW text = L"old";
        EXPECT_TRUE(shape._GetHeadingText(&list, list.Para(n), text));
        return static_cast<const wchar_t*>(text);
    }
    int32_t Width(const CPlvParaShape& shape, uint32_t n = 0)
    {
        return shape._GetHeadingWidth(nullptr, 0, &list, list.Para(n));
    }

    // Declaration order matters: services takes the address of designer, and the list is destroyed
    // before its owner, the services and the environment that it was filled under.
    ParaShapeEnv env;
    ScriptedDesigner designer;
    PresentServices services{&designer};
    TestOwner owner;
    TestList list;
};

}  // namespace

TEST_F(ParaHeadingTest, NumbersAndBulletsGiveTextAndWidth)
{
    const int32_t numbering = ParaShapeEnv::NewNumbering(1);
    const int32_t star = ParaShapeEnv::NewBullet(L'*');
    const int32_t blank = ParaShapeEnv::NewBullet(L'\0');
    struct Case {
        const char* name;
        CPlvParaShape shape;
        std::wstring text;
        int32_t width;
    };
    // Widths are 100 for each character of the text plus the offset of 500. "3." gives 200 + 500,
    // and nine counters with their full stops make 18 characters, so 1800 + 500. A bullet with no
    // mark still has a heading shape, so the offset alone remains.
    const Case cases[] = {
        {"numbered", Numbered(static_cast<uint32_t>(numbering), 0), L"3.", 200 + 500},
        // The counters of the levels above come from the paragraph's level links; a
        // paragraph without links counts 0 above its own level.
        {"numbered at level 1", Numbered(static_cast<uint32_t>(numbering), 1), L"0.3.", 400 + 500},
        {"bulleted", Bulleted(static_cast<uint32_t>(star)), L"*", 100 + 500},
        {"no heading", CPlvParaShape(), L"", 0},
        // Hostile stored values: ids no table holds read the default entry, a level
        // past the ninth the last level, a bullet mark of 0 gives no text.
        {"unknown numbering id", Numbered(999, 0), L"3.", 700},
        {"level past the ninth", Numbered(static_cast<uint32_t>(numbering), 15), L"0.1.1.1.1.1.1.1.1.", 1800 + 500},
        {"unknown bullet id", Bulleted(999), std::wstring(1, PLV_BULLET_DEFAULT_CHAR), 600},
        {"bullet of mark 0", Bulleted(static_cast<uint32_t>(blank)), L"", 500},
    };
    for (const Case& c : cases) {
        // The shape goes through the paragraph and is read back from it, so the checks run on the
        // shape the paragraph uses and not on the local copy.
        ASSERT_TRUE(list.Para(0)->_SetParaShape(c.shape)) << c.name;
        const CPlvParaShape& shape = *list.Para(0)->_GetParaShape();
        EXPECT_EQ(Text(shape), c.text) << c.name;
        EXPECT_EQ(Width(shape), c.width) << c.name;
        // A heading shape exists exactly where the width is not 0, which holds even for the bullet
        // without text.
        EXPECT_EQ(shape._GetHeadingShape(&list, list.Para(0)) != nullptr, c.width != 0) << c.name;
    }
    GetPlvNumberingShapeTbl()->_Dec(numbering);
    GetPlvBulletShapeTbl()->_Dec(star);
    GetPlvBulletShapeTbl()->_Dec(blank);
}

TEST_F(ParaHeadingTest, HeadingShapeIsTheNumberingsLevelOrTheBullets)
{
    const int32_t numbering = ParaShapeEnv::NewNumbering(1);
    const int32_t bullet = ParaShapeEnv::NewBullet(L'*');
    const CPlvParaShape numbered = Numbered(static_cast<uint32_t>(numbering), 2);
    // Compares addresses: the result must be the table entry's own level 2 shape, not an equal
    // copy. It is therefore good only while the entry lives.
    EXPECT_EQ(numbered._GetHeadingShape(&list, list.Para(0)), GetPlvNumberingShapeTbl()->_Get(numbering)->_GetShape(2));
    const CPlvParaShape bulleted = Bulleted(static_cast<uint32_t>(bullet));
    EXPECT_EQ(bulleted._GetHeadingShape(&list, list.Para(0)), GetPlvBulletShapeTbl()->_Get(bullet)->_GetShape());
    GetPlvNumberingShapeTbl()->_Dec(numbering);
    GetPlvBulletShapeTbl()->_Dec(bullet);
}

TEST_F(ParaHeadingTest, WidthAdjustmentAndAbsoluteOffsetCount)
{
    CPlvBulletShape bullet;
    bullet._SetBulletChar(L'*');
    bullet._GetShape()->_SetWidthAdjust(300);
    // Type 1 takes the offset as a length, so 40 counts as it stands and the paragraph height of
    // 1000 plays no part. The sum is 440.
    bullet._GetShape()->_SetTextOffsetType(1);
    bullet._GetShape()->_SetTextOffset(40);
    CPlvParaShape shape;
    shape._SetHeadingType(KWZ_HEADING_BULLET);
    ASSERT_TRUE(shape._SetBullet(bullet));
    EXPECT_EQ(Width(shape), 100 + 300 + 40);
}

TEST_F(ParaHeadingTest, AutomaticIndentHangsTheFirstLineByTheHeading)
{
    const int32_t bullet = ParaShapeEnv::NewBullet(L'*');
    CPlvParaShape shape = Bulleted(static_cast<uint32_t>(bullet));
    // An even stored length is twice its value, so this is an indentation of 300. The heading is
    // 100 + 500 = 600 wide, and taking it off leaves -300.
    shape._SetIndentation(2 * 300);
    EXPECT_EQ(shape._GetEffectiveIndentation(nullptr, &list, list.Para(0)), 300 - 600);

    // A copy of the table entry, so turning automatic indent off does not alter the entry that the
    // id still names. _SetBullet then gives the shape the changed bullet.
    CPlvBulletShape fixed = *GetPlvBulletShapeTbl()->_Get(bullet);
    fixed._GetShape()->_SetAutoIndent(0);
    ASSERT_TRUE(shape._SetBullet(fixed));
    EXPECT_EQ(shape._GetEffectiveIndentation(nullptr, &list, list.Para(0)), 300);

    CPlvParaShape plain;
    plain._SetIndentation(2 * 300);
    EXPECT_EQ(plain._GetEffectiveIndentation(nullptr, &list, list.Para(0)), 300);
    GetPlvBulletShapeTbl()->_Dec(bullet);
}

TEST_F(ParaHeadingTest, OutlineHeadingComesThroughTheInstalledAnswer)
{
    const int32_t numbering = ParaShapeEnv::NewNumbering(1);
    // Borrowed from the table, so the reference taken above must be held until the last use of
    // this pointer.
    const CPlvNumberingShape* outline = GetPlvNumberingShapeTbl()->_Get(numbering);
    const CPlvParaShape plain;
    // Without an answer installed the paragraph has no heading.
    EXPECT_EQ(Text(plain), L"");
    EXPECT_EQ(plain._GetHeadingShape(&list, list.Para(0)), nullptr);
    {
        OutlineHook hook(&list, outline, 1);
        EXPECT_EQ(Text(plain), L"4.2.");
        EXPECT_EQ(plain._GetHeadingShape(&list, list.Para(0)), outline->_GetShape(1));
        EXPECT_EQ(Width(plain), 400 + 500);
        // Only the paragraphs the answer names; numbered and bulleted shapes keep their own.
        EXPECT_EQ(Text(plain, 1), L"");
        EXPECT_EQ(Text(Numbered(static_cast<uint32_t>(numbering), 0)), L"3.");
    }
    {
        // The answer returns true here but brings no numbering, which must count as no heading and
        // not be dereferenced.
        OutlineHook none(&list, nullptr, 1);
        EXPECT_EQ(plain._GetHeadingShape(&list, list.Para(0)), nullptr);
        EXPECT_EQ(Text(plain), L"");
    }
    GetPlvNumberingShapeTbl()->_Dec(numbering);
}
