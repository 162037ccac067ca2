// A typed change laid out again in place: the lines from the change are re-broken within
// their page until one comes out as before, the result is the layout a full run gives
// (also over random edits), and the views repaint the lines that changed; unsafe changes
// fall back to a full run.
#include "engine/format/CPlvTextUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "tests/engine/format/support/PagedList.h"
#include "tests/engine/format/support/RepaintViews.h"

namespace {

// One stored segment, every field.
struct Seg {
    uint32_t textPos;
    int32_t vertPos;
    int32_t vertSize;
    int32_t baseline;
    int32_t horzPos;
    int32_t horzSize;
    int32_t textOffset;
    uint32_t flags;
    bool operator==(const Seg&) const = default;
};

class TextUpdateTest : public PagedFixture {
protected:
    void SetUp() override
    {
        PagedFixture::SetUp();
        owner.m_nerve = &map.nerve;
        // A page holds a paragraph of 48 words, not one of 600.
        list.m_height = 40000;
        map.viewSlot.target = &views;
    }
    void TearDown() override { map.viewSlot.target = nullptr; }

    // One paragraph of n three-letter words: three to a line of the 2000-wide column.
    void Words(int n)
    {
        std::wstring text;
        for (int i = 0; i < n; ++i)
            text += L"abc ";
        Texts({text});
        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
        ASSERT_TRUE(Para()->_IsLayoutComplete());
    }
    CPlvPara* Para() { return static_cast<CPlvPara*>(list._GetHeadPara()); }
    std::vector<Seg> Layout()
    {
        std::vector<Seg> segs;
        CPlvPara* para = Para();
        for (uint32_t i = 0; i < para->_GetLineSegCount(); ++i) {
            const CKwzLineSegBuf* s = para->_GetLineSegBuf(i);
            segs.push_back({s->_GetTextPos(), s->_GetVertPos(), s->_GetVertSize(), s->_GetBaseLine(), s->_GetHorzPos(),
                            s->_GetHorzSize(), s->_GetTextOffset(), s->_GetFlags()});
        }
        return segs;
    }
    // Where every cell ends on its line, as drawing reads it.
    std::vector<int32_t> Positions()
    {
        std::vector<int32_t> ends;
        for (uint32_t i = 0; i < Para()->_GetCharCount(); ++i)
            ends.push_back(Para()->_GetDxDtBuf(1, i));
        return ends;
    }
    // Replaces remove cells at the index by the text through an update, as the editing
    // controller does; answers whether it fell back to a full layout. before runs after
    // the update is prepared, when the edit is still to come.
    bool Edit(uint32_t at, uint32_t remove, const std::wstring& text, bool succeeds = true,
              const std::function<void()>& before = {})
    {
        const CPlvListPos pos(&list, Para(), at);
        CPlvTextUpdate update(pos, remove, static_cast<uint32_t>(text.size()));
        EXPECT_TRUE(update._Prepare(&views.view));
        if (before)
            before();
        std::vector<uint32_t> cells(text.begin(), text.end());
        const bool done =
            succeeds && list._ReplaceText(pos, remove, cells.data(), static_cast<uint32_t>(cells.size()), nullptr);
        update._Update(done);
        return update._IsFullFormatting();
    }
    // A picture treated as a character, put in at the cell and laid out.
    CPlvGenShapeObject* InlinePicture(uint32_t at, int32_t w, int32_t h)
    {
        CPlvGenShapeObject* shape = Picture(at, w, h);
        shape->_SetTreatAsChar(true);
        list._InvalidateParas(true);
        EXPECT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
        return shape;
    }
    static std::pair<int32_t, int32_t> Placed(CPlvShapeObject* shape)
    {
        const CPlvShapePlacement* placement = shape->_GetPlacementAt(0);
        return {placement->_GetHorzPos(), placement->_GetVertPos()};
    }
    // The layout a full run gives the present text.
    std::vector<Seg> FullLayout()
    {
        list._InvalidateParas(true);
        EXPECT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
        return Layout();
    }

