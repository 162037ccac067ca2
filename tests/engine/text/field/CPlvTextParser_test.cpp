// Splitting import lines into tokens: delimiters, indentation before a token, and long
// tokens.
#include "engine/text/field/CPlvTextParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/CKwzStringW.h"

namespace {

// The defaulted comparison lets whole token vectors be compared at once, text and indentation
// together.
struct Token {
    std::wstring text;
    int32_t indentation;
    bool operator==(const Token&) const = default;
};

// GoogleTest finds this through the namespace of Token and uses it to show readable tokens when a
// comparison fails.
void PrintTo(const Token& token, std::ostream* os)
{
    *os << "{" << ::testing::PrintToString(token.text) << ", " << token.indentation << "}";
}

// Every token of the line, as an importer reads them.
std::vector<Token> Tokens(const std::wstring& line, const wchar_t* indentationSet, const wchar_t* delimiterSet)
{
    std::vector<Token> tokens;
    int32_t position = CPlvTextParser::_Initialize();
    CKwzStringW token;
    int32_t indentation = -1;
    while (CPlvTextParser::_GetToken(position, token, indentation, line, indentationSet, delimiterSet)) {
        tokens.push_back({static_cast<const wchar_t*>(token), indentation});
        // A line of n characters splits into at most n + 1 tokens, so a larger count means the
        // position no longer moves forward. Without this stop a parser error would hang the test.
        if (tokens.size() > line.size() + 1) {
            ADD_FAILURE() << "no end";
            break;
        }
    }
    // The call that finds no more tokens resets the position to 0.
    EXPECT_EQ(position, 0);
    return tokens;
}

TEST(TextParser, TokensOfALine)
{
    struct Case {
        const char* name;
        const wchar_t* line;
        const wchar_t* indentationSet;
        const wchar_t* delimiterSet;
        std::vector<Token> tokens;
    };
    // Indentation is counted afresh for each token. In " a b, c" the first space counts for "a b",
    // the inner one is text, and the one after the comma counts for "c". A character in both sets
    // indents before a token starts and delimits after it, so the second tab of "\ta\tb" leaves b
    // with 0.
    const Case cases[] = {
        {"one token", L"alpha", L"\t", L",", {{L"alpha", 0}}},
        {"two delimiters give an empty token", L"a,,b", L"\t", L",", {{L"a", 0}, {L"", 0}, {L"b", 0}}},
        {"a leading delimiter", L",a", L"\t", L",", {{L"", 0}, {L"a", 0}}},
        {"a closing delimiter adds nothing", L"a,", L"\t", L",", {{L"a", 0}}},
        {"indentation before the token", L"\t\tchild", L"\t", L",", {{L"child", 2}}},
        {"indentation inside a token is text", L" a b, c", L" ", L",", {{L"a b", 1}, {L"c", 1}}},
        {"a character in both sets", L"\ta\tb", L"\t", L"\t", {{L"a", 1}, {L"b", 0}}},
        {"an indentation-only line", L"\t\t", L"\t", L",", {}},
        {"an empty line", L"", L"\t", L",", {}},
        {"no sets", L"a,\tb", nullptr, nullptr, {{L"a,\tb", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tokens(c.line, c.indentationSet, c.delimiterSet), c.tokens);
    }
}

TEST(TextParser, PositionsAndTheIndentationOfAnEmptyLine)
{
    CKwzStringW token;
    int32_t indentation = -1;
    int32_t position = 1;
    ASSERT_TRUE(CPlvTextParser::_GetToken(position, token, indentation, L"ab;c", L" ", L";"));
    // Positions start at 1. In "ab;c" the token ends at the delimiter in position 3, so the next
    // read starts at 4. After "c" the position is 5, one past the end, and the next call returns
    // false.
    EXPECT_EQ(position, 4);
    ASSERT_TRUE(CPlvTextParser::_GetToken(position, token, indentation, L"ab;c", L" ", L";"));
    EXPECT_EQ(position, 5);
    EXPECT_FALSE(CPlvTextParser::_GetToken(position, token, indentation, L"ab;c", L" ", L";"));
    EXPECT_EQ(position, 0);

    // A line of indentation alone still tells its depth.
    position = 1;
    EXPECT_FALSE(CPlvTextParser::_GetToken(position, token, indentation, L"   ", L" ", L";"));
    // The indentation is stored although the call returns false, so a caller can use it without
    // having a token.
    EXPECT_EQ(indentation, 3);

    // Positions outside the line read nothing.
    for (const int32_t outside : {0, -4, 6}) {
        position = outside;
        token = L"old";
        EXPECT_FALSE(CPlvTextParser::_GetToken(position, token, indentation, L"abcd", L" ", L";"));
        EXPECT_EQ(position, 0);
        EXPECT_TRUE(token.IsEmpty());
    }
}

TEST(TextParser, LongTokensKeepEveryCharacter)
{
    // Once a token has started, an indentation character is its text, however long the
    // token already is.
    const std::wstring first(1024, L'x');
    EXPECT_EQ(Tokens(first + L"\ty", L"\t", L","), (std::vector<Token>{{first + L"\ty", 0}}));
    const std::wstring longer(5000, L'z');
    // The leading tab counts for the long token only; the token after the comma starts again at 0.
    EXPECT_EQ(Tokens(L"\t" + longer + L"," + first, L"\t", L","), (std::vector<Token>{{longer, 1}, {first, 0}}));
}

}  // namespace
