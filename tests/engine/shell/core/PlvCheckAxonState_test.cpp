/*
 * Checks which controller states PlvCheckAxonState accepts for a mask of condition bits. A table
 * pairs a mask and a Situation with the expected answer, and one parameterized test turns the
 * Situation into test doubles and makes the call. The defaults describe a controller that passes
 * mask 0, so a row changes just what its condition depends on. A separate test covers a controller
 * whose book is left unset.
 */
#include "engine/shell/core/PlvCheckAxonState.h"

#include <gtest/gtest.h>

#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

// The controller's situation for one case; marker false means no controller at all.
struct Situation {
    // When false, the test passes a null pointer and the other fields have no effect on the
    // result.
    bool marker = true;
    int kind = PLV_MARKER_VIEW;
    // Counts as a view only while kind is PLV_MARKER_VIEW: with PLV_MARKER_SHEET the bit 31 row
    // passes although this stays true.
    bool view = true;
    uint16_t bookFlags = 0;
    bool encrypt = false;
    bool readOnly = false;
    bool range = true;
    uint32_t editMode = 0;
    // The low bits hold the kind of selection, and 0x10 can be set on top: 0x17 still counts as
    // kind 7 for mask 0x10. Masks 0x4000 and 0x8000 look beyond the kind, so 0x10 with kind 0 is a
    // selection too.
    uint32_t selMode = 0;
    bool caretList = false;
    // Matters only with caretList set. Mask 0x1000000 accepts 0x112 and refuses 0x12, which differ
    // in bit 0x100 alone.
    uint32_t listKind = 0;
};

struct AxonStateCase {
    const char* name;
    // A bit can add a condition or lift one: 0x10000 lifts the need for a controller, 0x400000 the
    // refusal of a read-only one. The other conditions stay in force, so 0x30000 without a
    // controller still fails on the view that 0x20000 requires.
    uint32_t mask;
    Situation situation;
    bool expected;
};

Situation NoMarker()
{
    Situation s;
    s.marker = false;
    return s;
}

// The parameter is a plain function pointer, so a lambda passed here must capture nothing.
Situation With(void (*change)(Situation&))
{
    Situation s;
    change(s);
    return s;
}