    RepaintViews views;
};

TEST_F(TextUpdateTest, TypingReBreaksOnlyTheLinesThatChange)
{
    struct Case {
        const char* name;
        uint32_t at;
        uint32_t remove;
        std::wstring text;
        // The repainted text ends with the line that holds the change.
        bool local;
    };
    // The last line holds two words: a word pushed on to it still fits.
    const Case cases[] = {
        {"a letter that fits its line", 62, 0, L"d", true},
        {"a letter deleted", 62, 1, L"", true},
        {"a word pushed on to the next lines", 62, 0, L"defg", false},
        {"a word deleted, the next ones moving back", 60, 4, L"", false},
    };
    for (const Case& c : cases) {
        Words(47);
        const uint32_t line = Para()->_GetLineNo(c.at);
        const uint32_t lines = Para()->_GetLineCount();
        views.view.ranges.clear();
        ASSERT_FALSE(Edit(c.at, c.remove, c.text)) << c.name;
        EXPECT_TRUE(Para()->_IsLayoutComplete()) << c.name;
        EXPECT_FALSE(list._HasInvalidPage()) << c.name;
        EXPECT_EQ(Para()->_GetLineCount(), lines) << c.name;
        const std::vector<Seg> updated = Layout();
        ASSERT_FALSE(views.view.ranges.empty()) << c.name;
        const auto [begin, end] = views.view.ranges.back();
        if (c.remove > 0) {
            ASSERT_EQ(views.view.ranges.size(), 2u) << c.name;
            EXPECT_EQ(views.view.ranges.front(), std::make_pair(c.at, c.at + c.remove)) << c.name;
        }
        EXPECT_LE(begin, c.at) << c.name;
        if (c.local) {
            EXPECT_LE(end, Para()->_GetLineEnd(line)) << c.name;
        } else {
            EXPECT_EQ(end, Para()->_GetCharCount()) << c.name;
        }
        // Every line the full layout breaks differently lies in the repainted range.
        const std::vector<int32_t> positions = Positions();
        const std::vector<Seg> full = FullLayout();
        ASSERT_EQ(updated, full) << c.name;
        EXPECT_EQ(positions, Positions()) << c.name;
    }
}

TEST_F(TextUpdateTest, ALineThatChangesBeyondTheUpdateFallsBackToAFullLayout)
{
    CPlvCharShape raised;
    raised._Init(0);
    raised._SetSuperscript(1);
    struct Case {
        const char* name;
        int words;
        uint32_t at;
        std::wstring text;
        bool succeeds;
        std::function<void()> setUp;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"a superscript letter",
         48,
         62,
         L"d",
         true,
         [&] {
             ASSERT_TRUE(Para()->_SetCharShape(61, 63, raised));
             list._InvalidateParas(true);
             ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
         },
         {}},
        {"one line more", 48, 60, L"abc abc abc ", true, {}, {}},
        {"a failed edit", 48, 62, L"d", false, {}, {}},
        {"a paragraph that goes on to the next page", 600, 62, L"d", true, {}, {}},
        {"a sheet without views", 48, 62, L"d", true, [&] { views.present = false; }, {}},
    };
    for (const Case& c : cases) {
        views.present = true;
        Words(c.words);
        if (c.setUp)
            c.setUp();
        ASSERT_TRUE(Para()->_IsLayoutComplete()) << c.name;
        views.view.ranges.clear();
        EXPECT_TRUE(Edit(c.at, 0, c.text, c.succeeds, c.before)) << c.name;
        EXPECT_FALSE(Para()->_IsLayoutComplete()) << c.name;
        EXPECT_LE(Para()->_GetInvalidPos(), c.at) << c.name;
        EXPECT_TRUE(views.view.ranges.empty()) << c.name;
        // The full layout that follows lays the paragraph out to its end.
        EXPECT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END) << c.name;
        EXPECT_TRUE(Para()->_IsLayoutComplete()) << c.name;
    }
    views.present = true;
}

