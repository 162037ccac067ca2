#include "engine/text/measure/CPlvCharWidthCtx.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/text/char/CPlvCharShape.h"
#include "tests/engine/text/support/KwzParaDoubles.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

// Shapes by id for the cache; id 2 is twice as high as id 0, so its spaces measure wider.
class ShapeLookup : public IKwzShapeTbl<IKwzCharShape> {
public:
    ShapeLookup()
    {
        for (int32_t id : {0, 1, 2}) {
            m_shapes[id]._Init(0);
            m_shapes[id]._SetHeight(id == 2 ? 2000 : 1000);
        }
    }
    IKwzCharShape* _Get(int32_t id) override
    {
        auto it = m_shapes.find(id);
        return it == m_shapes.end() ? nullptr : &it->second;
    }
    int32_t _New(const IKwzCharShape&) override { return -1; }
    void _Dec(int32_t) override {}
    void _Inc(int32_t) override {}
    void _Pack() override {}
    bool _Init() override { return true; }
    int32_t _Exit() override { return 0; }
    KWZPOSITION _Enum() override { return 0; }
    IKwzCharShape* _Next(KWZPOSITION&) override { return nullptr; }

private:
    std::map<int32_t, CPlvCharShape> m_shapes;
};

class CPlvCharWidthCtxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_services._IsReady()); }

    void Build(const std::vector<uint32_t>& cells) { ASSERT_TRUE(m_para._Build(cells)); }

    // A cache aimed at the paragraph from start with its own measuring context.
    void Aim(CPlvCharWidthCtx& cache, uint32_t start, IPresentContext* context = nullptr)
    {
        cache._Set(&m_shapes, nullptr, context, &m_para, start, 0);
    }

    ScriptedDesigner m_designer;
    PresentServices m_services{&m_designer};
    CountingCharShapeTbl m_runIds;
    TestPara m_para{m_runIds};
    ShapeLookup m_shapes;
};

