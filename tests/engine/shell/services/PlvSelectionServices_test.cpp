// The host's questions about a window's selection, undo history and map, and about the
// engine's settings, asked of a real map through a view of a host window; jumping to a
// linked topic across sheets; applying a theme colour scheme through the command
// manager.
#include "engine/shell/services/PlvSelectionServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/RawColorUtil.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/shell/host/PlvHostTexts.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/styles/colors/IPlvThemeColorItem.h"
#include "engine/styles/colors/IPlvThemeColorManager.h"
#include "engine/styles/resources/CPlvFontList.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/CPlvUndoManager.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonManager.h"
#include "params/axon/CKwzAxonModule.h"
#include "params/axon/CPlvAxonBase.h"
#include "tests/engine/shell/support/WindowMap.h"
#include "tests/engine/styles/support/StylesTestEnv.h"
#include "tests/engine/support/HostFontListDouble.h"
#include "tests/engine/support/ScopedEngineFontList.h"
#include "tests/engine/undo/support/UndoTestItems.h"
#include "tests/params/AxonTestCommand.h"

namespace {

// The sheet of the window with the undo manager the test gives it.
class UndoSheet : public TestSheet {
public:
    // The manager is null until a test sets one, which gives the case of a sheet without undo
    // manager for free.
    IPlvUndoManager* GetUndoManager() override { return manager; }
    IPlvUndoManager* manager = nullptr;
};

// Counts of a history the test sets.
class CountingUndo : public TestUndoManager {
public:
    // Fixed counts are enough for the questions that only read them. The tests of suspension and
    // steps use a real CPlvUndoManager instead.
    int32_t GetUndoCount() override { return undoCount; }
    int32_t GetRedoCount() override { return redoCount; }
    int32_t undoCount = 0;
    int32_t redoCount = 0;
};

// The values of the selected boundaries, or none.
class BoundaryValues : public PlvUncounted<IPlvSomaInfoObserver> {
public:
    // An empty set is answered as null, so the same observer first plays one without values and
    // later, once a test fills the set, one with values. The pointer stays owned by the member.
    IKwzParameterSet* _GetProperties() override { return values.IsEmpty() ? nullptr : values.GetInterface(); }
    bool _SetSnapshot() override { return false; }
    bool _ReleaseSnapshot(bool) override { return false; }
    bool _LivePreview(IKwzParameterSet*) override { return false; }
    CKwzParameterSet values;
};

class SelectionServices : public ::testing::Test, public WindowMap {
protected:
    // The controller is given undoSheet in place of the map's own sheet, so a test can exchange
    // the undo manager by setting one field.
    SelectionServices() { marker.sheet = &undoSheet; }

    // The position of the item among the topic's (0 the main text box).
    static int32_t PositionOf(CPlvNeuron* topic, CPlvSomaComponent* item)
    {
        // Items are compared by address. Position 0 is the topic's text, so an attached item is
        // found at 1 or later, and -1 means that the topic does not hold it.
        for (int32_t i = 0; i < topic->_GetSomaCount(0); ++i)
            if (topic->_GetSomaAt(i) == item)
                return i;
        return -1;
    }

