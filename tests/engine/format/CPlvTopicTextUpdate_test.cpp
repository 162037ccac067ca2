// Typing into a topic's title laid out again in place: the lines are re-broken with the
// paper and limits the title's box lays its text out with, the box keeps its size while
// the text's extent does, and a text that grows or shrinks the box has the topic
// measured and the map laid out again. Either way the result is what a full layout of
// the map gives the same text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/format/CPlvTextUpdate.h"
#include "engine/format/CPlvTopicTextBoxUpdate.h"
#include "engine/format/PlvFormatting.h"
#include "engine/format/PlvListFormatting.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "tests/engine/format/support/RepaintViews.h"
#include "tests/engine/layout/support/LayoutMap.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

int32_t FormatThroughEntry(CPlvList* list, uint32_t mode, int32_t first, CPlvUserPgnCtx* ctx, void* breaks)
{
    return PlvDoListFormatting(list, mode, static_cast<uint32_t>(first), ctx, breaks);
}

// The title's lines, every field that drawing reads, and the box.
struct TitleSeg {
    uint32_t textPos;
    int32_t vertPos;
    int32_t baseline;
    int32_t horzPos;
    int32_t horzSize;
    int32_t textOffset;
    uint32_t flags;
    bool operator==(const TitleSeg&) const = default;
};
struct Title {
    std::vector<TitleSeg> segs;
    int64_t width;
    int64_t height;
    bool operator==(const Title&) const = default;
};

// How an edit ended.
enum class Path { kInPlace, kResized, kFullLayout };

class TopicTextUpdateTest : public ::testing::Test, public LayoutMap {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(services._IsReady());
        viewSlot.target = &views;
        topic = Add(head, 2, "t");
        Box(topic, 500, 500);
        nerve._UpdateLink();
        SetTitle(head, L"Centre");
    }
    void TearDown() override
    {
        viewSlot.target = nullptr;
        PlvFormatterCache::_Release(nullptr);
    }

    CPlvList* List() { return topic->_GetMainTextList(); }
    CPlvPara* Para() { return static_cast<CPlvPara*>(List()->_GetHeadPara()); }
    CPlvSoma* Item() { return topic->_GetMainSoma()->_GetSoma(); }
    // The title wraps at the width (0: it does not wrap).
    void Wrap(int32_t width)
    {
        topic->_SetAutoTextWrap(width > 0);
        topic->_SetTextWrapWidth(width);
        Invalidate(topic);
    }
    void Invalidate(CPlvNeuron* owner)
    {
        owner->_GetMainTextList()->_InvalidateParas(true);
        owner->_GetMainSoma()->_GetSoma()->_SetHasInvalidSize(true);
        owner->_SetInvalidFlags(PLVNEURON_INVALID_MAP, true);
    }
    void LayOut()
    {
        nerve._SetInvalidMap(PLVNEURON_INVALID_MAP);
        ASSERT_EQ(PlvMapFormatting(&nerve, PLVMAPPING_WHOLE, nullptr, 0, nullptr, nullptr), 1);
        ASSERT_TRUE(Para()->_IsLayoutComplete());
    }
    Title Now()
    {
        Title title{{}, 0, 0};
        for (uint32_t i = 0; i < Para()->_GetLineSegCount(); ++i) {
            const CKwzLineSegBuf* s = Para()->_GetLineSegBuf(i);
            title.segs.push_back({s->_GetTextPos(), s->_GetVertPos(), s->_GetBaseLine(), s->_GetHorzPos(),
                                  s->_GetHorzSize(), s->_GetTextOffset(), s->_GetFlags()});
        }
        const CKwzRect box = topic->_GetNeuronBoundRect_Lock(0);
        title.width = box.Width();
        title.height = box.Height();
        return title;
    }
    // The map laid out from scratch with the present text.
    Title Full()
    {
        Invalidate(topic);
        LayOut();
        return Now();
    }
    // Replaces remove cells at the index by the text through an update with the view, as
    // the editing controller does. before runs after the update is prepared.
    Path Edit(uint32_t at, uint32_t remove, const std::wstring& text, const std::function<void()>& before = {})
    {
        views.view.items.clear();
        views.view.ranges.clear();
        const CPlvListPos pos(List(), Para(), at);
        CPlvTextUpdate update(pos, remove, static_cast<uint32_t>(text.size()));
        EXPECT_TRUE(update._Prepare(&views.view));
        if (before)
            before();
        std::vector<uint32_t> cells(text.begin(), text.end());
        update._Update(List()->_ReplaceText(pos, remove, cells.data(), static_cast<uint32_t>(cells.size()), nullptr));
        if (!update._IsFullFormatting())
            return Path::kInPlace;
        if (!views.view.items.empty()) {
            EXPECT_EQ(views.view.items, std::vector<CPlvSoma*>{Item()});
            return Path::kResized;
        }
        return Path::kFullLayout;
    }

    ParaShapeEnv shapes;
    ScriptedDesigner designer;
    PresentServices services{&designer};
    PlvFormatterMaker::Scoped maker{PlvLayoutFormatterMaker()};
    PlvMappingToProc::Scoped layout{&PlvLayoutMappingTo};
    PlvListFormatter::Scoped entry{&FormatThroughEntry};
    RepaintViews views;
    CPlvNeuron* topic = nullptr;
};

