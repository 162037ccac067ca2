// A property of both text handlers, over random formatting and random selections of a
// small map (fixed seed): a preview cycle released with restore leaves every cell's
// character shape id, every paragraph's shape id, the undo history and the modified
// marks as they were before the snapshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

// Gives the three topics two, three and one paragraphs, so that selections meet texts of different
// lengths.
class PreviewPropertyTest : public TextHandlerTest {
protected:
    PreviewPropertyTest()
    {
        Write(a, L"alpha beta|gamma");
        Write(b, L"delta|epsilon zeta|eta");
        Write(c, L"theta");
    }
    std::vector<uint32_t> Snapshot()
    {
        // Lists each paragraph's shape id followed by the ids of its cells, topic by topic.
        // Comparing two lists then compares the formatting of the whole map.
        std::vector<uint32_t> ids;
        for (CPlvNeuron* topic : {a, b, c}) {
            CKwzPara* first = Text(topic)->_GetHeadPara();
            CKwzPara* para = first;
            // The paragraphs form a ring, so the walk ends when it is back at the head. The test
            // stands at the end of the loop because it would stop at once if made first.
            do {
                auto* plain = static_cast<CPlvPara*>(para);
                ids.push_back(plain->_GetParaShapeID());
                for (uint32_t i = 0; i < para->_GetCharCount(); ++i)
                    ids.push_back(para->_GetCharShapeID(i));
                para = para->_GetNext();
            } while (para != first);
        }
        return ids;
    }
    // Random runs and paragraph shapes, so that previews meet several of each.
    void Scramble(std::mt19937& random)
    {
        for (CPlvNeuron* topic : {a, b, c}) {
            CKwzPara* first = Text(topic)->_GetHeadPara();
            CKwzPara* para = first;
            do {
                auto* plain = static_cast<CPlvPara*>(para);
                const uint32_t count = para->_GetCharCount();
                // A paragraph has at least its end cell, so the count is not 0 and the division is
                // valid. The start is below the count and the end lies above the start, up to the
                // count, so the run is never empty. With 6 cells and a start of 4, the end is 5 or
                // 6.
                const uint32_t start = random() % count;
                const uint32_t end = start + 1 + random() % (count - start);
                Format(plain, start, end, 800 + 200 * (random() % 3), random() % 2 == 0);
                // The shape is initialised before its margin is set, so paragraphs differ in the
                // margin alone: 0, 100 or 200.
                CPlvParaShape shape;
                shape._Init(0);
                shape._SetLeftMargin(static_cast<int32_t>(100 * (random() % 3)));
                ASSERT_TRUE(plain->_SetParaShape(shape));
                para = para->_GetNext();
            } while (para != first);
        }
    }
    // Picks one of three situations: topic editing with nothing selected, topic editing with a
    // random part of the topics, or a caret in text editing.
    void SelectRandomly(std::mt19937& random)
    {
        CPlvRange& range = *marker->_GetRange();
        range._CancelSelection(false);
        switch (random() % 3) {
            case 0: SelectTopics({}); break;
            case 1: {
                SelectTopics({});
                for (CPlvNeuron* topic : {a, b, c}) {
                    // Each topic joins half the time, so the selection can also come out empty, as
                    // in the case above.
                    if (random() % 2 == 0) {
                        ASSERT_TRUE(range._AddNeuronSel(topic));
                    }
                }
                break;
            }
            default: {
                // Topic c is left out because it has a single paragraph and the caret may go to
                // paragraph 1. The offsets 0 to 3 fit the first two paragraphs of both a and b.
                CPlvNeuron* topic = random() % 2 == 0 ? a : b;
                CaretAt(topic, random() % 2, random() % 4);
                break;
            }
        }
    }
    // The bold item is present in every set, with value 0 or 1, so a preview is not empty. The
    // height, when present, runs from 600 to 1500 in steps of 100, and so can equal one that
    // Scramble has given.
    static CKwzParameterSet CharSet(std::mt19937& random)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
        set.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT32, random() % 2);
        if (random() % 2 == 0)
            set.SetUInt(PLV_CSP_HEIGHT, KWZ_PARAM_UINT32, 600 + 100 * (random() % 10));
        if (random() % 2 == 0)
            set.SetUInt(PLV_CSP_ITALIC, KWZ_PARAM_UINT32, 1);
        return set;
    }
    // The left margin is in every set, from 0 to 350 in steps of 50. Some of these equal the
    // margins from Scramble, so a preview may also set what is already there.
    static CKwzParameterSet ParaSet(std::mt19937& random)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
        set.SetInt(PLV_PSP_LEFTMARGIN, KWZ_PARAM_INT32, static_cast<int32_t>(50 * (random() % 8)));
        if (random() % 2 == 0)
            set.SetUInt(PLV_PSP_ALIGNTYPE, KWZ_PARAM_UINT32, random() % 3);
        return set;
    }
};

TEST_F(PreviewPropertyTest, ARestoredPreviewLeavesNoTrace)
{
    std::mt19937 random(59);
    CPlvCharShapeHandler* chars = marker->_GetCharShapeHandler();
    CPlvParaShapeHandler* paras = marker->_GetParaShapeHandler();
    // Cleared once, not in each round. Later rounds may start from a modified sheet, which is why
    // they compare with the marks they found.
    sheet.SetModified(0);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        Scramble(random);
        SelectRandomly(random);
        // Read after Scramble and the selection, so that their own changes count as the state to
        // return to.
        const std::vector<uint32_t> before = Snapshot();
        const size_t history = Undo().items.size();
        signed char modified = 0;
        int state = 0;
        marker->_IsSheetModified(&modified, &state);
        // One handler serves the whole round: the same one takes the snapshot, previews and
        // releases.
        const bool onChars = random() % 2 == 0;
        ASSERT_TRUE(onChars ? chars->_SetSnapshot() : paras->_SetSnapshot());
        // Makes one to four previews, each with a set of its own. Items that an earlier preview
        // set and a later one lacks must be undone by the release too.
        for (int preview = 1 + static_cast<int>(random() % 4); preview > 0; --preview) {
            CKwzParameterSet set = onChars ? CharSet(random) : ParaSet(random);
            ASSERT_TRUE(onChars ? chars->_LivePreview(set.GetInterface()) : paras->_LivePreview(set.GetInterface()));
        }
        ASSERT_TRUE(onChars ? chars->_ReleaseSnapshot(true) : paras->_ReleaseSnapshot(true));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Undo().items.size(), history);
        signed char modifiedAfter = 0;
        int stateAfter = 0;
        marker->_IsSheetModified(&modifiedAfter, &stateAfter);
        // Compared with the mark from before the snapshot: a preview must neither set it nor clear
        // one that Scramble left.
        EXPECT_EQ(modifiedAfter, modified);
        EXPECT_EQ(stateAfter, state);
    }
}

}  // namespace