    UndoSheet undoSheet;
};

// Two pieces of range state drive the answers: the kind under the caret follows the position in
// range.caret, while the questions about the caret topic follow range.neuron. The test moves them
// separately.
TEST_F(SelectionServices, SelectionAndCaretTopicQueries)
{
    CPlvNeuron* floating = Add(head, 2, "F", PLVNEURON_KIND_FLOATING);
    auto* task = AttachItem<CPlvSomaResource>(head);
    // The values for child info and selection mode are arbitrary here; the point is that they come
    // back unchanged.
    head->_SetChildNeuronInfo(0x25);
    range.selMode = 0x16;
    range.editMode = PLV_EDITMODE_TEXT;

    uint32_t value = 0;
    ASSERT_EQ(PlvGetSelectionMode(kWindow, &value), KWZ_S_OK);
    EXPECT_EQ(value, 0x16u);
    ASSERT_EQ(PlvGetEditMode(kWindow, &value), KWZ_S_OK);
    EXPECT_EQ(value, PLV_EDITMODE_TEXT);
    uint8_t info = 0;
    ASSERT_EQ(PlvGetCaretTopicChildInfo(kWindow, &info), KWZ_S_OK);
    EXPECT_EQ(info, 0x25);

    // The caret in the topic's own text is on the topic; on an item, on that item.
    range.caret._GetNervePos()._Set(&nerve, head, 0);
    ASSERT_EQ(PlvGetCaretKind(kWindow, &value), KWZ_S_OK);
    EXPECT_EQ(value, PLVCTRLID_NEURON);
    // The same topic with another position gives another answer: position 0 was the topic itself,
    // the task's position is the task.
    range.caret._GetNervePos()._Set(&nerve, head, PositionOf(head, task));
    ASSERT_EQ(PlvGetCaretKind(kWindow, &value), KWZ_S_OK);
    EXPECT_EQ(value, PLVCTRLID_RESOURCE);
    // With its position cleared the caret has no kind, even though range.neuron still names a
    // topic.
    range.caret._GetNervePos()._Clear();
    EXPECT_EQ(PlvGetCaretKind(kWindow, &value), KWZ_E_ABORT);

    range.neuron = floating;
    ASSERT_EQ(PlvGetCaretTopicKind(kWindow, &value), KWZ_S_OK);
    EXPECT_EQ(value, PLVNEURON_KIND_FLOATING);
    uint16_t level = 9;
    ASSERT_EQ(PlvGetCaretTopicLevel(kWindow, &level), KWZ_S_OK);
    EXPECT_EQ(level, floating->_GetLevel());

    // The kind is passed as a character counted from '0', so '5' asks for kind 5 and '9' for kind
    // 9. Kinds 0 to 31 are valid: '/' is one below '0' and gives -1, and '0' + 32 is the first one
    // past the end.
    struct Case {
        const char* name;
        CPlvNeuron* caret;
        wchar_t kind;
        PRESULT answer;
    } items[] = {
        {"a task on the topic", head, L'5', KWZ_S_OK},
        {"no hyperlink on it", head, L'9', KWZ_E_ABORT},
        {"a character before '0'", head, L'/', KWZ_E_ABORT},
        {"past the 32 kinds", head, static_cast<wchar_t>(L'0' + 32), KWZ_E_ABORT},
        {"far past them", head, static_cast<wchar_t>(0x10FFFF), KWZ_E_ABORT},
        {"no caret topic", nullptr, L'5', KWZ_E_ABORT},
    };
    // The last row leaves range.neuron at null, and the checks after the loop that expect no caret
    // topic depend on that.
    for (const Case& row : items) {
        range.neuron = row.caret;
        EXPECT_EQ(PlvCaretTopicHasSoma(kWindow, row.kind), row.answer) << row.name;
    }

    // Without a caret topic or a view nothing is answered; a missing out is refused.
    EXPECT_EQ(PlvGetCaretTopicKind(kWindow, &value), KWZ_E_ABORT);
    EXPECT_EQ(PlvGetCaretTopicLevel(kWindow, &level), KWZ_E_ABORT);
    EXPECT_EQ(PlvGetSelectionMode(kNoWindow, &value), KWZ_E_ABORT);
    EXPECT_EQ(PlvGetEditMode(kNoWindow, &value), KWZ_E_ABORT);
    // The window is good in these two calls, so the error can only come from the missing out
    // pointer.
    EXPECT_EQ(PlvGetSelectionMode(kWindow, nullptr), KWZ_E_POINTER);
    EXPECT_EQ(PlvGetCaretTopicChildInfo(kWindow, nullptr), KWZ_E_POINTER);
}

// A view of window 7 whose platform flags the test sets.
class FlagView : public WindowView {
public:
    FlagView() : WindowView(kWindow) {}
    bool _IsFocusedTopic() override { return focused; }
    bool _IsTopicTextEditMode() override { return editing; }
    // The setter writes the flag that _IsTopicTextEditMode reads, so an edit started through the
    // service is visible to the next question.
    void _SetTopicTextEditMode(bool on) override { editing = on; }
    bool focused = false;
    bool editing = false;
};

// The answer is 1 if either flag is set. The test goes through neither, editing alone and focus
// alone.
TEST_F(SelectionServices, InPlaceEditingOfTheWindowsView)
{
    FlagView flags;
    // This view replaces the window's usual one; it is found because it carries the same window
    // number.
    windowSheet.views.views = {&flags};
    int32_t flag = 9;
    ASSERT_EQ(PlvIsTopicFocusedOrEdited(kWindow, &flag), KWZ_S_OK);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(PlvStartTopicTextEdit(kWindow), KWZ_S_OK);
    EXPECT_TRUE(flags.editing);
    ASSERT_EQ(PlvIsTopicFocusedOrEdited(kWindow, &flag), KWZ_S_OK);
    EXPECT_EQ(flag, 1);
    // Editing is switched off again first, so that the 1 below can only come from the focus.
    flags.editing = false;
    flags.focused = true;
    ASSERT_EQ(PlvIsTopicFocusedOrEdited(kWindow, &flag), KWZ_S_OK);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(PlvStartTopicTextEdit(kNoWindow), KWZ_E_ABORT);
    EXPECT_EQ(PlvIsTopicFocusedOrEdited(kNoWindow, &flag), KWZ_E_ABORT);
}

// A relationship is read only if the range is in relationship mode and also has a selected item;
// each condition is taken away once. Boundary values come from the controller's observer and
// follow other rules.
TEST_F(SelectionServices, RelationshipAndBoundaryValues)
{
    // The relationship is never attached to the map; the range only points at it, which is all the
    // question needs.
    CPlvSomaRelationship relationship;
    relationship._SetCatalog(3);
    range.selectedSoma = &relationship;
    int32_t value = -7;
    EXPECT_EQ(PlvGetRelationshipProperty(kWindow, &value), KWZ_E_ABORT) << "no relationship selection";
    range.selMode = PLV_SELKIND_RELATIONSHIP;
    ASSERT_EQ(PlvGetRelationshipProperty(kWindow, &value), KWZ_S_OK);
    EXPECT_EQ(value, 3);
    range.selectedSoma = nullptr;
    EXPECT_EQ(PlvGetRelationshipProperty(kWindow, &value), KWZ_E_ABORT);

    BoundaryValues boundaries;
    int32_t first = -1;
    int32_t second = -1;
    // A missing observer and an observer without values both count as success and leave the outs
    // alone. The -1 the test put in is how a caller can tell that nothing was read.
    ASSERT_EQ(PlvGetBoundaryInfo(kWindow, &first, &second), KWZ_S_OK) << "a controller without an observer";
    marker.boundaries = &boundaries;
    ASSERT_EQ(PlvGetBoundaryInfo(kWindow, &first, &second), KWZ_S_OK) << "no values";
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
    boundaries.values = CKwzParameterSet(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    // Item 0x4000 becomes the first value and 0x4001 the second. Using 3 and 6 shows that they are
    // not exchanged.
    boundaries.values.SetInt(0x4000, 4, 3);
    boundaries.values.SetInt(0x4001, 4, 6);
    ASSERT_EQ(PlvGetBoundaryInfo(kWindow, &first, &second), KWZ_S_OK);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 6);
    EXPECT_EQ(PlvGetBoundaryInfo(kNoWindow, &first, &second), KWZ_E_ABORT);
}

// The counts only need a double with fixed numbers. The suspension part needs the real history,
// because it checks how requests from the host and from elsewhere add up.
TEST_F(SelectionServices, UndoCountsAndSuspension)
{
    int32_t undo = -1;
    int32_t redo = -1;
    EXPECT_EQ(PlvGetUndoRedoCount(kWindow, &undo, &redo), KWZ_E_ABORT) << "a sheet without undo manager";
    EXPECT_EQ(PlvSuspendUndoRecord(kWindow, true), KWZ_E_ABORT);

    CountingUndo counts;
    counts.undoCount = 4;
    counts.redoCount = 2;
    undoSheet.manager = &counts;
    // Either out may be left out, but not both. Asking for nothing is answered with KWZ_E_ABORT,
    // not with the pointer error.
    ASSERT_EQ(PlvGetUndoRedoCount(kWindow, &undo, nullptr), KWZ_S_OK);
    ASSERT_EQ(PlvGetUndoRedoCount(kWindow, nullptr, &redo), KWZ_S_OK);
    EXPECT_EQ(undo, 4);
    EXPECT_EQ(redo, 2);
    EXPECT_EQ(PlvGetUndoRedoCount(kWindow, nullptr, nullptr), KWZ_E_ABORT);

    CPlvUndoManager history(&sheet);
    undoSheet.manager = &history;
    // A request only changes the count if it has to: the second suspend leaves it at 1 and the
    // second resume at 0. The host can therefore repeat a request without having to balance it.
    struct Step {
        bool suspend;
        int32_t count;
    } steps[] = {{true, 1}, {true, 1}, {false, 0}, {false, 0}, {true, 1}};
    for (const Step& step : steps) {
        ASSERT_EQ(PlvSuspendUndoRecord(kWindow, step.suspend), KWZ_S_OK);
        EXPECT_EQ(history.GetSuspendCount(), step.count);
    }
    // A suspension made elsewhere is lowered one step at a time, never raised here.
    history.SuspendRecord(true);
    // The last step left the count at 1 and the direct call above made it 2. Suspending again
    // keeps 2, since recording is already suspended, and resuming takes off one step, down to 1.
    ASSERT_EQ(PlvSuspendUndoRecord(kWindow, true), KWZ_S_OK);
    EXPECT_EQ(history.GetSuspendCount(), 2);
    ASSERT_EQ(PlvSuspendUndoRecord(kWindow, false), KWZ_S_OK);
    EXPECT_EQ(history.GetSuspendCount(), 1);
    // Window 0 is refused as a missing argument, while a number without a view is only not found,
    // so the two codes differ.
    EXPECT_EQ(PlvSuspendUndoRecord(0, false), KWZ_E_POINTER);
    EXPECT_EQ(PlvSuspendUndoRecord(kNoWindow, false), KWZ_E_ABORT);
}

// One step opened around the commands a window runs for one choice: what they record is
// undone as one, and the commands after it are steps of their own.
TEST_F(SelectionServices, AnUndoStepHoldsTheCommandsRunInIt)
{
    EXPECT_EQ(PlvUndoStep(kWindow, true), KWZ_E_ABORT) << "a sheet without undo manager";
    EXPECT_EQ(PlvUndoStep(0, true), KWZ_E_POINTER);
    // The log is declared before the history, so it is destroyed after it and outlives the items
    // that write to it.
    UndoTestLog log;
    CPlvUndoManager history(&sheet);
    undoSheet.manager = &history;
    // Each command opens and closes a record of its own, as a command run alone would. Inside an
    // open undo step these records join that step instead of forming new ones.
    const auto command = [&](char name) {
        history.BeginRecord();
        EXPECT_TRUE(history.AddItem(NewTestItem(log, name)));
        history.EndRecord();
    };
    ASSERT_EQ(PlvUndoStep(kWindow, true), KWZ_S_OK);
    command('a');
    command('b');
    ASSERT_EQ(PlvUndoStep(kWindow, false), KWZ_S_OK);
    command('c');
    // There are three commands but two steps: a and b share the step opened around them, and c
    // came after it was closed.
    EXPECT_EQ(history.GetUndoCount(), 2);
    EXPECT_TRUE(history.UndoSteps(nullptr, 2));
    // Undoing runs backwards through the steps and also within a step: c first, then b, then a.
    // Each undone item adds a "u" and its name.
    EXPECT_EQ(log.ran, "ucubua");
    history.TrimSteps(-1);
}

// A sheet of the engine known by its GUID, with the controllers the test gives it.
class LinkSheet : public ViewSheet {
public:
    _GUID GetSheetUUID() override { return uuid; }
    void SetActive() override { ++activations; }
    // The three controllers are kept apart so that a test can offer only one source at a time: the
    // active one, the sheet's own, or one made on request.
    IPlvMarker* GetActiveMarker() override { return active; }
    IPlvMarker* GetMarker() override { return own; }
    // Without a controller to hand out, this plays a sheet that cannot make one. Only successful
    // calls are counted.
    IPlvMarker* CreateMarker() override
    {
        if (made == nullptr)
            return nullptr;
        ++madeCount;
        return made;
    }
    // The call is counted and answers true, since the count is above zero after the increment.
    bool RefreshViews() override { return ++refreshes > 0; }

