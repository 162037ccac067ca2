// A comment shows the text of each of its comments, in list order.
#include "engine/model/soma/CPlvSomaComment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the content of the text elements is returned: names and dates are left out, and a comment
// without a name still counts. An empty list and a command that is not XML both return false and
// add nothing.
TEST(CPlvSomaComment, DisplayTextsAreTheCommentsInOrder)
{
    struct Case {
        const char* name;
        const wchar_t* command;
        bool shown;
        std::vector<std::wstring> texts;
    };
    const Case cases[] = {
        {"three",
         L"<comments><comment><name>A</name><text>one</text></comment><comment><text>two</text></comment>"
         L"<comment><date>today</date><text>three</text></comment></comments>",
         true,
         {L"one", L"two", L"three"}},
        {"empty_list", L"<comments/>", false, {}},
        {"not_xml", L"plain words", false, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CPlvSomaComment item;
        item._SetText(row.command);
        // Starts with one entry already in the list, since the call must append. The loop below
        // therefore reads from index 1, and entry 0 has to survive.
        std::vector<CKwzStringW> texts(1);
        texts[0] = L"before";
        EXPECT_EQ(item._GetDisplayTexts(texts, nullptr), row.shown);
        std::vector<std::wstring> got;
        for (std::size_t i = 1; i < texts.size(); ++i)
            got.emplace_back(static_cast<const wchar_t*>(texts[i]));
        EXPECT_EQ(got, row.texts);
        EXPECT_EQ(std::wstring(texts[0]), L"before");
    }
}

}  // namespace