TEST_F(TopicTextUpdateTest, TypingKeepsTheBoxWhileTheTextKeepsItsExtent)
{
    struct Case {
        const char* name;
        std::wstring title;
        int32_t wrap;
        uint32_t at;
        uint32_t remove;
        std::wstring text;
        Path path;
        std::function<void()> before;
    };
    // Wrapped at 1200, seven words take three lines, the first two as wide as the box.
    const std::wstring seven = L"abc abc abc abc abc abc abc";
    const Case cases[] = {
        {"a letter on the short last line", seven, 1200, 25, 0, L"d", Path::kInPlace, {}},
        {"a letter deleted from one of the widest lines", seven, 1200, 5, 1, L"", Path::kInPlace, {}},
        {"a letter that widens the widest line", seven, 1200, 1, 0, L"d", Path::kResized, {}},
        {"a letter typed into a one-line title", L"abc", 0, 1, 0, L"d", Path::kResized, {}},
        {"a line more", seven, 1200, 25, 0, L" abcdefgh", Path::kFullLayout, {}},
        {"while the map waits for layout", seven, 1200, 25, 0, L"d", Path::kResized,
         [&] { nerve._SetInvalidMap(PLVNEURON_INVALID_MAP); }},
    };
    for (const Case& c : cases) {
        SetTitle(topic, c.title);
        Wrap(c.wrap);
        LayOut();
        const Title before = Now();
        ASSERT_EQ(before, Full()) << c.name;
        EXPECT_EQ(Edit(c.at, c.remove, c.text, c.before), c.path) << c.name;
        if (c.path == Path::kInPlace) {
            // Laid out as it stands: the box keeps its size and nothing waits for layout.
            EXPECT_FALSE(List()->_HasInvalidPage()) << c.name;
            EXPECT_FALSE(topic->_IsInvalidMap()) << c.name;
            EXPECT_FALSE(nerve._HasInvalidMap()) << c.name;
            EXPECT_FALSE(views.view.ranges.empty()) << c.name;
            const Title updated = Now();
            EXPECT_EQ(updated.width, before.width) << c.name;
            EXPECT_EQ(updated, Full()) << c.name;
            continue;
        }
        // The topic waits for layout; the next one gives the full result.
        EXPECT_TRUE(nerve._HasInvalidMap()) << c.name;
        LayOut();
        const Title updated = Now();
        if (c.path == Path::kResized && c.before == nullptr) {
            EXPECT_NE(updated.width, before.width) << c.name;
        }
        EXPECT_EQ(updated, Full()) << c.name;
    }
}

// Random typing into wrapped titles (fixed seed): whatever path an edit takes, the title
// ends as a full layout of the map lays it out, and the box keeps its size on the fast
// path.
TEST_F(TopicTextUpdateTest, RandomTypingEndsAsAFullLayout)
{
    std::mt19937 random(2291);
    auto pick = [&](uint32_t low, uint32_t high) { return std::uniform_int_distribution<uint32_t>(low, high)(random); };
    const std::wstring letters = L"abcdefghij    ";
    auto text = [&](uint32_t length) {
        std::wstring out;
        for (uint32_t i = 0; i < length; ++i)
            out += letters[pick(0, static_cast<uint32_t>(letters.size()) - 1)];
        return out;
    };
    int counts[3] = {};
    for (int round = 0; round < 20; ++round) {
        SetTitle(topic, text(pick(10, 80)));
        Wrap(static_cast<int32_t>(pick(8, 20) * 100));
        LayOut();
        for (int edit = 0; edit < 8; ++edit) {
            const Title before = Now();
            const uint32_t cells = Para()->_GetCharCount() - 1;
            const uint32_t at = pick(0, cells);
            const uint32_t remove = std::min(pick(0, 2), cells - at);
            const std::wstring typed = text(pick(remove == 0 ? 1 : 0, 3));
            const Path path = Edit(at, remove, typed);
            ++counts[static_cast<int>(path)];
            if (path != Path::kInPlace)
                LayOut();
            const Title updated = Now();
            if (path == Path::kInPlace) {
                ASSERT_EQ(updated.width, before.width) << round << "/" << edit;
                ASSERT_EQ(updated.height, before.height) << round << "/" << edit;
            }
            ASSERT_EQ(updated, Full()) << round << "/" << edit << " at " << at << " -" << remove << " +"
                                       << typed.size();
        }
    }
    // The fast path is taken, and so is resizing.
    EXPECT_GT(counts[static_cast<int>(Path::kInPlace)], 0);
    EXPECT_GT(counts[static_cast<int>(Path::kResized)], 0);
}

}  // namespace
