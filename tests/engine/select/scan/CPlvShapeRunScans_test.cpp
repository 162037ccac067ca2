// The runs and paragraph groups the shape scans report over a selection, with text boxes
// in it.
#include "engine/select/scan/CPlvShapeRunScans.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/char/CPlvRangeTagShape.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/para/CPlvParaShape.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

constexpr uint32_t kBoxRuns = 1u << 11;

// Names paragraphs by list and number: "0.1" the outer list's second paragraph.
struct Lists {
    std::string Name(const CKwzPara* para) const
    {
        for (size_t n = 0; n < lists.size(); ++n)
            for (uint32_t k = 0; k < lists[n]->_GetParaCount(); ++k)
                if (lists[n]->Para(k) == para)
                    return std::to_string(n) + "." + std::to_string(k);
        return "?";
    }
    std::vector<TestList*> lists;
};

class CharRuns : public CPlvCharShapeScan {
public:
    explicit CharRuns(const Lists& names, int stopAfter = -1) : m_names(names), m_left(stopAfter) {}
    std::string m_runs;

protected:
    bool _OnCharShapeRun(CKwzPara* para, uint32_t start, uint32_t end, IKwzCharShape*) override
    {
        m_runs +=
            (m_runs.empty() ? "" : " ") + m_names.Name(para) + ":" + std::to_string(start) + "-" + std::to_string(end);
        return m_left < 0 || --m_left > 0;
    }

private:
    const Lists& m_names;
    int m_left;
};

class ParaGroups : public CPlvParaShapeScan {
public:
    explicit ParaGroups(const Lists& names) : m_names(names) {}
    std::string m_groups;
    const CPlvParaShape* m_apply = nullptr;
    bool m_applied = false;

protected:
    bool _OnParaShapeGroup(CKwzPara* first, CKwzPara* last, uint32_t) override
    {
        m_groups += (m_groups.empty() ? "" : " ") + m_names.Name(first) + "-" + m_names.Name(last);
        if (m_apply != nullptr)
            m_applied = _ApplyParaShape(first, last, *m_apply);
        return true;
    }

private:
    const Lists& m_names;
};

class TagRuns : public CPlvRangeTagShapeScan {
public:
    std::string m_runs;

protected:
    bool _OnRangeTagRun(CKwzPara*, uint32_t start, uint32_t end, const CPlvRangeTagShape& shape) override
    {
        m_runs += (m_runs.empty() ? "" : " ") + std::to_string(start) + "-" + std::to_string(end) + "=" +
                  std::to_string(static_cast<int32_t>(shape._GetRangeTagShape()));
        return true;
    }
};

class ShapeScanTest : public ::testing::Test {
protected:
    // "ab<box>|cd|ef" with the box holding "x|y": the box at cells 2-9 of the first paragraph.
    ShapeScanTest()
    {
        FillList(outer, nullptr, L"ab|cd|ef");
        box = new TestOwner(&TestOwner::s_shapeInfo);
        EXPECT_TRUE(outer._InsertCtrlEx(outer.Para(0), 2, box));
        FillList(inner, box, L"x|y");
        box->m_lists.push_back(&inner);
        outer._UpdateParaInfo();
        names.lists = {&outer, &inner};
    }
    uint32_t NewShape(uint32_t level)
    {
        CPlvParaShape shape;
        shape._Init(0);
        shape._SetLevel(level);
        return static_cast<uint32_t>(GetPlvParaShapeTbl()->_New(shape));
    }

    ParaShapeEnv env;
    TestList outer;
    TestList inner{0};
    TestOwner* box = nullptr;
    Lists names;
};

TEST_F(ShapeScanTest, CharacterRunsFollowTheSelectionAndEnterTextBoxes)
{
    CharRuns runs(names);
    runs._SetRange(&outer, outer.Para(0), 1, outer.Para(2), 1);
    ASSERT_TRUE(runs._DoScan(kBoxRuns));
    EXPECT_EQ(runs.m_runs, "0.0:1-11 1.0:0-2 1.1:0-2 0.1:0-3 0.2:0-1");
    // Inside one paragraph, bounded by both indices; without the enter mask no box text.
    CharRuns one(names);
    one._SetRange(&outer, outer.Para(0), 1, 10);
    ASSERT_TRUE(one._DoScan(0));
    EXPECT_EQ(one.m_runs, "0.0:1-10");
    // A callback's refusal ends the scan at once.
    CharRuns stopping(names, 2);
    stopping._SetRange(&outer, outer.Para(0), 0, outer.Para(2), 1);
    EXPECT_FALSE(stopping._DoScan(kBoxRuns));
    EXPECT_EQ(stopping.m_runs, "0.0:0-11 1.0:0-2");
    // Nothing to start from.
    CharRuns none(names);
    none._SetRange(nullptr, nullptr, 0, outer.Para(0), 1);
    EXPECT_FALSE(none._DoScan(0));
}

TEST_F(ShapeScanTest, ParagraphGroupsStayInOneList)
{
    const uint32_t other = NewShape(3);
    outer._SetParaShapeID(outer.Para(2), other);
    ParaGroups groups(names);
    groups._SetRange(&outer, outer.Para(0), 0, outer.Para(2), 1);
    ASSERT_TRUE(groups._DoScan(0));
    EXPECT_EQ(groups.m_groups, "0.0-0.1 0.2-0.2");
    // The box's text between the first two paragraphs splits their group.
    ParaGroups split(names);
    split._SetRange(&outer, outer.Para(0), 0, outer.Para(2), 1);
    ASSERT_TRUE(split._DoScan(kBoxRuns));
    EXPECT_EQ(split.m_groups, "0.0-0.0 1.0-1.1 0.1-0.1 0.2-0.2");

    // Applying a shape reaches every paragraph of the group and no other.
    CPlvParaShape shape;
    shape._Init(0);
    shape._SetLevel(5);
    ParaGroups apply(names);
    apply.m_apply = &shape;
    apply._SetRange(&inner, inner.Para(0), 0, inner.Para(1), 1);
    ASSERT_TRUE(apply._DoScan(0));
    EXPECT_TRUE(apply.m_applied);
    EXPECT_EQ(inner.Para(0)->_GetParaShapeID(), inner.Para(1)->_GetParaShapeID());
    EXPECT_NE(inner.Para(0)->_GetParaShapeID(), outer.Para(0)->_GetParaShapeID());
    EXPECT_EQ(outer.Para(1)->_GetParaShapeID(), outer.Para(0)->_GetParaShapeID());
    // A last paragraph outside the group's list ends the walk at the list's last paragraph.
    const uint32_t before = inner.Para(0)->_GetParaShapeID();
    shape._SetLevel(6);
    ASSERT_TRUE(apply._ApplyParaShape(inner.Para(1), outer.Para(0), shape));
    EXPECT_EQ(inner.Para(0)->_GetParaShapeID(), before);
    EXPECT_NE(inner.Para(1)->_GetParaShapeID(), before);
    GetPlvParaShapeTbl()->_Dec(static_cast<int32_t>(other));
}

TEST_F(ShapeScanTest, UntaggedTextIsOneRunWithoutAValue)
{
    TagRuns runs;
    runs._SetRange(&outer, outer.Para(1), 0, outer.Para(2), 1);
    ASSERT_TRUE(runs._DoScan(0, 1));
    EXPECT_EQ(runs.m_runs, "0-3=-1 0-1=-1");
}

}  // namespace
