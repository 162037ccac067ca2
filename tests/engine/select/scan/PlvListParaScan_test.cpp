// The walk over a list's paragraphs that the map's numbering pass reads through: in
// reading order, the lists of a control where it stands, the last paragraph even when
// empty.
#include "engine/select/scan/PlvListParaScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/select/PlvListParaWalk.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// Each paragraph walked as the index of its list and its first character ('_' for an
// empty one).
std::string Walked(CPlvList* list, const std::vector<const CPlvList*>& lists)
{
    std::string out;
    const bool walked = PlvWalkListParas(list, [&](CPlvList* holder, CKwzPara* para) {
        size_t n = 0;
        while (n < lists.size() && lists[n] != holder)
            ++n;
        const uint32_t first = para->_GetChar(para->_GetBufBegin());
        out += (out.empty() ? "" : " ") + std::to_string(n) + static_cast<char>(first < 32 ? '_' : first);
    });
    return walked ? out : "not walked";
}

TEST(PlvListParaScan, ParagraphsComeInReadingOrderWithTheBoxesListsWhereItStands)
{
    ParaShapeEnv env;
    // "a<box>|e|": the box holds "x|y" and "z".
    TestList outer;
    FillList(outer, nullptr, L"a|e|");
    auto* box = new TestOwner(&TestOwner::s_shapeInfo);
    ASSERT_TRUE(outer._InsertCtrlEx(outer.Para(0), 1, box));
    TestList first(0);
    TestList second(0);
    FillList(first, box, L"x|y");
    FillList(second, box, L"z");
    box->m_lists = {&first, &second};
    outer._UpdateParaInfo();

    PlvListParaWalker::Scoped none{nullptr};
    EXPECT_EQ(Walked(&outer, {&outer, &first, &second}), "not walked");
    PlvInstallListParaScan();
    EXPECT_EQ(Walked(&outer, {&outer, &first, &second}), "0a 1x 1y 2z 0e 0_");
    EXPECT_EQ(Walked(&first, {&outer, &first, &second}), "1x 1y") << "a nested list alone";
}

}  // namespace