// Several bits come in opposite pairs: 0x1 and 0x2 split on edit mode 0, 0x4000 and 0x8000 on
// whether anything is selected. For 0x10000000 only book flag 0x20 counts: 0x22 contains it and is
// refused, 0x12 does not and passes.
const AxonStateCase kCases[] = {
    {"mask 0 needs a controller", 0, NoMarker(), false},
    {"0x10000 runs without a controller", 0x10000, NoMarker(), true},
    {"plain mask with a controller", 0, Situation{}, true},
    {"view required and present", 0x20000, Situation{}, true},
    {"view required, none", 0x20000, With([](Situation& s) { s.view = false; }), false},
    {"view of a controller of another kind does not count", 0x20000,
     With([](Situation& s) { s.kind = PLV_MARKER_NOVIEW; }), false},
    {"view required without a controller", 0x30000, NoMarker(), false},
    {"0x2000000 with view and open book", 0x2000000, Situation{}, true},
    {"0x2000000 without view", 0x2000000, With([](Situation& s) { s.view = false; }), false},
    {"0x2000000 with a protected book", 0x2000000, With([](Situation& s) { s.encrypt = true; }), false},
    {"0x800000 with book flags", 0x800000 | 0x400000, With([](Situation& s) { s.bookFlags = 0x10; }), false},
    {"0x800000 with book flags 0", 0x800000, Situation{}, true},
    {"0x800000 without a controller is not refused", 0x810000, NoMarker(), true},
    {"read-only controller refused", 0, With([](Situation& s) { s.readOnly = true; }), false},
    {"read-only controller allowed by 0x400000", 0x400000, With([](Situation& s) { s.readOnly = true; }), true},
    {"0x10000000 with book flag 0x20", 0x10400000, With([](Situation& s) { s.bookFlags = 0x22; }), false},
    {"0x10000000 with other book flags", 0x10400000, With([](Situation& s) { s.bookFlags = 0x12; }), true},
    {"bit 31 with a view", 0x80000000, Situation{}, false},
    {"bit 31 without a view", 0x80000000, With([](Situation& s) { s.kind = PLV_MARKER_SHEET; }), true},
    {"range bits without a controller", 0x10001, NoMarker(), false},
    {"range bits without a range", 0x1, With([](Situation& s) { s.range = false; }), false},
    {"0x1 edit mode 0", 0x1, Situation{}, true},
    {"0x1 edit mode 1", 0x1, With([](Situation& s) { s.editMode = 1; }), false},
    {"0x2 edit mode 0", 0x2, Situation{}, false},
    {"0x2 edit mode 2", 0x2, With([](Situation& s) { s.editMode = 2; }), true},
    {"0x4 edit mode 1", 0x4, With([](Situation& s) { s.editMode = 1; }), true},
    {"0x4 edit mode 2", 0x4, With([](Situation& s) { s.editMode = 2; }), false},
    {"0x8 edit mode 2", 0x8, With([](Situation& s) { s.editMode = 2; }), true},
    {"0x8 edit mode 1", 0x8, With([](Situation& s) { s.editMode = 1; }), false},
    {"0x100 text selection", 0x100, With([](Situation& s) { s.selMode = 1; }), true},
    {"0x100 topic selection", 0x100, With([](Situation& s) { s.selMode = 6; }), false},
    {"0x200 text selection", 0x200, With([](Situation& s) { s.selMode = 1; }), false},
    {"0x10 boundary kind with block bit", 0x10, With([](Situation& s) { s.selMode = 0x17; }), true},
    {"0x20 boundary", 0x20, With([](Situation& s) { s.selMode = 7; }), false},
    {"0x40 relationship", 0x40, With([](Situation& s) { s.selMode = 9; }), true},
    {"0x80 relationship", 0x80, With([](Situation& s) { s.selMode = 9; }), false},
    {"0x400 kind 3", 0x400, With([](Situation& s) { s.selMode = 3; }), true},
    {"0x800 kind 3", 0x800, With([](Situation& s) { s.selMode = 3; }), false},
    {"0x1000 control", 0x1000, With([](Situation& s) { s.selMode = 4; }), true},
    {"0x1000 topic", 0x1000, With([](Situation& s) { s.selMode = 6; }), false},
    {"0x2000 control", 0x2000, With([](Situation& s) { s.selMode = 4; }), false},
    {"0x4000 some selection", 0x4000, With([](Situation& s) { s.selMode = 0x16; }), true},
    {"0x4000 no selection", 0x4000, Situation{}, false},
    {"0x8000 kind 0 with mode bits is a selection", 0x8000, With([](Situation& s) { s.selMode = 0x10; }), false},
    {"0x8000 no selection", 0x8000, Situation{}, true},
    {"0x4000A2 topic edit with a boundary selection", 0x4000A2, With([](Situation& s) {
         // 0x4000A2 combines 0x400000, 0x80, 0x20 and 0x2. Edit mode 1 meets 0x2, and kind 7 is
         // not the 9 that 0x80 refuses, so the refusal comes from 0x20.
         s.editMode = 1;
         s.selMode = 7;
     }),
     false},
    {"0x4000A2 topic edit with a topic selection", 0x4000A2, With([](Situation& s) {
         // Kind 6 is neither 7 nor 9, so both selection conditions of the same mask hold.
         s.editMode = 1;
         s.selMode = 6;
     }),
     true},
    {"0x1000000 without a caret list", 0x1000000, Situation{}, true},
    {"0x1000000 note list", 0x1000000, With([](Situation& s) {
         s.caretList = true;
         s.listKind = 0x112;
     }),
     true},
    {"0x1000000 other list", 0x1000000, With([](Situation& s) {
         s.caretList = true;
         s.listKind = 0x12;
     }),
     false},
};

class CheckAxonStateCases : public ::testing::TestWithParam<AxonStateCase> {};

TEST_P(CheckAxonStateCases, AnswersTheRules)
{
    const AxonStateCase& c = GetParam();
    const Situation& s = c.situation;
    TestBook book;
    book.flags = s.bookFlags;
    TestRange range;
    range.editMode = s.editMode;
    range.selMode = s.selMode;
    range.hasCaretList = s.caretList;
    range.caretListKind = s.listKind;
    TestMarker marker;
    marker.book = &book;
    marker.kind = s.kind;
    marker.view = s.view ? TestViewHandle() : nullptr;
    marker.encrypt = s.encrypt;
    marker.readOnly = s.readOnly;
    marker.range = s.range ? &range : nullptr;

    EXPECT_EQ(PlvCheckAxonState(s.marker ? &marker : nullptr, c.mask), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Masks, CheckAxonStateCases, ::testing::ValuesIn(kCases));

// Mask 0x10800000 joins two conditions on the book's flags, 0x800000 and 0x10000000. Without a
// book both must hold, as if the flags were 0.
TEST(CheckAxonState, ControllerWithoutBookHasNoBookFlags)
{
    TestMarker marker;
    marker.view = TestViewHandle();
    EXPECT_TRUE(PlvCheckAxonState(&marker, 0x10800000));
}

}  // namespace