    _GUID uuid{};
    IPlvMarker* active = nullptr;
    IPlvMarker* own = nullptr;
    IPlvMarker* made = nullptr;
    int activations = 0;
    int refreshes = 0;
    int madeCount = 0;
};

// A controller made for one call, which counts its releases.
class MadeMarker : public WindowMarker {
public:
    // The release is only counted and nothing is freed, because the object is a member of the
    // fixture. The comma expression increments the count and then returns 0.
    uint64_t Release() override { return ++releases, 0; }
    int releases = 0;
};

// The fixture puts a topic two collapsed levels down on the second of two sheets, so a jump has to
// find the sheet, get a controller for it, open the ancestors and select the topic.
class GoToTopic : public SelectionServices {
protected:
    GoToTopic()
    {
        // H(A(A1(T)) B): A and A1 collapsed; the map is sheet 2's, sheet 1 has no controller.
        a = Add(head, 2, "A");
        a1 = Add(a, 2, "A1");
        target = Add(a1, 2, "T");
        Add(head, 2, "B");
        a->_SetCollapse(true);
        a1->_SetCollapse(true);
        first.uuid = TestGuid(0x51);
        second.uuid = TestGuid(0x52);
        sheets.sheets = {&first, &second};
        // The made controller shares the map's root but has a range of its own, so the place where
        // a selection turns up tells which controller did the work.
        made.root = &nerve;
        made.range = &madeRange;
    }
    // A link is the sheet's GUID text and the topic's GUID text with one bar between them, both in
    // the braced form.
    std::wstring Link(uint32_t sheetGuid, const _GUID& topic) const
    {
        return PlvHostTextFromGUID(TestGuid(sheetGuid)) + L"|" + PlvHostTextFromGUID(topic);
    }