TEST_F(CPlvCharWidthCtxTest, AdvancesOfCharactersSpacesAndControls)
{
    ASSERT_NO_FATAL_FAILURE(Build(Cells(L"aW b") + CtrlCells(KWZ_CH_TAB) + Cells(L"c\n")));
    CPlvCharWidthCtx cache(nullptr, nullptr, 0, 0);
    Aim(cache, 0);
    const std::vector<int32_t> expected = {100, 200, 500, 100, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0};
    for (uint32_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(cache._GetWidth(i), expected[i]) << i;
    // Beyond the paragraph and before the start nothing is measured.
    EXPECT_EQ(cache._GetWidth(40), 0);
    EXPECT_EQ(cache._GetCount(), static_cast<int32_t>(m_para._GetCharCount()));
}

TEST_F(CPlvCharWidthCtxTest, QueriesMeasureOnlyTheGroupTheyFallIn)
{
    ASSERT_NO_FATAL_FAILURE(Build(Cells(std::wstring(300, L'x').c_str())));
    CPlvCharWidthCtx cache(nullptr, nullptr, 0, 0);
    Aim(cache, 0);
    EXPECT_EQ(cache._GetWidth(5), 100);
    EXPECT_EQ(m_designer.measurer.calls, 1);
    EXPECT_EQ(m_designer.measurer.measured, 128);
    // Cached advances are answered without measuring again.
    for (uint32_t i = 0; i < 128; ++i)
        cache._GetWidth(i);
    EXPECT_EQ(m_designer.measurer.calls, 1);
    EXPECT_EQ(cache._GetWidth(299), 100);
    EXPECT_EQ(m_designer.measurer.calls, 3);

    // Words: a space closes a group of more than three cells.
    ASSERT_NO_FATAL_FAILURE(Build(Cells(L"one two three four")));
    CPlvCharWidthCtx words(nullptr, nullptr, 0, 0);
    Aim(words, 0);
    m_designer.measurer.measured = 0;
    words._GetWidth(1);
    EXPECT_EQ(m_designer.measurer.measured, 7);  // "one two": "one " has only four cells
    words._GetWidth(9);
    EXPECT_EQ(m_designer.measurer.measured, 7 + 6);  // " three"
}

TEST_F(CPlvCharWidthCtxTest, GroupsFollowTheShapeRuns)
{
    ASSERT_NO_FATAL_FAILURE(Build(Cells(L"a b c")));
    ASSERT_TRUE(m_para._SetCharShapeID(2, 5, 2, true, false));
    CPlvCharWidthCtx cache(nullptr, nullptr, 0, 0);
    Aim(cache, 0);
    // The space of the higher shape is twice as wide.
    EXPECT_EQ(cache._GetWidth(1), 500);
    EXPECT_EQ(cache._GetWidth(3), 1000);
    EXPECT_EQ(m_designer.measurer.calls, 2);
}

TEST_F(CPlvCharWidthCtxTest, ReaimingKeepsWhatLiesAhead)
{
    ASSERT_NO_FATAL_FAILURE(Build(Cells(std::wstring(40, L'x').c_str())));
    PresentContext context;
    CPlvCharWidthCtx cache(nullptr, nullptr, 0, 0);
    Aim(cache, 10, &context);
    ASSERT_EQ(cache._GetWidth(29), 100);
    ASSERT_EQ(cache._GetCount(), 31);  // the 30 characters from 10 and the paragraph end
    const struct {
        uint32_t start;
        int32_t kept;
    } steps[] = {{15, 26}, {15, 26}, {30, 11}, {41, 0}, {5, 0}};
    for (const auto& step : steps) {
        Aim(cache, step.start, &context);
        EXPECT_EQ(cache._GetCount(), step.kept) << step.start;
        EXPECT_EQ(cache._GetStart(), step.start);
        if (step.kept > 1) {
            // Kept advances are answered without measuring again.
            const int calls = m_designer.measurer.calls;
            EXPECT_EQ(cache._GetWidth(step.start), 100);
            EXPECT_EQ(m_designer.measurer.calls, calls);
        }
    }
    // Another paragraph or another context empties the cache.
    Aim(cache, 5, &context);
    cache._GetWidth(20);
    ASSERT_GT(cache._GetCount(), 0);
    PresentContext other;
    Aim(cache, 5, &other);
    EXPECT_EQ(cache._GetCount(), 0);
    EXPECT_TRUE(cache._IsPresentContextSame(&other));
}

TEST_F(CPlvCharWidthCtxTest, OwnContextIsFreedAndTheCallersIsNot)
{
    ASSERT_NO_FATAL_FAILURE(Build(Cells(L"abc")));
    PresentContext mine;
    {
        CPlvCharWidthCtx cache(nullptr, nullptr, 0, 0);
        Aim(cache, 0);
        EXPECT_EQ(cache._GetWidth(0), 100);
        EXPECT_EQ(m_designer.created, 1);
        // Taking the caller's context frees the one the cache made.
        Aim(cache, 0, &mine);
        EXPECT_EQ(m_designer.freed, 1);
        EXPECT_EQ(cache._GetWidth(1), 100);
        EXPECT_EQ(cache._GetPresentContext(), &mine);
    }
    EXPECT_EQ(m_designer.created, 1);
    EXPECT_EQ(m_designer.freed, 1);
    {
        CPlvCharWidthCtx cache(nullptr, nullptr, 0, 0);
        Aim(cache, 0);
        EXPECT_NE(cache._GetPresentContext(), nullptr);
        cache._Clear();
        EXPECT_EQ(m_designer.freed, 2);
        EXPECT_EQ(cache._GetWidth(0), 0);  // no paragraph any more
    }
    EXPECT_EQ(m_designer.created, 2);
}

TEST_F(CPlvCharWidthCtxTest, FailedMeasurementLeavesTheCacheAtTheGroup)
{
    ASSERT_NO_FATAL_FAILURE(Build(Cells(L"ab") + CtrlCells(KWZ_CH_TAB) + Cells(L"cd")));
    CPlvCharWidthCtx cache(nullptr, nullptr, 0, 0);
    Aim(cache, 0);
    EXPECT_EQ(cache._GetWidth(1), 100);
    m_designer.measurer.fail = true;
    EXPECT_EQ(cache._GetWidth(11), 0);
    EXPECT_EQ(cache._GetCount(), 10);  // "ab" and the control, not the failed group
    m_designer.measurer.fail = false;
    EXPECT_EQ(cache._GetWidth(11), 100);

    // A shape id the table does not know cannot be measured either.
    ASSERT_TRUE(m_para._SetCharShapeID(10, 12, 7, true, false));
    Aim(cache, 10);
    EXPECT_EQ(cache._GetWidth(10), 0);
    EXPECT_EQ(cache._GetCount(), 0);
}

}  // namespace
