/*
 * Checks how a paragraph is cut into runs by the range tags of one type. Tags are laid over a
 * paragraph that mixes text with controls eight cells wide; each case then walks a cell range and
 * compares the start, end and value of the runs it gets.
 */
#include "engine/text/char/CPlvRangeTagShapeRun.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvParaDoubles.h"

namespace {

struct TagRun {
    uint32_t start;
    uint32_t end;
    uint32_t value;
    bool operator==(const TagRun&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TagRun& run)
{
    // GoogleTest prints runs through this operator when a comparison fails. The signed cast shows
    // an untagged run as -1.
    return os << "[" << run.start << ", " << run.end << ") " << static_cast<int32_t>(run.value);
}

constexpr uint32_t kType = 2;
// Value reported for cells that carry no tag of the requested type.
constexpr uint32_t kNone = 0xFFFFFFFFu;

}  // namespace

TEST(CPlvRangeTagShapeRun, RunsFollowTheTagsOfOneType)
{
    ParaShapeEnv env;
    TestParaList list;
    // Cells: a 0, b 1, a field begin 2-9, c 10, a field end 11-18, d 19, e 20, f 21, the
    // paragraph end 22. Tags of the type: 7 over "b", the field begin and "c"; 9 over
    // "ef"; a tag of another type over everything.
    CPlvPara* para =
        list.Append(Text(L"ab") + Group(KWZ_CH_FIELDBEGIN) + Text(L"c") + Group(KWZ_CH_FIELDEND) + Text(L"def"));
    ASSERT_EQ(para->_GetCharCount(), 23u);
    // A failed ASSERT leaves only this lambda, and the test body goes on.
    const auto tag = [&](uint32_t type, uint32_t start, uint32_t n, uint32_t value) {
        CPlvRangeTagShape shape;
        shape._SetRangeTagType(type);
        shape._SetRangeTagShape(value);
        ASSERT_TRUE(para->_SetRangeTagShape(start, n, shape));
    };
    // The third argument is a length: ten cells from 1 cover 1 to 10, so the run ends before 11.
    tag(kType, 1, 10, 7);
    tag(kType, 20, 2, 9);
    tag(kType + 1, 0, 22, 5);

    struct Case {
        const char* name;
        uint32_t begin, end;
        bool join;
        std::vector<TagRun> runs;
    };
    // Kept apart, a control forms its own run even between cells with the same tag: 1-2, 2-10 and
    // 10-11 all carry 7. Joined, they merge into 1-11. The value 5 of the other type must not show
    // up in either form.
    const Case cases[] = {
        {"controls apart",
         0,
         23,
         false,
         {{0, 1, kNone},
          {1, 2, 7},
          {2, 10, 7},
          {10, 11, 7},
          {11, 19, kNone},
          {19, 20, kNone},
          {20, 22, 9},
          {22, 23, kNone}}},
        {"controls joined", 0, 23, true, {{0, 1, kNone}, {1, 11, 7}, {11, 20, kNone}, {20, 22, 9}, {22, 23, kNone}}},
        {"part of the paragraph", 10, 21, false, {{10, 11, 7}, {11, 19, kNone}, {19, 20, kNone}, {20, 21, 9}}},
        {"a range past the end", 30, 40, true, {}},
    };
    for (const Case& c : cases) {
        CPlvRangeTagShapeRun run(para, c.begin, c.end, kType, c.join);
        std::vector<TagRun> runs;
        while (run._GetRange()) {
            EXPECT_EQ(run._GetShape()._GetRangeTagType(), kType) << c.name;
            runs.push_back({run._GetStart(), run._GetEnd(), run._GetShape()._GetRangeTagShape()});
        }
        EXPECT_EQ(runs, c.runs) << c.name;
    }
}
