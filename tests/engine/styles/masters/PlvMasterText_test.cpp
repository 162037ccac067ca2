// The plain text a master takes from, and compares with, a topic's paragraph.
#include "engine/styles/masters/PlvMasterText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CKwzStringW.h"
#include "tests/engine/text/support/KwzParaDoubles.h"

namespace {

// An extended control of the code: its character and seven units of data.
std::vector<uint32_t> Ctrl(uint32_t code)
{
    // The code stands at both ends of the eight cells: Ctrl(9) is 9, six zeros and 9.
    return {code, 0, 0, 0, 0, 0, 0, code};
}

std::vector<uint32_t> Join(std::initializer_list<std::vector<uint32_t>> parts)
{
    std::vector<uint32_t> cells;
    for (const auto& part : parts)
        cells.insert(cells.end(), part.begin(), part.end());
    return cells;
}

}  // namespace

// Whether a line feed survives depends on the whole paragraph, not on its own cell: {a, 10, b}
// keeps it, while the same 10 after Ctrl(11) is dropped.
TEST(PlvMasterText, PlainTextKeepsCharactersAndTabsOnly)
{
    const uint32_t a = 'a';
    const uint32_t b = 'b';
    const struct {
        const char* name;
        std::vector<uint32_t> cells;
        std::wstring expected;
    } rows[] = {
        {"no controls keeps line feeds", {a, 10, b}, L"a\nb"},
        {"a tab control is a tab", Join({{a}, Ctrl(9), {b}}), L"a\tb"},
        {"other controls are dropped, line feeds too", Join({{a}, Ctrl(11), {10, b}}), L"ab"},
        {"a zero cell ends the text", Join({{a}, Ctrl(3), {0, b}}), L"a"},
        {"empty", {}, L""},
    };
    for (const auto& row : rows) {
        CountingCharShapeTbl table;
        TestPara para(table);
        ASSERT_TRUE(para._Build(row.cells)) << row.name;
        // The target starts with other text, so the empty row shows that the old content is
        // replaced, not left or appended to.
        CKwzStringW text(L"stale");
        ASSERT_TRUE(PlvGetParaPlainText(para, text)) << row.name;
        EXPECT_EQ(std::wstring(text), row.expected) << row.name;
    }
}