// Random typing (fixed seed), with soft hyphens, in every other paragraph beside a
// picture treated as a character: whenever the update keeps its fast path, the layout it leaves, with the
// picture's place, is the one a full run gives the same text.
TEST_F(TextUpdateTest, RandomEditsLeaveTheLayoutOfAFullRun)
{
    std::mt19937 random(4817);
    auto pick = [&](uint32_t low, uint32_t high) { return std::uniform_int_distribution<uint32_t>(low, high)(random); };
    // Letters, spaces, a fixed space, a wide character and a soft hyphen.
    const std::wstring letters = L"abcdefghijklmnopqrstuvwxyz     \u00a0\u4e00\u0018";
    auto text = [&](uint32_t length) {
        std::wstring out;
        for (uint32_t i = 0; i < length; ++i)
            out += letters[pick(0, static_cast<uint32_t>(letters.size()) - 1)];
        return out;
    };
    int fast = 0;
    int full = 0;
    for (int round = 0; round < 40; ++round) {
        Texts({text(pick(20, 300))});
        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
        CPlvGenShapeObject* shape = nullptr;
        if (round % 2 == 1)
            shape = InlinePicture(pick(0, Para()->_GetCharCount() - 1), static_cast<int32_t>(pick(20, 400)),
                                  static_cast<int32_t>(pick(20, 300)));
        for (int edit = 0; edit < 8; ++edit) {
            const uint32_t cells = Para()->_GetCharCount() - 1;
            uint32_t at = pick(0, cells);
            uint32_t remove = std::min(pick(0, 3), cells - at);
            if (shape != nullptr) {
                // The edit keeps clear of the picture's cells.
                const auto ctrl = static_cast<uint32_t>(Para()->_FindCtrlPos(shape));
                if (at > ctrl && at < ctrl + KWZ_CTRL_CHAR_UNITS)
                    at = ctrl + KWZ_CTRL_CHAR_UNITS;
                remove = std::min(remove, (at <= ctrl ? ctrl : cells) - at);
            }
            const std::wstring typed = text(pick(remove == 0 ? 1 : 0, 5));
            const bool fellBack = Edit(at, remove, typed);
            if (fellBack) {
                ++full;
                ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END);
                continue;
            }
            ++fast;
            ASSERT_TRUE(Para()->_IsLayoutComplete()) << round << "/" << edit;
            const std::vector<Seg> updated = Layout();
            const std::vector<int32_t> positions = Positions();
            const std::pair<int32_t, int32_t> placed = shape != nullptr ? Placed(shape) : std::make_pair(0, 0);
            ASSERT_EQ(updated, FullLayout())
                << round << "/" << edit << " at " << at << " -" << remove << " +" << typed.size();
            ASSERT_EQ(positions, Positions()) << round << "/" << edit;
            if (shape != nullptr) {
                ASSERT_EQ(placed, Placed(shape)) << round << "/" << edit;
            }
        }
    }
    // Most edits keep the fast path; the rest change a line's count or height.
    EXPECT_GT(fast, full);
}

// A picture treated as a character keeps the fast path and takes the place a full run
// gives it on its re-broken line; one that changes lines, or a picture text flows around,
// leaves the paragraph to a full layout.
TEST_F(TextUpdateTest, TypingBesideAnInlinePictureMovesItInPlace)
{
    struct Case {
        const char* name;
        bool inlined;
        // The edit, in cells from the picture's line start (after: from the picture).
        int32_t at;
        bool afterPicture;
        uint32_t remove;
        std::wstring text;
        bool full;
    };
    const Case cases[] = {
        {"a letter typed before it", true, 1, false, 0, L"d", false},
        {"a letter deleted before it", true, 1, false, 1, L"", false},
        {"a letter typed after it", true, 1, true, 0, L"d", false},
        {"letters typed before it, pushing it on", true, 2, false, 0, L"defg", true},
        {"the line above's last words deleted, taking it back", true, -8, false, 8, L"", true},
        {"the picture deleted", true, -KWZ_CTRL_CHAR_UNITS, true, KWZ_CTRL_CHAR_UNITS, L"", true},
        {"a picture text flows around", false, 1, false, 0, L"d", true},
    };
    for (const Case& c : cases) {
        Words(47);
        // Before the last word of line 5, which it goes with.
        CPlvGenShapeObject* shape = InlinePicture(Para()->_GetLineStart(5) + 8, 50, 100);
        shape->_SetTreatAsChar(c.inlined);
        list._InvalidateParas(true);
        ASSERT_EQ(Run(PLVREQ_MULTI_PAGE), PLVPAGE_END) << c.name;
        const auto ctrl = static_cast<uint32_t>(Para()->_FindCtrlPos(shape));
        const uint32_t line = Para()->_GetLineNo(ctrl);
        ASSERT_EQ(line, 5u) << c.name;
        const uint32_t at = c.afterPicture ? ctrl + KWZ_CTRL_CHAR_UNITS + c.at : Para()->_GetLineStart(line) + c.at;
        ASSERT_EQ(Edit(at, c.remove, c.text), c.full) << c.name;
        // A picture taken out of the text is the editor's to keep or free.
        if (Para()->_FindCtrlPos(shape) < 0)
            delete shape;
        if (c.full)
            continue;
        EXPECT_TRUE(Para()->_IsLayoutComplete()) << c.name;
        const std::vector<Seg> updated = Layout();
        const std::vector<int32_t> positions = Positions();
        const std::pair<int32_t, int32_t> placed = Placed(shape);
        EXPECT_EQ(updated, FullLayout()) << c.name;
        EXPECT_EQ(positions, Positions()) << c.name;
        EXPECT_EQ(placed, Placed(shape)) << c.name;
    }
}

}  // namespace