    CPlvNeuron* a = nullptr;
    CPlvNeuron* a1 = nullptr;
    CPlvNeuron* target = nullptr;
    LinkSheet first;
    LinkSheet second;
    MadeMarker made;
    CaretRange madeRange;
};

TEST_F(GoToTopic, ExpandsTheCollapsedAncestorsAndSelectsTheTopic)
{
    second.active = &marker;
    const std::wstring link = Link(0x52, target->_GetInstUUID());
    ASSERT_EQ(PlvGoToTopic(link.c_str()), KWZ_S_OK);
    EXPECT_FALSE(a->_GetCollapse());
    EXPECT_FALSE(a1->_GetCollapse());
    EXPECT_EQ(range.selected, std::vector<CPlvNeuron*>{target});
    EXPECT_EQ(second.activations, 1) << "the linked sheet becomes the active one";
    EXPECT_EQ(first.activations, 0);
    EXPECT_EQ(second.refreshes, 1);
    // A and A1 are opened by one change each, which makes two. The target itself is not collapsed
    // and adds none.
    EXPECT_EQ(marker.applied, 2) << "one change for each collapsed ancestor";
}

// The sources are tried in turn: here no controller is active, so the sheet's own is used, and
// only without that is one made. A made controller has to be released by the call, whether the
// jump succeeds or not.
TEST_F(GoToTopic, ASheetWithoutActiveControllerUsesItsOwnOrOneMadeForTheCall)
{
    const std::wstring link = Link(0x52, target->_GetInstUUID());
    second.own = &marker;
    ASSERT_EQ(PlvGoToTopic(link.c_str()), KWZ_S_OK);
    EXPECT_EQ(range.selected, std::vector<CPlvNeuron*>{target});

    second.own = nullptr;
    second.made = &made;
    ASSERT_EQ(PlvGoToTopic(link.c_str()), KWZ_S_OK);
    EXPECT_EQ(madeRange.selected, std::vector<CPlvNeuron*>{target});
    EXPECT_EQ(made.releases, 1) << "the controller made for the call is released";

    // The range now refuses the selection. The jump fails, but the second release shows that the
    // failing path gives the controller back as well.
    madeRange.selects = false;
    EXPECT_EQ(PlvGoToTopic(link.c_str()), KWZ_E_ABORT) << "the topic could not be selected";
    EXPECT_EQ(made.releases, 2);
    // CreateMarker now answers null, so none of the three sources is left.
    second.made = nullptr;
    EXPECT_EQ(PlvGoToTopic(link.c_str()), KWZ_E_ABORT) << "a sheet without any controller is passed over";
}

TEST_F(GoToTopic, RefusesLinksThatNameNoTopic)
{
    second.active = &marker;
    const std::wstring topic = PlvHostTextFromGUID(target->_GetInstUUID());
    const std::wstring sheetText = PlvHostTextFromGUID(TestGuid(0x52));
    // The first four rows break the form of the link. The others are well formed but name an
    // unknown sheet, an unknown topic, or a sheet without a controller on which the topic cannot
    // be found.
    struct Case {
        const char* name;
        std::wstring link;
    } rows[] = {
        {"no bar", sheetText + topic},
        {"a malformed sheet GUID", L"{52}|" + topic},
        {"a malformed topic GUID", sheetText + L"|" + topic.substr(1)},
        {"a second bar", sheetText + L"|" + topic + L"|"},
        {"a sheet no one has", Link(0x53, target->_GetInstUUID())},
        {"a topic on no sheet", Link(0x52, TestGuid(0x99))},
        {"the topic under another sheet", Link(0x51, target->_GetInstUUID())},
    };
    for (const Case& row : rows)
        EXPECT_EQ(PlvGoToTopic(row.link.c_str()), KWZ_E_ABORT) << row.name;
    EXPECT_EQ(PlvGoToTopic(nullptr), KWZ_E_POINTER);
    // A refused link must leave the map as it was: nothing is selected and no ancestor has been
    // opened on the way.
    EXPECT_TRUE(range.selected.empty());
    EXPECT_TRUE(a->_GetCollapse());
}

TEST_F(SelectionServices, MapSizeAfterLayingTheMapOut)
{
    // The layout is replaced by a function that only sets the root's size. The sizes asked for
    // below exist only once it has run, so getting them proves that the map is laid out before it
    // is measured.
    PlvMappingToProc::Scoped layout{[](CPlvRootNerve* root, CPlvNeuron*, void*, bool) {
        root->_SetNerveRealWidth(7200);
        root->_SetNerveRealHeight(3600);
        return true;
    }};
    int32_t width = -1;
    int32_t height = -1;
    ASSERT_EQ(PlvGetMapSize(kWindow, &width, &height), KWZ_S_OK);
    EXPECT_EQ(width, 7200);
    EXPECT_EQ(height, 3600);
    EXPECT_EQ(PlvGetMapSize(kNoWindow, &width, &height), KWZ_E_ABORT);
    // Unlike most questions here, this one clears its outs on failure: the 7200 and 3600 from the
    // call before are gone.
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(SelectionServices, LengthsInTheUsersUnit)
{
    struct Case {
        int32_t unit;
        float user;
        float engine;
    } rows[] = {
        {2, 1.0f, 7200.0f}, {3, 1.0f, 7200.0f / 132.0f}, {0, 10.0f, 2834.65f}, {1, 1.0f, 2834.65f},
        {0, 0.0f, 0.0f},    {2, -0.5f, -3600.0f},
    };
    for (const Case& row : rows) {
        present.site.options[PLVSITE_OPTION_MEASUREMENT_UNIT] = row.unit;
        EXPECT_FLOAT_EQ(PlvLengthToEngineUnits(row.user), row.engine) << row.unit;
        EXPECT_FLOAT_EQ(PlvLengthToUserUnits(row.engine), row.user) << row.unit;
    }
    present.site.options[PLVSITE_OPTION_MEASUREMENT_UNIT] = 4;
    // The two directions differ for an unknown unit: towards the engine the value passes
    // unchanged, and back it becomes 0.
    EXPECT_FLOAT_EQ(PlvLengthToEngineUnits(12.5f), 12.5f) << "an unknown unit leaves the value";
    EXPECT_FLOAT_EQ(PlvLengthToUserUnits(12.5f), 0.0f);
    // Without a site there is no unit to ask for, and both directions answer 0, even where an
    // unknown unit would have kept the value.
    present.engine.site = nullptr;
    EXPECT_FLOAT_EQ(PlvLengthToEngineUnits(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(PlvLengthToUserUnits(7200.0f), 0.0f);
}

// Named schemes whose first colour the test sets.
class SchemeItem : public PlvUncounted<IPlvThemeColorItem> {
public:
    SchemeItem(const wchar_t* schemeName, uint32_t schemeFlags, uint64_t dark1)
        : name(schemeName), flags(schemeFlags), first(dark1)
    {
    }
    uint32_t GetFlag() override { return flags; }
    const wchar_t* GetName() override { return name.c_str(); }
    IPlvThemeColor* GetThemeColor() override { return nullptr; }
    // The set belongs to the caller and is only wrapped here to write one colour into it. That
    // single value is enough to recognise the scheme after a round trip.
    bool GetProperties(IKwzParameterSet* set) override
    {
        CKwzParameterSet out(set, true);
        return out.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST, KWZ_PARAM_UINT64, first);
    }
    std::wstring name;
    uint32_t flags;
    uint64_t first;
};

class SchemeList : public PlvUncounted<IPlvThemeColorManager> {
public:
    bool Load() override { return true; }
    int32_t GetCount() override { return static_cast<int32_t>(items.size()); }
    int32_t GetCustomCount() override { return 0; }
    // An index outside the list gives null, which is how the service learns that there is no such
    // scheme. The pointer leads into the vector, so the list must not grow while one is in use.
    IPlvThemeColorItem* GetItem(int32_t index) override
    {
        return index >= 0 && index < GetCount() ? &items[static_cast<size_t>(index)] : nullptr;
    }
    IPlvThemeColorItem* FindItemByThemeColorID(uint32_t) override { return nullptr; }
    bool GetItemProperties(int32_t, IKwzParameterSet*) override { return false; }
    bool SetItemProperties(int32_t, IKwzParameterSet*) override { return false; }
    int32_t AddItem(bool, IKwzParameterSet*) override { return -1; }
    bool DeleteItem(bool, int32_t) override { return false; }
    int32_t FindItemByName(const wchar_t*) override { return -1; }
    void AddRecentColor(uint32_t) override {}
    int32_t GetRecentColorCount() override { return 0; }
    uint32_t GetRecentColor(int32_t) override { return 0; }
    int32_t IndexOfThemeColorID(uint32_t) override { return -1; }
    // The two schemes differ in name, flag and colour, so a mix-up in any of them shows.
    std::vector<SchemeItem> items{{L"Office", PLV_THEMECOLOR_BUILTIN, 0x11}, {L"Free", 0x4, 0x22}};
};

// Listing a scheme hands out its name and its values as XML; applying one sends the values to a
// command. The first half needs only the scheme list, the second also a registered command and an
// engine that the controller can reach.
TEST_F(SelectionServices, ThemeColorSchemesAreListedAndApplied)
{
    EXPECT_EQ(PlvGetThemeColorSchemeCount(), 0) << "no manager";
    SchemeList schemes;
    present.engine.themeColorManager = &schemes;
    EXPECT_EQ(PlvGetThemeColorSchemeCount(), 2);

    const wchar_t* name = nullptr;
    const wchar_t* xml = nullptr;
    uint32_t nameHandle = 0;
    uint32_t xmlHandle = 0;
    int32_t free = -1;
    for (int32_t index : {0, 1}) {
        ASSERT_EQ(PlvGetThemeColorScheme(index, &name, &nameHandle, &xml, &xmlHandle, &free), KWZ_S_OK);
        EXPECT_EQ(Taken(name, nameHandle), schemes.items[static_cast<size_t>(index)].name);
        CKwzParameterSet read;
        // The XML is read back into a set instead of being compared as text, so the test does not
        // depend on how the XML is laid out.
        ASSERT_TRUE(PlvParameterSetFromXMLString(Taken(xml, xmlHandle).c_str(), read, nullptr));
        EXPECT_EQ(read.GetSetID(), PLVSET_THEME_COLOR);
        EXPECT_EQ(read.GetUInt64(PLV_THEMECOLOR_ITEM_FIRST), schemes.items[static_cast<size_t>(index)].first);
        // The comparison with the index works only because of the list's order: Office at 0 is
        // built in and answers 0, Free at 1 is not and answers 1.
        EXPECT_EQ(free, index);
    }
    EXPECT_EQ(PlvGetThemeColorScheme(2, &name, &nameHandle, &xml, &xmlHandle, &free), KWZ_E_ABORT);
    EXPECT_EQ(PlvGetThemeColorScheme(-1, &name, &nameHandle, &xml, &xmlHandle, &free), KWZ_E_ABORT);

    // The scheme reaches the command's execute step nested under 0x4002 of its request.
    TestAxon command;
    command.setId = PLVSET_THEME_COLOR_ITEM;
    // The empty last row ends the command table, and the category with null pointers ends the list
    // of categories in the same way.
    std::vector<AxonInfo> rows = {
        {PLVAXON_THEME_COLOR_CHANGE, L"AThemeColorChange", AXON_FLAG_PARAMSET, 0, &command, nullptr}, {}};
    std::vector<AxonCategoryInfo> categories = {{0, L"Format", &rows}, {0, nullptr, nullptr}};
    CKwzAxonModule::SetCategories(&categories);
    CKwzAxonManager manager;
    ASSERT_TRUE(manager.RegisterModule(PlvGetAxonBase()));
    present.engine.manager = &manager;
    marker.engine = &present.engine;
    ASSERT_EQ(PlvApplyThemeColorScheme(kWindow, 1), KWZ_S_OK);
    ASSERT_NE(command.executedWith, nullptr);
    const CKwzParameterSet applied(command.executedWith, true);
    EXPECT_EQ(applied.GetSetID(), PLVSET_THEME_COLOR_ITEM);
    // Index 1 was applied, so the nested set must hold Free's colour 0x22 and not Office's 0x11.
    CKwzParameterSet scheme;
    ASSERT_TRUE(applied.GetItemSet(0x4002, scheme));
    EXPECT_EQ(scheme.GetSetID(), PLVSET_THEME_COLOR);
    EXPECT_EQ(scheme.GetUInt64(PLV_THEMECOLOR_ITEM_FIRST), 0x22u);
    EXPECT_EQ(std::count(command.calls.begin(), command.calls.end(), "init"), 0) << "the execute step only";
    EXPECT_EQ(PlvApplyThemeColorScheme(kWindow, 5), KWZ_E_ABORT);
    EXPECT_EQ(PlvApplyThemeColorScheme(kNoWindow, 1), KWZ_E_ABORT);
    // The category table is kept statically and points to local vectors, so it is cleared before
    // they go out of scope.
    CKwzAxonModule::SetCategories(nullptr);
}

// A packed colour either carries its value directly or names a slot of the theme. In the first
// case the bytes only change order, so 0x112233 becomes 0x332211; in the second the sheet's theme
// supplies the value.
TEST_F(SelectionServices, PackedColorsResolveThroughTheSheetsTheme)
{
    // This has to come before the expected accent is computed, because the next statement already
    // reads the theme table.
    ThemeColorTableScope table;
    const uint32_t accent1 =
        Present::Util::RawColorUtil::ToCOLORREF(GetPlvThemeColorTbl()->_Get(0)->_GetRawColor(4), nullptr);
    struct Case {
        const char* name;
        uint64_t packed;
        uint32_t color;
    } rows[] = {
        {"a plain colour", 0x00FF000000112233ull, 0x332211},
        {"the theme's first accent", Present::Util::RawColorUtil::FromScheme(4, 0, 0xFF, 0), accent1},
    };
    for (const Case& row : rows) {
        uint32_t color = 0xDEADBEEF;
        ASSERT_EQ(PlvGetColorOfPackedColor(kWindow, row.packed, &color), KWZ_S_OK) << row.name;
        EXPECT_EQ(color, row.color) << row.name;
    }
    // If the accent were 0, a colour that failed to resolve to anything could still match it, so
    // the expected value itself is checked.
    EXPECT_NE(accent1, 0u);
    uint32_t color = 0;
    EXPECT_EQ(PlvGetColorOfPackedColor(kNoWindow, 0, &color), KWZ_E_ABORT);
    EXPECT_EQ(PlvGetColorOfPackedColor(kWindow, 0, nullptr), KWZ_E_POINTER);
}

TEST_F(SelectionServices, FontNamesOfTheEnginesList)
{
    EXPECT_EQ(PlvEnumFontName(), 0) << "no font list";
    ScopedHostFontList hostFonts({L"Alpha", L"Beta"});
    CPlvFontList fonts;
    // Declared after the list it installs, this is destroyed first, so the engine does not keep a
    // pointer to a list that is already gone.
    ScopedEngineFontList installed(&fonts);
    int64_t cursor = PlvEnumFontName();
    // Only a non-zero start is expected. The value of this cursor is not fixed, unlike the 1 with
    // which the lists of resources and text markers begin.
    ASSERT_NE(cursor, 0);
    std::vector<std::wstring> faces;
    while (cursor != 0 && faces.size() < 5) {
        const wchar_t* text = nullptr;
        uint32_t handle = 0;
        ASSERT_EQ(PlvNextFontName(&cursor, &text, &handle), KWZ_S_OK);
        faces.push_back(Taken(text, handle));
    }
    EXPECT_EQ(faces, (std::vector<std::wstring>{L"Alpha", L"Beta"}));
    const wchar_t* text = nullptr;
    uint32_t handle = 0;
    // The finished loop has left the cursor at 0, and this call makes use of that.
    EXPECT_EQ(PlvNextFontName(&cursor, &text, &handle), KWZ_E_ABORT) << "a zero cursor";
    // A missing cursor is answered with KWZ_E_ABORT here, where the resource and text marker
    // enumerations answer KWZ_E_POINTER.
    EXPECT_EQ(PlvNextFontName(nullptr, &text, &handle), KWZ_E_ABORT);
}

}  // namespace
