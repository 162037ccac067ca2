// Typing at the caret: one insertion per run of characters, the controls tabs and line
// feeds stand for, and formats set only where a run starts or ends.
#include "filters/library/PlvImportTyping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/char/CPlvCharShapeCtx.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/shell/support/ShapeHandlerDoubles.h"
#include "tests/engine/support/TextInputMarker.h"

namespace {

using Paragraphs = std::vector<std::wstring>;

// Logs each format with the place in the paragraph it was set at.
class RecordingFormats : public CharPropertiesHandler {
public:
    explicit RecordingFormats(const std::vector<std::wstring>& paragraphs) : m_paragraphs(paragraphs) {}
    bool _SetProperties(IKwzParameterSet* set) override
    {
        CKwzParameterSet format(set, true);
        std::wstring entry = std::to_wstring(m_paragraphs.back().size()) + L":";
        if (format.ItemExist(PLV_CSP_BOLD))
            entry += format.GetInt(PLV_CSP_BOLD) != 0 ? L"B" : L"b";
        if (format.ItemExist(PLV_CSP_ITALIC))
            entry += format.GetInt(PLV_CSP_ITALIC) != 0 ? L"I" : L"i";
        if (format.ItemExist(PLV_CSP_HEIGHT))
            entry += L"h" + std::to_wstring(format.GetInt(PLV_CSP_HEIGHT));
        if (format.ItemExist(PLV_CSP_FACENAME + 1))
            entry += std::wstring(L"f") + format.GetString(PLV_CSP_FACENAME + 1);
        formats.push_back(entry);
        return !refuse;
    }

    std::vector<std::wstring> formats;
    bool refuse = false;

private:
    const std::vector<std::wstring>& m_paragraphs;
};

// Logs each insertion, and the formats set between them.
class TypingMarker : public TextInputMarker {
public:
    bool _InputText(bool test, const wchar_t* text, int64_t length) override
    {
        inserts.emplace_back(text, static_cast<size_t>(length));
        return TextInputMarker::_InputText(test, text, length);
    }
    IPlvCharShapeHandler* _GetCharShapeHandler() override { return &handler; }

    std::vector<std::wstring> inserts;
    RecordingFormats handler{paragraphs};
};

TEST(ImportTyping, RunsTabsAndLineFeeds)
{
    struct Case {
        const char* name;
        std::wstring text;
        Paragraphs paragraphs;
        std::vector<std::wstring> inserts;
    };
    const Case cases[] = {
        {"OneRun", L"plain words", {L"plain words"}, {L"plain words"}},
        {"TabIsAControl", L"a\tb", {L"a\tb"}, {L"a", L"b"}},
        {"LineFeedIsAParagraph", L"a\nb\n", {L"a", L"b", L""}, {L"a", L"b"}},
        {"OtherControlsGo", std::wstring(L"a\r\x01") + L'\0' + L"b\x1F", {L"ab"}, {L"a", L"b"}},
        {"Empty", L"", {L""}, {}},
    };
    for (const Case& c : cases) {
        TypingMarker marker;
        EXPECT_TRUE(PlvImportTypeText(&marker, c.text)) << c.name;
        EXPECT_EQ(marker.paragraphs, c.paragraphs) << c.name;
        EXPECT_EQ(marker.inserts, c.inserts) << c.name;
    }
    EXPECT_FALSE(PlvImportTypeText(nullptr, L"x"));
}

TEST(ImportTyping, StopsAtTheFirstFailedInsertion)
{
    TypingMarker marker;
    marker.editsLeft = 2;
    EXPECT_FALSE(PlvImportTypeText(&marker, L"a\tb\tc"));
    EXPECT_EQ(marker.paragraphs, Paragraphs({L"a\t"}));
}

TEST(ImportTyping, FormatsChangeOnlyWhereARunStartsOrEnds)
{
    TypingMarker marker;
    CKwzParameterSet base(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    ASSERT_TRUE(base.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, 1200));
    PLVIMPORTFONT bold;
    bold.bold = 1;
    PLVIMPORTFONT italic;
    italic.italic = 1;
    italic.face = L"Serif";
    // "plain BOLD both italic tail": bold over 6-14, italic over 10-22 (later over
    // earlier where they overlap), then the base again.
    const std::wstring text = L"plain BOLD both italic tail";
    ASSERT_TRUE(PlvImportTypeRuns(&marker, text, base, {{6, 15, bold}, {11, 22, italic}}));
    EXPECT_EQ(marker.paragraphs, Paragraphs({text}));
    EXPECT_EQ(marker.inserts, (std::vector<std::wstring>{L"plain ", L"BOLD ", L"both", L" italic", L" tail"}));
    EXPECT_EQ(marker.handler.formats, (std::vector<std::wstring>{L"0:h1200", L"6:Bh1200", L"11:BIh1200fSerif",
                                                                 L"15:Ih1200fSerif", L"22:h1200"}));
}

TEST(ImportTyping, EachItemOfTheFormatComesFromTheLastRunThatSetsIt)
{
    // Runs listed out of the order of their starts: where several cover a character, an
    // item set by more than one comes from the run listed last; a run that covers
    // nothing changes nothing.
    TypingMarker marker;
    CKwzParameterSet base(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    ASSERT_TRUE(base.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, 1200));
    PLVIMPORTFONT bold;
    bold.bold = 1;
    PLVIMPORTFONT plainTall;
    plainTall.bold = 0;
    plainTall.height = 1400;
    PLVIMPORTFONT italic;
    italic.italic = 1;
    PLVIMPORTFONT plain;
    plain.bold = 0;
    ASSERT_TRUE(PlvImportTypeRuns(&marker, L"abcdefghijkl", base,
                                  {{0, 10, bold}, {2, 5, plainTall}, {1, 3, bold}, {4, 12, italic}, {7, 7, plain}}));
    EXPECT_EQ(marker.paragraphs, Paragraphs({L"abcdefghijkl"}));
    EXPECT_EQ(marker.handler.formats,
              (std::vector<std::wstring>{L"0:Bh1200", L"1:Bh1200", L"2:Bh1400", L"3:bh1400", L"4:bIh1400", L"5:BIh1200",
                                         L"7:BIh1200", L"10:Ih1200"}));
}

TEST(ImportTyping, ARefusedFormatStopsTheText)
{
    TypingMarker marker;
    marker.handler.refuse = true;
    EXPECT_FALSE(PlvImportTypeRuns(&marker, L"abc", CKwzParameterSet(), {}));
    EXPECT_TRUE(marker.inserts.empty());
    TextInputMarker noHandler;
    EXPECT_FALSE(PlvImportTypeRuns(&noHandler, L"abc", CKwzParameterSet(), {}));
}

}  // namespace
