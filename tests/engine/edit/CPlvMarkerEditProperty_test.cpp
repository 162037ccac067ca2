// Random runs of typing, backspacing, replacing, splitting, joining, deleting across
// paragraphs and inserting controls, through the controller with recording undo: after
// each step the other controller's caret is a place in the title, whole controls stand
// in the cells, and undoing everything gives back the title cell for cell.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/edit/support/TextEditFixture.h"

namespace {

// Applies twelve random edits per run through one controller, then unwinds the recorded steps and
// compares the title with a snapshot taken before the first run. Before each edit the second
// controller's caret is put on a random place, so the edit has to carry that caret along. Because
// a run must end with the title restored, the one starting snapshot serves all forty runs, and a
// run that restored badly would spoil the next. Choosing a place and checking one use the same
// walk over character groups.
struct Snapshot {
    std::vector<std::vector<uint32_t>> cells;
    std::vector<std::vector<uint32_t>> shapes;
    // Also compares the number of paragraphs and the length of each, so a split left behind fails
    // even if the characters agree.
    bool operator==(const Snapshot&) const = default;
};

class EditPropertyTest : public TextEditTest {
protected:
    // The paragraphs form a ring, so the walk ends on meeting the head again and not on null.
    Snapshot Take() const
    {
        Snapshot snap;
        CKwzPara* para = list->_GetHeadPara();
        do {
            snap.cells.emplace_back();
            snap.shapes.emplace_back();
            for (uint32_t i = 0; i < para->_GetCharCount(); ++i) {
                snap.cells.back().push_back(para->_GetChar(i));
                snap.shapes.back().push_back(para->_GetCharShapeID(i));
            }
            para = para->_GetNext();
        } while (para != list->_GetHeadPara());
        return snap;
    }
    // A random character place of the title.
    CPlvListPos Random(std::mt19937& rng) const
    {
        CKwzPara* para = Para(rng() % list->_GetParaCount());
        // Holds only the first cell of each group: with a letter at 0, a tab control in 1-8 and a
        // letter at 9, the stops are 0, 1 and 9. An edit is thus never aimed inside a control.
        std::vector<uint32_t> stops;
        for (uint32_t i = 0; i < para->_GetCharCount(); i = static_cast<CPlvPara*>(para)->_GetNextPos(i))
            stops.push_back(i);
        // The modulo needs at least one stop, so each paragraph must have at least one cell.
        return CPlvListPos(list, para, stops[rng() % stops.size()]);
    }
    // The other controller's caret names a group boundary of a paragraph of the title.
    ::testing::AssertionResult OtherIsAPlace() const
    {
        const CPlvListPos* pos = other->_GetPos();
        CKwzPara* para = list->_GetHeadPara();
        for (uint32_t n = 0; n < list->_GetParaCount(); ++n, para = para->_GetNext()) {
            if (para != pos->_GetPara())
                continue;
            for (uint32_t i = 0; i < para->_GetCharCount(); i = static_cast<CPlvPara*>(para)->_GetNextPos(i))
                if (i == pos->_GetPos())
                    return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "index " << pos->_GetPos() << " is no place of its paragraph";
        }
        // Reached when no paragraph of the list is the caret's, as when it still names one that a
        // join or deletion took out.
        return ::testing::AssertionFailure() << "the caret left the title";
    }
};

TEST_F(EditPropertyTest, UndoingARandomRunGivesBackTheTitle)
{
    // A fixed seed repeats the same edits, so a failing run can be replayed. Adding or reordering
    // a draw changes all that follow.
    std::mt19937 rng(20261215);
    const Snapshot start = Take();
    const std::wstring words[] = {L"x", L"yz", L"tab\there", L"two\rparas", L"\n\x02odd"};
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        for (int step = 0; step < 12; ++step) {
            CPlvListPos2 caret;
            caret._Set(Random(rng));
            other->_GetRange()->_SetListPos(&caret, 1);
            CPlvListPos pos = Random(rng);
            CPlvListPos2 at;
            at._Set(pos);
            const std::wstring& word = words[rng() % std::size(words)];
            switch (rng() % 7) {
                case 0:
                    marker->_GetRange()->_SetListPos(&at, 1);
                    marker->_InputText(false, word.c_str(), -1);
                    break;
                case 1:
                    // At index 0 there is no earlier cell in the paragraph, so the step does
                    // nothing. Otherwise the count is the width of the whole previous group, such
                    // as 8 for a tab.
                    if (pos._GetPos() > 0) {
                        CPlvListPos back(list, pos._GetPara(),
                                         static_cast<CPlvPara*>(pos._GetPara())->_GetPrevPos(pos._GetPos()));
                        marker->_InputTextBuf(true, &back, pos._GetPos() - back._GetPos(), nullptr, 0);
                    }
                    break;
                case 2: marker->_ReplaceTextEx(&pos, word.c_str(), -1, 1 + rng() % 3, false); break;
                case 3: marker->_SplitPara(&pos, true); break;
                case 4: marker->_LinkPara(&pos); break;
                case 5: {
                    const CPlvListPos end = Random(rng);
                    // The two places are drawn independently, so a pair in the wrong order is
                    // skipped and not swapped.
                    if (CPlvListPos(pos) <= end)
                        marker->_DeleteText(&pos, end._GetPara(), end._GetPos());
                    break;
                }
                default: marker->_InsertCtrlEx(&pos, KWZ_CH_TAB, nullptr, 0); break;
            }
            ASSERT_TRUE(CellsAreWhole());
            ASSERT_TRUE(OtherIsAPlace());
        }
        ASSERT_TRUE(Undo().UndoAll(marker));
        // Compared inside ASSERT_TRUE because a Snapshot has no readable printout; the message
        // shows the current text in its place.
        ASSERT_TRUE(Take() == start) << "now " << ::testing::PrintToString(Text());
        ASSERT_TRUE(OtherIsAPlace());
    }
}

}  // namespace
