// What every row of the command table does, run through the real engine: a scenario for
// each row (the situation it runs in, its answer, and the undo step it records or its
// effect outside the history), each undo step undone and redone byte for byte; and every
// command sent as a menu sends it in four situations on a map made from the default
// template, where whatever a run changes in the map is one step that undoes and redoes
// exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvAxonTable.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "commands/format/dialogs/PlvApplyScope.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/edit/find/CPlvFindnReplace.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaAttachment.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvClipboard.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/styles/grid/CPlvGridInfo.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/PlvHostIds.h"
#include "params/axon/CPlvAxonBase.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/FillSet.h"
#include "tests/commands/support/MapReadings.h"
#include "tests/commands/support/SavedForm.h"
#include "tests/drawing/support/TestPictures.h"
#include "tests/engine/shell/support/Pasteboard.h"

namespace {

// A reading of the map (MapReadings.h) that shows what a step changed.
using Reading = std::function<std::wstring(CommandWorld&)>;

// What a row does. A row that records a step names the change the step makes: a reading
// of the map and the text it gives once the step ran, which it does not give before the
// step nor once the step is undone, and gives again once the step is redone. A row
// without a step names its effect outside the history, a test of the world after it ran.
struct Effect {
    // Takes the callable itself, so a table row can hold a bare lambda or function name. A
    // parameter of type std::function would need two user conversions in a row, lambda to function
    // to Effect, which C++ does not do implicitly. Here read and after stay empty.
    template <class Test>
    requires std::is_invocable_r_v<bool, Test&, CommandWorld&> Effect(Test effect) : test(std::move(effect)) {}
    // Leaves test empty. The test that runs the scenarios requires read for a row with a step and
    // test for a row without one.
    Effect(Reading reading, std::wstring value) : read(std::move(reading)), after(std::move(value)) {}

    std::function<bool(CommandWorld&)> test;
    Reading read;
    std::wstring after;
};

// A registered row's scenario: the topic holding the caret (its title entered for text
// scenarios), what is prepared first, the text applied when the scenario applies a set,
// the answer, and whether it records one undo step, with what it does (Effect): the
// change the step makes, or the effect outside the history (the map and its history
// unchanged).
struct Scenario {
    uint32_t id;
    // Looked up after prepare has run, so it may name a topic that the preparation adds: the
    // balloon rows use A1, the callout made by AddCalloutToA.
    const wchar_t* focus;
    bool inTitle;
    // Runs before the caret is placed, so it may move the caret and the selection freely. Whatever
    // it leaves in the map belongs to the starting state.
    std::function<void(CommandWorld&)> prepare;
    // Used only when set is empty: RunScenario looks at set first, and with neither of them the
    // row is run without a set.
    const wchar_t* applied;
    // Compared with what RunScenario gives. A plain run passes its own answer on, such as the -1
    // of the grid setting row; an applied set gives 1 for success and 0 for failure.
    int32_t answer;
    // Decides which half of Effect is used and how the undo and redo counts are checked.
    bool undoStep;
    Effect effect;
    // What is selected once the caret is placed.
    std::function<void(CommandWorld&)> select = nullptr;
    // The set applied, for a row that runs with one the user interface made.
    std::function<CKwzParameterSet(CommandWorld&)> set = nullptr;
    // The effect outside the history is a sheet setting the saved form keeps.
    bool savedOutsideHistory = false;
    // Without a step of its own, how the undo count moves (undo and redo move it).
    int32_t stepsMoved = 0;
    // The set is run past the menu's test, which asks the host what its pasteboard holds
    // (the test's host cannot say).
    bool pastMenuTest = false;
};

// ---- Readings ----------------------------------------------------------------------------

// What the reading answers for each of the values, in order, a space between.
template <class Values, class Read>
std::wstring Spaced(const Values& values, Read read)
{
    // The space depends on what has been joined so far, not on the position. An empty value at the
    // start adds no space, while a later one leaves its space behind: "1", "" and "2" give "1  2"
    // with two spaces.
    std::wstring joined;
    for (const auto& value : values)
        joined += (joined.empty() ? L"" : L" ") + read(value);
    return joined;
}

// The notation puts a topic's children in brackets after its title, with a space between siblings.
// A new topic without a title is an empty place: "Central(A  B C)" has one between A and B, and
// "B()" is B with one untitled child. A callout is marked with ~.
Reading Outline()
{
    return PlvReadOutline;
}

// Gives the kinds of items the topic carries, such as "note" or "attachment", and an empty text
// when it has none. Rows that delete the only item therefore expect an empty text.
Reading Items(const wchar_t* title)
{
    return [title](CommandWorld& world) { return PlvReadItems(world, title); };
}

// The item of the properties of each topic, in order.
Reading TopicValue(std::vector<const wchar_t*> titles, uint32_t item)
{
    // The titles and the item are captured by value, because the reading runs long after this
    // function has returned. Only the pointers to the titles are copied, so the titles have to be
    // literals or live as long.
    return [titles, item](CommandWorld& world) {
        return Spaced(titles, [&](const wchar_t* title) { return PlvReadTopicValue(world, title, item); });
    };
}

// The items of the properties of the topic's first item of the control id, in order.
Reading ItemValues(const wchar_t* title, uint32_t ctrlID, std::vector<uint32_t> items)
{
    return [title, ctrlID, items](CommandWorld& world) {
        // Each item is passed as a path of one step into the item's properties; TaskDue uses the
        // same reader with a path of two.
        return Spaced(items, [&](uint32_t item) { return PlvReadItemValue(world, title, ctrlID, {item}); });
    };
}

// The due date of the task of the topic's first resource.
Reading TaskDue(const wchar_t* title)
{
    return [title](CommandWorld& world) {
        // The path goes through the resource's task and then to the due date inside that task.
        return PlvReadItemValue(world, title, PLVCTRLID_RESOURCE, {PLVSOMARESOURCE_ITEM_TASK, PLVTASK_ITEM_DUE});
    };
}

// Gives the names of the signs the item lists, so a text marker or resource made from DoneList
// reads "Done".
Reading ItemSigns(const wchar_t* title, uint32_t ctrlID)
{
    return [title, ctrlID](CommandWorld& world) { return PlvReadItemSigns(world, title, ctrlID); };
}

Reading PictureSize(const wchar_t* title)
{
    // Width first, then height, so a picture of 3000 by 2000 reads "3000 2000".
    return ItemValues(title, PLVCTRLID_PICTURE, {PLVPICTURE_ITEM_CX, PLVPICTURE_ITEM_CY});
}

Reading Hyperlink(const wchar_t* title)
{
    return [title](CommandWorld& world) { return PlvReadHyperlink(world, title); };
}

Reading AttachedNames(const wchar_t* title)
{
    return [title](CommandWorld& world) {
        // The topic is looked up by its title at each reading, before the step, after it, after
        // the undo and after the redo, so no pointer is kept across an undo.
        return Spaced(world.AttachedNames(world.Topic(title)), [](const std::wstring& name) { return name; });
    };
}

// The fill of the figure (type 0) or branch line (type 1) of each topic, in order.
Reading TopicFill(std::vector<const wchar_t*> titles, int presentType)
{
    return [titles, presentType](CommandWorld& world) {
        // Each topic answers with two words, a number for the fill and its colour in hex without
        // leading zeros. Three red topics read "1 ff0000 1 ff0000 1 ff0000".
        return Spaced(titles, [&](const wchar_t* title) { return PlvReadTopicFill(world, title, presentType); });
    };
}

Reading ItemFill(const wchar_t* title, uint32_t ctrlID)
{
    return [title, ctrlID](CommandWorld& world) { return PlvReadItemFill(world, title, ctrlID); };
}

// Clearing the background changes the first part of this reading to 0 while the colour stays: the
// row that clears a green background expects "0 ff00".
Reading BackgroundFill()
{
    return PlvReadBackgroundFill;
}

Reading ThemeColor(uint32_t item)
{
    return [item](CommandWorld& world) { return PlvReadThemeColor(world, item); };
}

Reading TitleFormat(const wchar_t* title)
{
    // Gives the bold, italic, underline and strikethrough flags and the letter height in one line.
    // A row that should change one of them thereby also checks that the others keep their values:
    // bold alone turns "b0 i0 u0 s0 h1000" into "b1 i0 u0 s0 h1000".
    return [title](CommandWorld& world) { return PlvReadTitleFormat(world, title); };
}

Reading TitleAlignment(const wchar_t* title)
{
    // The answer is a number; by the alignment rows of the table, 0 is justified, 1 left, 2 right
    // and 3 centred.
    return [title](CommandWorld& world) { return PlvReadTitleAlignment(world, title); };
}

Reading NoteText(const wchar_t* title)
{
    return [title](CommandWorld& world) { return PlvReadNoteText(world, title); };
}

// Lists each group with its signs in square brackets, as in "Marks[Done Later]". A group without
// signs reads "Marks[]", which differs from the empty text of a sheet that has no group.
Reading Signs()
{
    return PlvReadSigns;
}

// How far C's place of the alignment id (its edge, centre or far edge, across or down)
// lies from A's.
Reading AlignGap(uint32_t id)
{
    return [id](CommandWorld& world) {
        // The six ids go in two groups of three, first across and then down, and the remainder
        // picks the part. PLVAXON_ALIGN_FIRST + 4 gives across = false and part = 1, so the
        // vertical centres are compared.
        const bool across = id < PLVAXON_ALIGN_FIRST + 3;
        const uint32_t part = (id - PLVAXON_ALIGN_FIRST) % 3;
        const auto key = [&](const wchar_t* title) -> std::optional<int64_t> {
            const std::optional<PlvTopicBox> box = PlvReadTopicBox(world, title);
            // A topic without a box gives no place, and the reading becomes "-". That can never
            // equal the "0" the rows expect, so a missing topic fails the row instead of passing
            // for aligned.
            if (!box)
                return std::nullopt;
            const int64_t extent = across ? box->width : box->height;
            // Part 0 is the near edge, part 1 adds half the extent and part 2 all of it. For a box
            // at x = 100 that is 40 wide, the three places are 100, 120 and 140.
            return (across ? box->x : box->y) + (part == 0 ? 0 : part == 1 ? extent / 2 : extent);
        };
        const std::optional<int64_t> c = key(L"C");
        const std::optional<int64_t> a = key(L"A");
        return c && a ? std::to_wstring(*c - *a) : std::wstring(L"-");
    };
}

// How much C's width and height (those asked for) differ from A's, and whether C is
// sized by hand.
Reading SizeGap(bool width, bool height)
{
    return [width, height](CommandWorld& world) {
        const std::optional<PlvTopicBox> c = PlvReadTopicBox(world, L"C");
        const std::optional<PlvTopicBox> a = PlvReadTopicBox(world, L"A");
        if (!c || !a)
            return std::wstring(L"-");
        // The differences asked for come first, each followed by a space, then the word. With both
        // asked for and equal sizes this gives "0 0 by hand".
        std::wstring gaps;
        if (width)
            gaps += std::to_wstring(c->width - a->width) + L" ";
        if (height)
            gaps += std::to_wstring(c->height - a->height) + L" ";
        // Without this word the reading could not show a step when C and A already have the same
        // size, since the gap would be 0 before and after. The word changes from "fitted" to "by
        // hand" in any case.
        return gaps + (PlvReadTopicValue(world, L"C", PLVTOPIC_ITEM_USER_LAYOUT) == L"1" ? L"by hand" : L"fitted");
    };
}

// ---- Preparations ------------------------------------------------------------------------

// An older step taken back and waiting to be redone: a callout added to C.
void LeaveAStepToRedo(CommandWorld& world)
{
    // Moves the caret to C, so callers have to place the caret or the selection they want after
    // this call.
    world.Caret(world.Topic(L"C"));
    // A failed ASSERT here ends only this function. The caller goes on, and the failure still
    // counts for the test.
    ASSERT_EQ(world.Run(PLVAXON_INSERT_CALLOUT), 1);
    ASSERT_TRUE(world.UndoOne());
    // A new step drops what waited before, so there is exactly one step to redo however often this
    // is called.
    ASSERT_EQ(world.Undo()->GetRedoCount(), 1);
}

CKwzParameterSet NewPicture(CommandWorld& world)
{
    // The size given here is the one that the rows inserting a picture read back as "3000 2000".
    return world.NewPictureSet(L"image.png", 3000, 2000);
}

// A's picture, enlarged by hand to twice its image's size.
void AddPictureToA(CommandWorld& world)
{
    world.Caret(world.Topic(L"A"));
    world.Apply(PLVAXON_PICTURE_INSERT, NewPicture(world));
    // The size has to differ from 3000 by 2000, because the update and reset rows expect exactly
    // that size after their step. These applied commands record steps and so drop the step that
    // waited; the test then leaves another one.
    world.Apply(PLVAXON_PICTURE_UPDATE, CommandWorld::PictureSizeSet(6000, 4000));
}

// A group "Marks" of the sheet holding the sign "Done".
void AddMarks(CommandWorld& world)
{
    // The group's GUID, which AddSignGroup returns, tells AddSign where the sign belongs.
    world.AddSign(world.AddSignGroup(L"Marks", 4), L"Done");
}

// The GUID of the sheet's first group, and of that group's first sign.
_GUID FirstGroup(CommandWorld& world)
{
    IPlvSignManager* signs = world.marker->_GetSignManagerHandler()->GetSignManager();
    // The cursor from EnumGroup has to be passed on to GetNextGroup, which gives the first group
    // on its first call.
    uint32_t cursor = signs->EnumGroup();
    IPlvSignGroup* group = signs->GetNextGroup(cursor);
    // A sheet without groups gives a blank GUID instead of a null access.
    return group != nullptr ? *group->GetGUID() : _GUID{};
}

_GUID FirstSign(CommandWorld& world)
{
    // Finds the group again through its GUID. Each step is skipped when the one before found
    // nothing, so an empty sheet or an empty group gives a blank GUID.
    IPlvSignGroup* group = world.marker->_GetSignManagerHandler()->GetSignManager()->FindGroup(FirstGroup(world));
    uint32_t cursor = group != nullptr ? group->EnumItem() : 0;
    IPlvSignItem* sign = group != nullptr ? group->GetNextItem(cursor) : nullptr;
    return sign != nullptr ? *sign->GetGUID() : _GUID{};
}

CKwzParameterSet SignSet(uint32_t setID, const _GUID& guid, const wchar_t* name)
{
    // One builder serves the group rows, which pass 525, and the single-sign rows, which pass 524:
    // both sets keep the GUID and the name under the same item ids. A blank GUID goes with an
    // insert; a rename or a delete passes the GUID of what it means.
    CKwzParameterSet set(KwzCreateParameterSet(setID), false);
    set.SetGUID(0x4000, guid);
    set.SetUInt(0x4001, KWZ_PARAM_ULONG, 8);
    set.SetString(0x4002, name);
    return set;
}

CKwzParameterSet SignRequest(CommandWorld& world)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_REQUEST), false);
    set.SetGUID(0x7000, _GUID{});
    // Names the group that receives the new sign, so AddMarks has to have run. The sign "Later" is
    // then expected behind "Done" in it.
    set.SetGUID(0x7001, FirstGroup(world));
    set.SetString(0x7002, L"Later");
    return set;
}

// The sheet's sign "Done", and an icon marker set naming it.
CKwzParameterSet DoneMarker(CommandWorld& world)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    // The sign is looked up in the sheet when the row runs, so the row's preparation has to have
    // added it.
    set.SetGUID(0x4000, FirstSign(world));
    return set;
}

void AddDoneMarkerToA(CommandWorld& world)
{
    // The group comes first, because the marker refers to a sign by GUID and FirstSign can only
    // find one that is in the sheet.
    AddMarks(world);
    world.AddIconMarker(world.Topic(L"A"), FirstSign(world));
}

// The built-in priority signs in the sheet, and A showing "Priority1".
void AddPriority1ToA(CommandWorld& world)
{
    // The signs have to be in the sheet before the marker that shows one of them. If adding them
    // fails, A stays without a marker and the row fails.
    ASSERT_TRUE(world.AddPrioritySigns());
    world.AddIconMarker(world.Topic(L"A"), PlvBuiltInSignGUID(PLVSIGN_PRIORITY_FIRST));
}

// A's marker of "Done", with the group's second sign "Later" beside it in the sheet.
void AddDoneAndLaterToA(CommandWorld& world)
{
    AddDoneMarkerToA(world);
    // Added after "Done", which is the order LaterMarker relies on when it asks for the sign that
    // follows the first.
    world.AddSign(FirstGroup(world), L"Later");
}

CKwzParameterSet LaterMarker(CommandWorld& world)
{
    // Needs the group and both of its signs in the sheet, as AddDoneAndLaterToA leaves them;
    // neither the group nor the following sign is tested for null here.
    IPlvSignGroup* group = world.marker->_GetSignManagerHandler()->GetSignManager()->FindGroup(FirstGroup(world));
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    set.SetGUID(0x4000, *group->GetNextItemAfter(FirstSign(world))->GetGUID());
    return set;
}

// A text marker or resource set listing the sheet's sign "Done".
CKwzParameterSet DoneList(CommandWorld& world, uint32_t setID)
{
    CKwzParameterSet set(KwzCreateParameterSet(setID), false);
    CKwzParameterArray signs;
    // Makes an array of one element inside the set and gives access to it through signs, so the
    // GUID written below lands in the set that is returned.
    set.CreateItemArray(0x4001, 1, signs);
    signs.SetGUID(0, FirstSign(world));
    return set;
}

std::function<CKwzParameterSet(CommandWorld&)> DoneListOf(uint32_t setID)
{
    // Turns DoneList into the shape of the scenario's set field, with the set id fixed and the
    // world filled in when the row runs.
    return [setID](CommandWorld& world) { return DoneList(world, setID); };
}

// An item of the control id on A listing "Done".
std::function<void(CommandWorld&)> AddDoneListToA(uint32_t ctrlID, uint32_t setID)
{
    return [ctrlID, setID](CommandWorld& world) {
        AddMarks(world);
        // The item is made from the same list that the delete rows pass as their set, so the
        // delete finds the signs it names. AddMarks has to come first, because the list takes its
        // sign from the sheet.
        world.AddItem(world.Topic(L"A"), ctrlID, DoneList(world, setID).GetInterface());
    };
}

// A task set with a due date.
CKwzParameterSet DueTask(CommandWorld&)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RESOURCE), false);
    CKwzParameterSet task;
    // The task is a set nested in the resource set; it is created in place and then filled through
    // the second variable.
    set.CreateItemSet(0x4002, PLVSET_TASK, task);
    // TaskDue reads this number back as text, so the rows that add a task expect the same digits.
    task.SetUInt64(0x4002, KWZ_PARAM_UINT64, 1767225600);
    return set;
}

// A callout of A titled "A1" in a balloon shape other than the ids' own.
void AddCalloutToA(CommandWorld& world, uint32_t balloon)
{
    // The preparation decides the starting shape: the rows that expect 8 or 7 start at 9, and the
    // one that expects 9 starts at 8. Otherwise the step would change nothing.
    world.SetTopicProperty(world.AddCallout(world.Topic(L"A"), L"A1"), PLVTOPIC_ITEM_CATALOG, balloon);
}

void AttachTwoFilesToA(CommandWorld& world)
{
    // Two files, so that deleting the one at index 0 leaves "b.txt" and the row can tell one
    // removed file from the loss of the whole attachment.
    const CKwzParameterSet files = world.AttachmentSet({L"a.txt", L"b.txt"});
    world.AddItem(world.Topic(L"A"), PLVCTRLID_ATTACHMENT, files.GetInterface());
}

void AddHyperlinkToA(CommandWorld& world)
{
    // The link type 2 is also the one the hyperlink row passes through LinkOf, so that row changes
    // the address only.
    world.AddHyperlink(world.Topic(L"A"), 2, L"https://example.org/");
}

// A note on A while the host lets each note roll up or unroll on its own.
void AddNoteWithRollingOn(CommandWorld& world)
{
    world.AddNote(world.Topic(L"A"), L"note");
    PlvGetEngineSite()->SetOption(PLVSITE_OPTION_NOTES_ROLLED, 0);
}

bool DrawsRelationship(CommandWorld& world)
{
    // The rows for drawing a relationship add nothing to the map yet; they only put the pointer
    // into the mode in which one is drawn. That mode is all there is to check, and the test ends
    // it after each row.
    return PlvIsPointerMode(world.marker, PLVMODE_KIND_RELATIONSHIP);
}

bool KeptFormat()
{
    // The copied format is kept in the command data store and not in the map, so it can be checked
    // without touching the saved form.
    return PlvGetAxonDataStore()->PlvHasStoredSet(PLVSET_FORMAT);
}

bool PainterRuns(CommandWorld& world)
{
    // Copying a format does two things, keeping the format and starting the painter, and both have
    // to hold.
    return KeptFormat() && PlvIsPointerMode(world.marker, PLVMODE_KIND_FORMAT_PAINTER);
}

bool EditsWholeTitle(CommandWorld& world)
{
    // Text mode alone would also be true with a bare caret in the title; the selection kind tells
    // that text is selected.
    return world.range->_GetEditMode() == PLV_EDITMODE_TEXT && PlvGetSelKind(world.range) == PLV_SELKIND_TEXT;
}

bool NothingSelectedInTopics(CommandWorld& world)
{
    // Cancelling from inside a title has to do both: go back from text to topic mode and leave
    // nothing selected.
    return world.range->_GetEditMode() == PLV_EDITMODE_TOPIC && PlvGetSelKind(world.range) == PLV_SELKIND_NONE;
}

void CopyA(CommandWorld& world)
{
    // Leaves the caret on A. The paste rows name B as their focus, so the caret is moved there
    // before they run.
    world.Caret(world.Topic(L"A"));
    world.Run(PLVAXON_EDIT_COPY);
}

bool ClipboardHolds(CommandWorld& world)
{
    return !world.engine->GetClipboard()->IsEmpty();
}

std::function<bool(CommandWorld&)> SelectsCount(int32_t count)
{
    // The map has the central topic and A, B and C. Selecting all gives 4, while the siblings, the
    // children of the central topic and the inverse of A are 3 each.
    return [count](CommandWorld& world) { return world.range->_GetSelCount() == count; };
}

void GiveAChild(CommandWorld& world)
{
    world.Caret(world.Topic(L"A"));
    // The child is part of the starting state and not a step of the row under test, so it is
    // inserted without being recorded.
    world.Unrecorded([&] { return world.marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr); });
}

void CollapseA(CommandWorld& world)
{
    // A needs a child before it can be collapsed in a way that hides something.
    GiveAChild(world);
    world.SetTopicProperty(world.Topic(L"A"), 0x4012, 1);
}

void OffsetA(CommandWorld& world)
{
    // Any offset other than 0 would do: the balance row expects the horizontal offset to be 0
    // afterwards.
    world.SetTopicProperty(world.Topic(L"A"), 0x4013, 700);
}

std::function<bool(CommandWorld&)> HidesBit(uint32_t bit)
{
    // Answers true when any bit of the mask is set; the two rows that use it each pass a mask of
    // one bit.
    return [bit](CommandWorld& world) { return (world.sheet->GetShowHideFlag() & bit) != 0; };
}

void CopyFormatOfB(CommandWorld& world)
{
    world.Caret(world.Topic(L"B"));
    // Leaves a kept format and a running painter behind, which is what the paste row uses and the
    // clear row has to remove.
    world.Run(PLVAXON_EDIT_FORMAT_COPY);
}

std::function<CKwzParameterSet(CommandWorld&)> FillOf(uint64_t color)
{
    // The world is not needed for a fill, but the scenario's field hands one to every set builder,
    // so it is accepted and ignored.
    return [color](CommandWorld&) { return FillSet(color); };
}

// A dialog set of the set id with one item (type code 6), applied in mode 0.
std::function<CKwzParameterSet(CommandWorld&)> OneItem(uint32_t setID, uint32_t item, uint32_t value)
{
    return [setID, item, value](CommandWorld&) {
        CKwzParameterSet set(KwzCreateParameterSet(setID), false);
        set.SetUInt(item, KWZ_PARAM_UINT8, value);
        return set;
    };
}

void SelectRelationshipOfAAndB(CommandWorld& world)
{
    // Runs as a row's select step, after the caret is placed and before the map is saved for
    // comparison. The new relationship therefore belongs to the state that an undo has to give
    // back.
    world.SelectItem(world.AddRelationship(world.Topic(L"A"), world.Topic(L"B")));
}

void SelectBoundaryOfA(CommandWorld& world)
{
    world.SelectItem(world.AddBoundary(world.Topic(L"A")));
}

void CaretOnPictureOfA(CommandWorld& world)
{
    // The picture has to be there already; the rows that use this add it in their preparation. The
    // caret then stands on the picture and not on the topic, as the picture commands need.
    world.CaretOnItem(world.Topic(L"A"), PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_PICTURE));
}

void SelectCAndA(CommandWorld& world)
{
    // AlignGap and SizeGap compare these same two topics, C against A, so the rows can expect a
    // gap of 0.
    world.Select({world.Topic(L"C"), world.Topic(L"A")});
}

void SelectBAAndC(CommandWorld& world)
{
    // The order of selection is deliberately not the order in the map, A, B, C. Distributing has
    // to bring B back to an offset of 0 all the same.
    world.Select({world.Topic(L"B"), world.Topic(L"A"), world.Topic(L"C")});
}

// B pushed down so that the gaps between A, B and C differ.
void OffsetB(CommandWorld& world)
{
    world.SetTopicProperty(world.Topic(L"B"), 0x4014, 3000);
}

// The sheet's own theme colour scheme with its first colour changed, as the theme
// command's request.
CKwzParameterSet ChangedScheme(CommandWorld& world)
{
    CKwzParameterSet request(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    CKwzParameterSet scheme;
    request.CreateItemSet(0x4002, PLVSET_THEME_COLOR, scheme);
    // Fills the nested set with the colours the sheet has now, so the request differs from the
    // present scheme in one colour only.
    world.marker->_GetThemeColor(scheme.GetInterface());
    // Turning over the lowest eight bits gives another value whatever the colour was. Here
    // 0xff0000ff000000 becomes 0xff0000ff0000ff, the text the row expects.
    scheme.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST, KWZ_PARAM_UINT64, scheme.GetUInt64(PLV_THEMECOLOR_ITEM_FIRST) ^ 0xFF);
    return request;
}

void SolidBackground(CommandWorld& world)
{
    CKwzParameterSet set = FillSet(0x00FF00);
    // Gives the clear row something to clear. It is not recorded, so the only new step is the
    // row's own.
    world.Unrecorded([&] { return world.marker->_SetBackgroundShape(false, set.GetInterface()); });
}

void RenameAToZ(CommandWorld& world)
{
    // A, B, C is already in order and sorting it would change nothing. With A renamed the map
    // reads Z, B, C, and the sort has to give B, C, Z.
    world.SetTitle(world.Topic(L"A"), L"Z");
}

bool CaretLeft(CommandWorld& world, const wchar_t* title)
{
    // Compares the topic the caret is in with the one found by its title, so it is true for any
    // other topic, whichever way the key went.
    return world.range->_GetNeuron() != world.Topic(title);
}

std::function<bool(CommandWorld&)> CaretLeftOf(const wchar_t* title)
{
    // Goes with the move rows that answer 1; CaretStaysOn goes with those that answer 0.
    return [title](CommandWorld& world) { return CaretLeft(world, title); };
}

// No topic lies that way: the key moves nothing and says so.
std::function<bool(CommandWorld&)> CaretStaysOn(const wchar_t* title)
{
    return [title](CommandWorld& world) { return !CaretLeft(world, title); };
}

bool GridShown(CommandWorld& world)
{
    // The marker hands out the general view interface and the grid belongs to the concrete class,
    // so a cast is needed. A view of another class counts as showing no grid.
    auto* view = dynamic_cast<CPlvView*>(world.marker->_GetView());
    return view != nullptr && view->_GetPlvViewHandle()->GetGridInfo()->IsShown();
}

// Another application's text or picture on the host's pasteboard, which the engine's
// special pastes read.
Pasteboard& HostPasteboard()
{
    // One board for the whole program, so it is still there when a command reads the pasteboard
    // after the function that filled it has returned.
    static Pasteboard board;
    // Done on every call, so that this board is the one the host answers with, even if something
    // else has taken its place since.
    board.PlayOnHost();
    return board;
}

void OfferText(CommandWorld&)
{
    // The same text serves two rows: pasted as a hyperlink it becomes B's address, pasted as a
    // note it becomes the note's text.
    HostPasteboard().Offer(L"https://example.org/", nullptr);
}

void OfferPicture(CommandWorld& world)
{
    // Static, so that the characters behind the pointer given to Offer outlive this function. The
    // next call replaces them.
    static std::wstring picture;
    const std::vector<uint8_t> png = plv_test::EncodeTestPng(plv_test::AsymmetricPicture());
    const std::filesystem::path file = world.folder / "Shot.png";
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before its path is offered. Binary mode keeps the bytes of the picture from being
    // changed as line ends.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::ssize(png));
    picture = file.wstring();
    HostPasteboard().Offer(nullptr, picture.c_str());
}

// A special paste's request, as the paste menu's apply makes it.
std::function<CKwzParameterSet(CommandWorld&)> PasteRequest(uint32_t setID)
{
    // The set carries nothing but its id; what is pasted comes from the pasteboard. The rows that
    // use it are marked to run past the menu's test.
    return [setID](CommandWorld&) { return CKwzParameterSet(KwzCreateParameterSet(setID), false); };
}

// The find panel's set: the text to find and its replacement.
CKwzParameterSet FindSet(CommandWorld& world, const wchar_t* text, const wchar_t* replacement)
{
    // Starts from the set the dialog itself would open with, so the other search options have
    // their usual values and only the two texts are replaced.
    CKwzParameterSet set = world.Initialize(PLVAXON_FIND_DIALOG);
    set.SetString(0x4001, text);
    set.SetString(0x4002, replacement);
    return set;
}

CKwzParameterSet FindB(CommandWorld& world)
{
    // B occurs once in the map, so replacing one match and replacing all of them give the same
    // outline, "Central(A D C)".
    return FindSet(world, L"B", L"D");
}

// B's title found and selected, as the find panel leaves it for a replace.
void FindBSelected(CommandWorld& world)
{
    // The replace row works on the match that is selected. Its caret starts on A, so the match has
    // to be found first.
    world.Apply(PLVAXON_FIND_NEXT, FindB(world));
}

bool BFoundAndSelected(CommandWorld& world)
{
    // Finding does not change the map; its result is the selection, which has to be text and lie
    // in B's title.
    return PlvGetSelKind(world.range) == PLV_SELKIND_TEXT && world.range->_GetNeuron() == world.Topic(L"B");
}

// A recorded step that renamed A to Z, and the same step undone.
void RenameAToZRecorded(CommandWorld& world)
{
    world.Caret(world.Topic(L"A"));
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
    set.SetString(0x7001, L"Z");
    // Applied as a command on purpose, since the undo row needs a recorded step to take back. This
    // drops the waiting callout, so the test leaves one to redo again, and the rename stays on top
    // of the undo history.
    world.Apply(PLVAXON_TOPIC_REPLACE_TEXT, set);
}

void RenameAToZUndone(CommandWorld& world)
{
    // Leaves the rename itself as the step waiting to be redone. The redo count is then 1, so the
    // test does not put the callout in its place, and the redo row brings back Z.
    RenameAToZRecorded(world);
    world.UndoOne();
}

// A compound dialog's set applying one part (the topic's or the shape's) in mode 1.
CKwzParameterSet CompoundSet(uint32_t part, const CKwzParameterSet& nested)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_COMPOUND), false);
    // Mode 1 reaches beyond the caret: the two rows that use it stand on A and expect the change
    // on A, B and C alike.
    set.SetUInt(PLVAPPLY_MODE, KWZ_PARAM_UINT32, 1);
    set.SetUInt(PLVAPPLY_PART, KWZ_PARAM_UINT32, part);
    // The nested set is stored under the part's own id, the same id that PLVAPPLY_PART names as
    // the part to apply.
    set.SetItemSet(part, nested);
    return set;
}

CKwzParameterSet TopicItem(uint32_t item, uint32_t value)
{
    CKwzParameterSet topic(KwzCreateParameterSet(PLVSET_TOPIC), false);
    // The branch row passes item 0x4009 with 3 and reads it back as PLVTOPIC_ITEM_FIBER_CATALOG
    // from all three main topics.
    topic.SetUInt(item, KWZ_PARAM_UINT8, value);
    return topic;
}

// The hyperlink pop-over's set of a link of the type.
CKwzParameterSet LinkOf(uint32_t type, const wchar_t* address)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_HYPERLINK), false);
    // The type goes in as a number beside the address; the hyperlink row uses the type of the link
    // already on A.
    set.SetUInt(0x7001, KWZ_PARAM_UINT8, type);
    set.SetString(0x7002, address);
    return set;
}

CKwzParameterSet SymbolSet(CommandWorld&)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SYMBOL), false);
    // A hexadecimal escape takes in every hex digit that follows, which is harmless here at the
    // end of the string. In the row's expected outline the letter A comes next and would be
    // swallowed, so the same character is written there with the four-digit u escape.
    set.SetString(0x7001, L"\x2713");
    return set;
}

// The document summary with its title.
CKwzParameterSet SummaryTitled(CommandWorld& world)
{
    // Begins with the summary the document has, so applying it changes the title only. The row
    // checks the result by asking for the summary again.
    CKwzParameterSet set = world.Initialize(PLVAXON_DOC_PROPERTIES);
    set.SetString(0x4000, L"Plans");
    return set;
}

uint32_t ViewZoom(CommandWorld& world)
{
    return world.marker->_GetView()->GetZoomRatio();
}

// The view zoomed to a ratio no fit gives.
void ZoomTo37(CommandWorld& world)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_VIEW), false);
    // The fit rows only check that the ratio is no longer 37, so they do not depend on the size of
    // the view.
    set.SetUInt(0x4002, KWZ_PARAM_UINT16, 37);
    world.marker->_GetView()->SetProperties(set.GetInterface());
}

// A search pass begun and one match counted.
void OneMatchCounted(CommandWorld& world)
{
    CKwzParameterSet set = FindB(world);
    CPlvFindnReplace* finder = world.marker->_GetFindReplaceMgr();
    // The pass has to be begun before a match can be counted. Without the one counted here, the
    // reset row would find 0 already and show nothing.
    finder->BeginCount(set.GetInterface());
    finder->CountNext(nullptr);
}

// Built once, on first use, and kept for the whole program, so ScenarioOf may hand out pointers
// into it. The rows start from a central topic with A, B and C below it and change only what their
// preparation says. A value that is expected after a step must differ from the one the prepared
// map already has, because the test checks that too.
const std::vector<Scenario>& Scenarios()
{
    static const std::vector<Scenario> scenarios =
        {
            {PLVAXON_GET_BOOK_PREVIEW, L"A", false, nullptr, nullptr, 0, false,
             [](CommandWorld& world) { return world.engine->_GetBookContainer()->GetBookCount() == 1; }},
            {PLVAXON_COLLAPSE_TOPIC, L"A", false, GiveAChild, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_COLLAPSED), L"1"}},
            {PLVAXON_COLLAPSE_MAP, L"A", false, GiveAChild, nullptr, 1, true, {TopicValue({L"A", L"B", L"C"}, PLVTOPIC_ITEM_COLLAPSED), L"1 1 1"}},
            {PLVAXON_EXPAND_TOPIC, L"A", false, CollapseA, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_COLLAPSED), L"0"}},
            {PLVAXON_EXPAND_TOPIC_EDITING, L"A", false, CollapseA, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_COLLAPSED), L"0"}},
            {PLVAXON_COLLAPSE_EXPAND_TOPIC, L"A", false, GiveAChild, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_COLLAPSED), L"1"}},
            {PLVAXON_SHOW_1_LEVEL, L"A", false, CollapseA, nullptr, 1, true, {TopicValue({L"A", L""}, PLVTOPIC_ITEM_COLLAPSED), L"0 1"}},
            {PLVAXON_SHOW_2_LEVEL, L"A", false, CollapseA, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_COLLAPSED), L"0"}},
            {PLVAXON_EXPAND_ALL, L"A", false, CollapseA, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_COLLAPSED), L"0"}},
            {PLVAXON_INSERT_TOPIC_RIBBON, L"A", false, nullptr, nullptr, 1, true, {Outline(), L"Central(A  B C)"}},
            {PLVAXON_INSERT_TOPIC, L"A", false, nullptr, nullptr, 1, true, {Outline(), L"Central(A  B C)"}},
            {PLVAXON_INSERT_TOPIC_SELECTION_PARENT, L"A", false, nullptr, nullptr, 1, true, {Outline(), L"Central(A  B C)"}},
            {PLVAXON_INSERT_TOPIC_BEFORE, L"A", false, nullptr, nullptr, 1, true, {Outline(), L"Central( A B C)"}},
            {PLVAXON_INSERT_PARENT_TOPIC, L"B", false, nullptr, nullptr, 1, true, {Outline(), L"Central(A (B) C)"}},
            {PLVAXON_INSERT_SUBTOPIC_RIBBON, L"B", false, nullptr, nullptr, 1, true, {Outline(), L"Central(A B() C)"}},
            {PLVAXON_INSERT_SUBTOPIC, L"B", false, nullptr, nullptr, 1, true, {Outline(), L"Central(A B() C)"}},
            {PLVAXON_INSERT_FLOATING_TOPIC, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld& world) { return PlvIsPointerMode(world.marker, PLVMODE_KIND_FLOATING_TOPIC); }},
            {PLVAXON_INSERT_MAIN_TOPIC, L"A", false, nullptr, nullptr, 1, true, {Outline(), L"Central(A B C )"}},
            {PLVAXON_EDIT_TEXT_BOX, L"A", false, nullptr, nullptr, 1, false, EditsWholeTitle},
            {PLVAXON_EDIT_MODE_TOGGLE, L"A", false, nullptr, nullptr, 1, false, EditsWholeTitle},
            {PLVAXON_DELETE_ALONE_TOPIC, L"A", false, nullptr, nullptr, 1, true, {Outline(), L"Central(B C)"}},
            {PLVAXON_DELETE, L"A", false, nullptr, nullptr, 1, true, {Outline(), L"Central(B C)"}},
            {PLVAXON_DELETE_BOUNDARY, L"A", false, [](CommandWorld& world) { world.AddBoundary(world.Topic(L"A")); },
             nullptr, 1, true, {Items(L"A"), L""}},
            {PLVAXON_INPUT_SYMBOL, L"A", true, nullptr, nullptr, 1, true, {Outline(), L"Central(\u2713A B C)"}, nullptr, SymbolSet},
            {PLVAXON_DELETE_ATTACHMENT, L"A", false,
             [](CommandWorld& world) { world.AddItem(world.Topic(L"A"), PLVCTRLID_ATTACHMENT); }, nullptr, 1, true, {Items(L"A"), L""}},
            {PLVAXON_DELETE_ATTACHMENT_FILE, L"A", false, AttachTwoFilesToA, nullptr, 1, true, {AttachedNames(L"A"), L"b.txt"}, nullptr,
             [](CommandWorld& world) { return world.AttachedFileRequest(world.Topic(L"A"), 0); }},
            {PLVAXON_BALANCE_MAP, L"A", false, OffsetA, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_HORZ_OFFSET), L"0"}},
            {PLVAXON_EDIT_PASTE, L"B", false, CopyA, nullptr, 1, true, {Outline(), L"Central(A B(A) C)"}},
            {PLVAXON_EDIT_COPY, L"A", false, nullptr, nullptr, 1, false, ClipboardHolds},
            {PLVAXON_EDIT_CUT, L"A", false, nullptr, nullptr, 1, true, {Outline(), L"Central(B C)"}},
            {PLVAXON_UNDO, L"B", false, RenameAToZRecorded, nullptr, 1, false,
             [](CommandWorld& world) { return world.Topic(L"A") != nullptr && world.Topic(L"Z") == nullptr; }, nullptr,
             nullptr, true, -1},
            {PLVAXON_REDO, L"B", false, RenameAToZUndone, nullptr, 1, false,
             [](CommandWorld& world) { return world.Topic(L"A") == nullptr && world.Topic(L"Z") != nullptr; }, nullptr,
             nullptr, true, 1},
            {PLVAXON_SHOW_TASK_INFO, L"A", false, nullptr, nullptr, 1, false, HidesBit(0x20), nullptr, nullptr, true},
            {PLVAXON_SHOW_TASK_YEAR, L"A", false, nullptr, nullptr, 1, false, HidesBit(0x8000000), nullptr, nullptr,
             true},
            {PLVAXON_EDIT_FORMAT_COPY, L"A", false, nullptr, nullptr, 1, false, PainterRuns},
            {PLVAXON_EDIT_FORMAT_COPY_RIBBON, L"A", false, nullptr, nullptr, 1, false, PainterRuns},
            {PLVAXON_FORMAT_PASTE, L"A", false,
             [](CommandWorld& world) {
                 // B's title is a single letter, so the range from 0 to 1 is all of it. A is plain
                 // before the paste and has to be bold after it.
                 world.Bold(world.Topic(L"B"), 0, 1);
                 CopyFormatOfB(world);
             },
             nullptr, 1, true, {TitleFormat(L"A"), L"b1 i0 u0 s0 h1000"}},
            {PLVAXON_FORMAT_CLEAR, L"A", false, CopyFormatOfB, nullptr, 1, false,
             [](CommandWorld& world) {
                 // Both traces of CopyFormatOfB have to be gone, the kept format and the running
                 // painter; either one left over would fail the row.
                 return !KeptFormat() && !PlvIsPointerMode(world.marker, PLVMODE_KIND_FORMAT_PAINTER);
             }},
            {PLVAXON_FORMAT_INCLUDE_FONT, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld&) { return PlvGetAxonDataStore()->PlvGetStoredValue(PLVAXON_FORMAT_INCLUDE_FONT) == 1; }},
            {PLVAXON_TEXT_SHAPE_DEFAULT, L"A", false, [](CommandWorld& world) { world.Bold(world.Topic(L"A"), 0, 1); },
             nullptr, 1, true, {TitleFormat(L"A"), L"b0 i0 u0 s0 h1000"}},
            {PLVAXON_SELECT_ALL, L"A", false, nullptr, nullptr, 1, false, SelectsCount(4)},
            {PLVAXON_SELECT_SIBLING, L"A", false, nullptr, nullptr, 1, false, SelectsCount(3)},
            {PLVAXON_SELECT_DESCENDANTS, L"Central", false, nullptr, nullptr, 1, false, SelectsCount(3)},
            {PLVAXON_SELECT_INVERT, L"A", false, nullptr, nullptr, 1, false, SelectsCount(3)},
            {PLVAXON_SELECT_CHILDREN, L"Central", false, nullptr, nullptr, 1, false, SelectsCount(3)},
            {PLVAXON_SELECT_PARENT, L"A", false, nullptr, nullptr, 1, false, SelectsCount(1)},
            {PLVAXON_SELECT_SAME_LEVEL, L"A", false, nullptr, nullptr, 1, false, SelectsCount(3)},
            {PLVAXON_CANCEL, L"A", false, nullptr, nullptr, 1, false, NothingSelectedInTopics},
            {PLVAXON_CANCEL_LEAVE_TEXT, L"A", true, nullptr, nullptr, 1, false, NothingSelectedInTopics},
            {PLVAXON_CANCEL_TEXT, L"A", true, nullptr, nullptr, 1, false, NothingSelectedInTopics},
            {PLVAXON_CHAR_BOLD, L"A", false, nullptr, nullptr, 1, true, {TitleFormat(L"A"), L"b1 i0 u0 s0 h1000"}},
            {PLVAXON_CHAR_ITALIC, L"A", false, nullptr, nullptr, 1, true, {TitleFormat(L"A"), L"b0 i1 u0 s0 h1000"}},
            {PLVAXON_CHAR_UNDERLINE, L"A", false, nullptr, nullptr, 1, true, {TitleFormat(L"A"), L"b0 i0 u1 s0 h1000"}},
            {PLVAXON_CHAR_STRIKETHROUGH, L"A", false, nullptr, nullptr, 1, true, {TitleFormat(L"A"), L"b0 i0 u0 s1 h1000"}},
            {PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT, L"A", false, nullptr, nullptr, 1, true, {TitleAlignment(L"A"), L"1"}},
            {PLVAXON_ALIGNMENT_ALIGN_TEXT_RIGHT, L"A", false, nullptr, nullptr, 1, true, {TitleAlignment(L"A"), L"2"}},
            {PLVAXON_ALIGNMENT_ALIGN_TEXT_JUSTIFY, L"A", false,
             [](CommandWorld& world) {
                 // The caret has to be on A before the command runs, since prepare comes before
                 // the focus. Starting from left alignment, which reads 1, makes the 0 of
                 // justified a visible change.
                 world.Caret(world.Topic(L"A"));
                 world.Unrecorded([&] { return world.Run(PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT); });
             },
             nullptr, 1, true, {TitleAlignment(L"A"), L"0"}},
            {PLVAXON_ALIGNMENT_ALIGN_TEXT_CENTER, L"A", false, nullptr, nullptr, 1, true, {TitleAlignment(L"A"), L"3"}},
            {PLVAXON_TOPIC_REPLACE_TEXT, L"A", false, nullptr, L"new", 1, true, {Outline(), L"Central(new B C)"}},
            {PLVAXON_NOTE_REPLACE_TEXT, L"A", false, nullptr, L"a note", 1, true, {NoteText(L"A"), L"a note"}},
            {PLVAXON_DETAIL_NEXT_LEVEL, L"A", false, CollapseA, nullptr, 1, true, {TopicValue({L"A", L""}, PLVTOPIC_ITEM_COLLAPSED), L"0 1"}},
            {PLVAXON_EDIT_PASTE_AGAIN, L"B", false, CopyA, nullptr, 1, true, {Outline(), L"Central(A B(A) C)"}},
            {PLVAXON_ZOOM_FIT_MAP, L"A", false, ZoomTo37, nullptr, 1, false,
             [](CommandWorld& world) { return ViewZoom(world) != 37; }},
            {PLVAXON_ZOOM_FIT_SELECTION, L"A", false, ZoomTo37, nullptr, 1, false,
             [](CommandWorld& world) { return ViewZoom(world) != 37; }},
            {PLVAXON_FIND_DIALOG, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld& world) { return world.Initialize(PLVAXON_FIND_DIALOG).GetUInt(0x4003) == 3; }},
            {PLVAXON_REPLACE_DIALOG, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld& world) { return world.Initialize(PLVAXON_REPLACE_DIALOG).GetUInt(0x400A) == 1; }},
            {PLVAXON_FIND_NEXT, L"A", false, nullptr, nullptr, 1, false, BFoundAndSelected, nullptr, FindB},
            {PLVAXON_FIND_BEGIN_COUNT, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld& world) { return world.range->_GetNeuron() == world.Central(); }},
            {PLVAXON_FIND_RESET_COUNT, L"A", false, OneMatchCounted, nullptr, 1, false,
             [](CommandWorld& world) { return world.marker->_GetFindReplaceMgr()->_GetCount() == 0; }},
            {PLVAXON_REPLACE, L"A", false, nullptr, nullptr, 1, true, {Outline(), L"Central(A D C)"}, FindBSelected, FindB},
            {PLVAXON_REPLACE_ALL, L"A", false, nullptr, nullptr, 1, true, {Outline(), L"Central(A D C)"}, nullptr, FindB},
            {PLVAXON_INSERT_CALLOUT, L"A", false, nullptr, nullptr, 1, true, {Outline(), L"Central(A(~) B C)"}},
            {PLVAXON_TOPIC_AUTOFIT, L"A", false,
             [](CommandWorld& world) { world.SizeByHand(world.Topic(L"A"), 30000, 9000); }, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_USER_LAYOUT), L"0"}},
            {PLVAXON_INSERT_RELATIONSHIP, L"A", false, nullptr, nullptr, 1, false, DrawsRelationship},
            {PLVAXON_RELATIONSHIP_BEZIER, L"A", false, nullptr, nullptr, 1, false, DrawsRelationship},
            {PLVAXON_RELATIONSHIP_STRAIGHT, L"A", false, nullptr, nullptr, 1, false, DrawsRelationship},
            {PLVAXON_RELATIONSHIP_CURVED, L"A", false, nullptr, nullptr, 1, false, DrawsRelationship},
            {PLVAXON_RELATIONSHIP_ANGLED, L"A", false, nullptr, nullptr, 1, false, DrawsRelationship},
            {PLVAXON_PICTURE_INSERT, L"A", false, nullptr, nullptr, 1, true, {PictureSize(L"A"), L"3000 2000"}, nullptr, NewPicture},
            {PLVAXON_DELETE_HYPERLINK, L"A", false, AddHyperlinkToA, nullptr, 1, true, {Items(L"A"), L""}},
            {PLVAXON_PICTURE_DELETE, L"A", false, AddPictureToA, nullptr, 1, true, {Items(L"A"), L""}},
            {PLVAXON_PICTURE_UPDATE, L"A", false, AddPictureToA, nullptr, 1, true, {PictureSize(L"A"), L"3000 2000"}, nullptr,
             [](CommandWorld&) { return CommandWorld::PictureSizeSet(3000, 2000); }},
            {PLVAXON_PICTURE_SAVE_AS, L"A", false, AddPictureToA, nullptr, 1, false,
             [](CommandWorld& world) { return world.EnableState(PLVAXON_PICTURE_SAVE_AS) == 1; }},
            {PLVAXON_RESET_PICTURE_SIZE, L"A", false, AddPictureToA, nullptr, 1, true, {PictureSize(L"A"), L"3000 2000"},
             [](CommandWorld& world) {
                 // The command works on the picture under the caret and not on the topic, so the
                 // caret is moved from A onto its picture.
                 world.CaretOnItem(world.Topic(L"A"), PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_PICTURE));
             }},
            {PLVAXON_INSERT_ICON_MARKER, L"A", false, AddMarks, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Done"}, nullptr, DoneMarker},
            {PLVAXON_ADD_ICON_MARKER, L"A", false, AddMarks, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Done"}, nullptr, DoneMarker},
            {PLVAXON_REPLACE_ICON_MARKER, L"A", false, AddDoneAndLaterToA, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Later"},
             [](CommandWorld& world) {
                 // The marker under the caret is the one that is replaced; "Done" has to give way
                 // to "Later".
                 world.CaretOnItem(world.Topic(L"A"), PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_ICONMARKER));
             },
             [](CommandWorld& world) { return LaterMarker(world); }},
            {PLVAXON_DELETE_ICON_MARKER, L"A", false, AddDoneMarkerToA, nullptr, 1, true, {Items(L"A"), L""}},
            {PLVAXON_REMOVE_ALL_ICON_MARKERS, L"A", false, AddDoneMarkerToA, nullptr, 1, true, {Items(L"A"), L""}},
            {PLVAXON_NEXT_ICON_MARKER, L"A", false, AddPriority1ToA, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Priority2"},
             [](CommandWorld& world) {
                 // The next sign is counted from the marker under the caret, so Priority1 becomes
                 // Priority2.
                 world.CaretOnItem(world.Topic(L"A"), PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_ICONMARKER));
             }},
            {PLVAXON_REMOVE_ALL_PRIORITY_ICON_MARKERS, L"A", false, AddPriority1ToA, nullptr, 1, true, {Items(L"A"), L""}},
            {PLVAXON_ICON_MARKER_PRIORITY_1, L"A", false, AddPriority1ToA, nullptr, 1, true, {Items(L"A"), L""}},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 1, L"A", false, AddPriority1ToA, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Priority2"}},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 2, L"A", false, AddPriority1ToA, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Priority3"}},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 3, L"A", false, AddPriority1ToA, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Priority4"}},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 4, L"A", false, AddPriority1ToA, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Priority5"}},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 5, L"A", false, AddPriority1ToA, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Priority6"}},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 6, L"A", false, AddPriority1ToA, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Priority7"}},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 7, L"A", false, AddPriority1ToA, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Priority8"}},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 8, L"A", false, AddPriority1ToA, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_ICONMARKER, {PLVICONMARKER_ITEM_KEYWORD}), L"Priority9"}},
            {PLVAXON_INSERT_TEXT_MARKER, L"A", false, AddMarks, nullptr, 1, true, {ItemSigns(L"A", PLVCTRLID_TEXTMARKER), L"Done"}, nullptr, DoneListOf(528)},
            {PLVAXON_DELETE_TEXT_MARKER, L"A", false, AddDoneListToA(PLVCTRLID_TEXTMARKER, 528), nullptr, 1, true, {Items(L"A"), L""}, nullptr, DoneListOf(528)},
            {PLVAXON_REMOVE_ALL_TEXT_MARKERS, L"A", false, AddDoneListToA(PLVCTRLID_TEXTMARKER, 528), nullptr, 1, true, {Items(L"A"), L""}},
            {PLVAXON_INSERT_RESOURCE, L"A", false, AddMarks, nullptr, 1, true, {ItemSigns(L"A", PLVCTRLID_RESOURCE), L"Done"}, nullptr, DoneListOf(531)},
            {PLVAXON_DELETE_RESOURCE, L"A", false, AddDoneListToA(PLVCTRLID_RESOURCE, 531), nullptr, 1, true, {Items(L"A"), L""},
             nullptr, DoneListOf(531)},
            {PLVAXON_SIGN_GROUP_INSERT, L"A", false, nullptr, nullptr, 1, true, {Signs(), L"Marks[]"}, nullptr,
             [](CommandWorld&) { return SignSet(525, _GUID{}, L"Marks"); }},
            {PLVAXON_SIGN_GROUP_INSERT_RIBBON, L"A", false, nullptr, nullptr, 1, true, {Signs(), L"Marks[]"}, nullptr,
             [](CommandWorld&) { return SignSet(525, _GUID{}, L"Marks"); }},
            {PLVAXON_SIGN_GROUP_RENAME, L"A", false, AddMarks, nullptr, 1, true, {Signs(), L"Renamed[Done]"}, nullptr,
             [](CommandWorld& world) { return SignSet(525, FirstGroup(world), L"Renamed"); }},
            {PLVAXON_SIGN_GROUP_DELETE, L"A", false, AddMarks, nullptr, 1, true, {Signs(), L""}, nullptr,
             [](CommandWorld& world) { return SignSet(525, FirstGroup(world), L""); }},
            {PLVAXON_SIGN_ITEM_INSERT, L"A", false, AddMarks, nullptr, 1, true, {Signs(), L"Marks[Done Later]"}, nullptr, SignRequest},
            {PLVAXON_SIGN_ITEM_RENAME, L"A", false, AddMarks, nullptr, 1, true, {Signs(), L"Marks[Renamed]"}, nullptr,
             [](CommandWorld& world) { return SignSet(524, FirstSign(world), L"Renamed"); }},
            {PLVAXON_SIGN_ITEM_DELETE, L"A", false, AddMarks, nullptr, 1, true, {Signs(), L"Marks[]"}, nullptr,
             [](CommandWorld& world) { return SignSet(524, FirstSign(world), L""); }},
            {PLVAXON_INSERT_NOTE, L"A", false, nullptr, nullptr, 1, true, {Items(L"A"), L"note"}},
            {PLVAXON_DELETE_NOTE, L"A", false, [](CommandWorld& world) { world.AddNote(world.Topic(L"A"), L"note"); },
             nullptr, 1, true, {Items(L"A"), L""}},
            {PLVAXON_TASK_INFO, L"A", false, nullptr, nullptr, 1, true, {TaskDue(L"A"), L"1767225600"}, nullptr, DueTask},
            {PLVAXON_TASK_INFO_CLEAR, L"A", false,
             [](CommandWorld&
                    world) { world.AddItem(world.Topic(L"A"), PLVCTRLID_RESOURCE, DueTask(world).GetInterface()); },
             nullptr, 1, true, {Items(L"A"), L""}},
            {PLVAXON_INSERT_BOUNDARY, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld& world) {
                 // The row records nothing, so its effect is read from the enable state in two
                 // places: offered on A, and refused once the caret is on the central topic. The
                 // first answer has to be kept before the caret moves.
                 const bool offered = world.EnableState(PLVAXON_INSERT_BOUNDARY) == 1;
                 world.Caret(world.Central());
                 return offered && world.EnableState(PLVAXON_INSERT_BOUNDARY) == 0;
             }},
            {PLVAXON_BOUNDARY_TRUMPET_STRAIGHT, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"1 0"}},
            {PLVAXON_BOUNDARY_TRUMPET_ZIGZAG, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"1 1"}},
            {PLVAXON_BOUNDARY_TRUMPET_SCALLOPS, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"1 2"}},
            {PLVAXON_BOUNDARY_TRUMPET_WAVES, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"1 3"}},
            {PLVAXON_BOUNDARY_TRUMPET_CURVED, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"1 4"}},
            {PLVAXON_BOUNDARY_POLYGON_STRAIGHT, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"2 0"}},
            {PLVAXON_BOUNDARY_POLYGON_ZIGZAG, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"2 1"}},
            {PLVAXON_BOUNDARY_POLYGON_SCALLOPS, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"2 2"}},
            {PLVAXON_BOUNDARY_POLYGON_WAVES, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"2 3"}},
            {PLVAXON_BOUNDARY_POLYGON_CURVED, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"2 4"}},
            {PLVAXON_BOUNDARY_RECTANGLE_STRAIGHT, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"3 0"}},
            {PLVAXON_BOUNDARY_RECTANGLE_ZIGZAG, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"3 1"}},
            {PLVAXON_BOUNDARY_RECTANGLE_SCALLOPS, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"3 2"}},
            {PLVAXON_BOUNDARY_RECTANGLE_WAVES, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"3 3"}},
            {PLVAXON_BOUNDARY_RECTANGLE_CURVED, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"3 4"}},
            {PLVAXON_BOUNDARY_SUMMARY_ELBOW, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"4 5"}},
            {PLVAXON_BOUNDARY_SUMMARY_SHEAREDELBOW, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"4 6"}},
            {PLVAXON_BOUNDARY_SUMMARY_ARC, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"4 7"}},
            {PLVAXON_BOUNDARY_SUMMARY_CURVE, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_BOUNDARY, {PLVBOUNDARY_ITEM_TYPE, PLVBOUNDARY_ITEM_CATALOG}), L"4 8"}},
            {PLVAXON_CALLOUT_ROUNDED_BALLOON, L"A1", false, [](CommandWorld& world) { AddCalloutToA(world, 9); },
             nullptr, 1, true, {TopicValue({L"A1"}, PLVTOPIC_ITEM_CATALOG), L"8"}},
            {PLVAXON_CALLOUT_RECTANGLE_BALLOON, L"A1", false, [](CommandWorld& world) { AddCalloutToA(world, 9); },
             nullptr, 1, true, {TopicValue({L"A1"}, PLVTOPIC_ITEM_CATALOG), L"7"}},
            {PLVAXON_CALLOUT_ELLIPSE_BALLOON, L"A1", false, [](CommandWorld& world) { AddCalloutToA(world, 8); },
             nullptr, 1, true, {TopicValue({L"A1"}, PLVTOPIC_ITEM_CATALOG), L"9"}},
            {PLVAXON_DIRECT_INSERT_RELATIONSHIP, L"A", false, nullptr, nullptr, 1, true, {Items(L"B"), L"relationship"},
             [](CommandWorld& world) {
                 // The two ends of the new relationship are the two selected topics. The reading
                 // looks at B, so it also shows that the second end was connected.
                 world.Select({world.Topic(L"A"), world.Topic(L"B")});
             }},
            {PLVAXON_ADD_ATTACHMENT, L"A", false, nullptr, nullptr, 1, true, {Items(L"A"), L"attachment"}},
            {PLVAXON_ADD_ATTACHMENT_RIBBON, L"A", false, nullptr, nullptr, 1, true, {Items(L"A"), L"attachment"}},
            {PLVAXON_PICTURE_INSERT_RIBBON, L"A", false, nullptr, nullptr, 1, true, {PictureSize(L"A"), L"3000 2000"}, nullptr, NewPicture},
            {PLVAXON_NOTE_ROLL_UNROLL, L"A", false, AddNoteWithRollingOn, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_NOTE_UNROLL), L"1"}},
            {PLVAXON_MOVE_FIRST, L"B", false, nullptr, nullptr, 1, false, CaretLeftOf(L"B")},
            {PLVAXON_MOVE_FIRST + 1, L"B", false, nullptr, nullptr, 0, false, CaretStaysOn(L"B")},
            {PLVAXON_MOVE_FIRST + 2, L"B", false, nullptr, nullptr, 1, false, CaretLeftOf(L"B")},
            {PLVAXON_MOVE_FIRST + 3, L"B", false, nullptr, nullptr, 0, false, CaretStaysOn(L"B")},
            {PLVAXON_MOVE_FIRST + 4, L"B", false, nullptr, nullptr, 1, false, CaretLeftOf(L"B")},
            {PLVAXON_MOVE_FIRST + 5, L"B", false, nullptr, nullptr, 0, false, CaretStaysOn(L"B")},
            {PLVAXON_MOVE_FIRST + 6, L"B", false, nullptr, nullptr, 0, false, CaretStaysOn(L"B")},
            {PLVAXON_MOVE_FIRST + 7, L"B", false, nullptr, nullptr, 0, false, CaretStaysOn(L"B")},
            {PLVAXON_MOVE_TOPIC_PREV, L"B", false, nullptr, nullptr, 1, false, CaretLeftOf(L"B")},
            {PLVAXON_MOVE_TOPIC_NEXT, L"B", false, nullptr, nullptr, 1, false, CaretLeftOf(L"B")},
            {PLVAXON_TOPIC_SHAPE_DLG, L"A", false, nullptr, nullptr, 1, true, {TopicFill({L"A", L"B", L"C"}, 0), L"1 ff0000 1 ff0000 1 ff0000"}, nullptr,
             [](CommandWorld&) { return CompoundSet(PLVAPPLY_PART_SHAPE, FillSet(0xFF0000)); }},
            {PLVAXON_BRANCH_SHAPE_DLG, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A", L"B", L"C"}, PLVTOPIC_ITEM_FIBER_CATALOG), L"3 3 3"}, nullptr,
             [](CommandWorld&) { return CompoundSet(PLVAPPLY_PART_TOPIC, TopicItem(0x4009, 3)); }},
            {PLVAXON_RELATIONSHIP_DLG, L"A", false, nullptr, nullptr, 1, true, {ItemFill(L"A", PLVCTRLID_RELATIONSHIP), L"1 ff0000"}, SelectRelationshipOfAAndB,
             FillOf(0xFF0000)},
            {PLVAXON_RELATIONSHIP_DLG_RIBBON, L"A", false, nullptr, nullptr, 1, true, {ItemFill(L"A", PLVCTRLID_RELATIONSHIP), L"1 ff0000"},
             SelectRelationshipOfAAndB, FillOf(0xFF0000)},
            {PLVAXON_BOUNDARY_DLG, L"A", false, nullptr, nullptr, 1, true, {ItemFill(L"A", PLVCTRLID_BOUNDARY), L"1 ff0000"}, SelectBoundaryOfA,
             FillOf(0xFF0000)},
            {PLVAXON_IMAGE_DLG, L"A", false, AddPictureToA, nullptr, 1, true, {ItemFill(L"A", PLVCTRLID_PICTURE), L"1 ff0000"}, CaretOnPictureOfA,
             FillOf(0xFF0000)},
            {PLVAXON_CHAR_SHAPE_DLG, L"A", false, nullptr, nullptr, 1, true, {TitleFormat(L"A"), L"b0 i0 u0 s0 h2400"}, nullptr,
             OneItem(PLVSET_CHAR_SHAPE, PLV_CSP_HEIGHT, 2400)},
            {PLVAXON_PARA_SHAPE_DLG, L"A", false, nullptr, nullptr, 1, true, {TitleAlignment(L"A"), L"3"}, nullptr, OneItem(521, 0x4007, 3)},
            {PLVAXON_NEURON_SHAPE_DLG, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_CATALOG), L"4"}, nullptr,
             OneItem(538, PLVTOPIC_ITEM_CATALOG, kHexagon)},
            {PLVAXON_NEURON_PRESENT_DLG, L"A", false, nullptr, nullptr, 1, true, {TopicFill({L"A"}, 0), L"1 ff0000"}, nullptr, FillOf(0xFF0000)},
            {PLVAXON_NEURON_BRANCH_DLG, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_FIBER_CATALOG), L"3"}, nullptr,
             OneItem(538, 0x4009, 3)},
            {PLVAXON_BRANCH_PRESENT_DLG, L"A", false, nullptr, nullptr, 1, true, {TopicFill({L"A"}, 1), L"1 ff0000"}, nullptr, FillOf(0xFF0000)},
            {PLVAXON_BRANCH_ANCHOR_DLG, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_FIBER_ANCHOR), L"2"}, nullptr,
             OneItem(538, 0x400E, 2)},
            {PLVAXON_ALIGN_FIRST, L"A", false, nullptr, nullptr, 1, true, {AlignGap(PLVAXON_ALIGN_FIRST), L"0"}, SelectCAndA},
            {PLVAXON_ALIGN_FIRST + 1, L"A", false, nullptr, nullptr, 1, true, {AlignGap(PLVAXON_ALIGN_FIRST + 1), L"0"}, SelectCAndA},
            {PLVAXON_ALIGN_FIRST + 2, L"A", false, nullptr, nullptr, 1, true, {AlignGap(PLVAXON_ALIGN_FIRST + 2), L"0"}, SelectCAndA},
            {PLVAXON_ALIGN_FIRST + 3, L"A", false, nullptr, nullptr, 1, true, {AlignGap(PLVAXON_ALIGN_FIRST + 3), L"0"}, SelectCAndA},
            {PLVAXON_ALIGN_FIRST + 4, L"A", false, nullptr, nullptr, 1, true, {AlignGap(PLVAXON_ALIGN_FIRST + 4), L"0"}, SelectCAndA},
            {PLVAXON_ALIGN_FIRST + 5, L"A", false, nullptr, nullptr, 1, true, {AlignGap(PLVAXON_ALIGN_FIRST + 5), L"0"}, SelectCAndA},
            {PLVAXON_ALIGN_SIZE_FIRST, L"A", false, nullptr, nullptr, 1, true, {SizeGap(true, false), L"0 by hand"}, SelectCAndA},
            {PLVAXON_ALIGN_SIZE_FIRST + 1, L"A", false, nullptr, nullptr, 1, true, {SizeGap(false, true), L"0 by hand"}, SelectCAndA},
            {PLVAXON_ALIGN_SIZE_FIRST + 2, L"A", false, nullptr, nullptr, 1, true, {SizeGap(true, true), L"0 0 by hand"}, SelectCAndA},
            {PLVAXON_ALIGN_DISTRIBUTE, L"A", false, OffsetB, nullptr, 1, true, {TopicValue({L"B"}, PLVTOPIC_ITEM_VERT_OFFSET), L"0"}, SelectBAAndC},
            {PLVAXON_SORT, L"Central", false, RenameAToZ, nullptr, 1, true, {Outline(), L"Central(B C Z)"}},
            {PLVAXON_GRID_SHOW_HIDE, L"A", false, nullptr, nullptr, 1, false, GridShown},
            {PLVAXON_GRID_SHOW_HIDE_RIBBON, L"A", false, nullptr, nullptr, 1, false, GridShown},
            {PLVAXON_GRID_SETTING, L"A", false, nullptr, nullptr, -1, false,
             [](CommandWorld& world) { return world.Initialize(PLVAXON_GRID_SETTING).IsEmpty(); }},
            {PLVAXON_GROWTH_FIRST, L"A", false,
             [](CommandWorld& world) { world.SetTopicProperty(world.Topic(L"A"), 0x4008, 0x202); }, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_GROWTH_DIR), L"0"}},
            {PLVAXON_GROWTH_FIRST + 1, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_GROWTH_DIR), L"256"}},
            {PLVAXON_GROWTH_FIRST + 2, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_GROWTH_DIR), L"258"}},
            {PLVAXON_GROWTH_FIRST + 3, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_GROWTH_DIR), L"257"}},
            {PLVAXON_GROWTH_FIRST + 4, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_GROWTH_DIR), L"514"}},
            {PLVAXON_GROWTH_FIRST + 5, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_GROWTH_DIR), L"513"}},
            {PLVAXON_GROWTH_FIRST + 6, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_GROWTH_DIR), L"770"}},
            {PLVAXON_GROWTH_FIRST + 7, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_GROWTH_DIR), L"769"}},
            {PLVAXON_GROWTH_FIRST + 8, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_GROWTH_DIR), L"1029"}},
            {PLVAXON_GROWTH_FIRST + 9, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_GROWTH_DIR), L"1028"}},
            {PLVAXON_GROWTH_FIRST + 10, L"A", false, nullptr, nullptr, 1, true, {TopicValue({L"A"}, PLVTOPIC_ITEM_GROWTH_DIR), L"1027"}},
            {PLVAXON_THEME_COLOR_CHANGE, L"A", false, nullptr, nullptr, 1, true, {ThemeColor(PLV_THEMECOLOR_ITEM_FIRST), L"ff0000ff0000ff"}, nullptr, ChangedScheme},
            {PLVAXON_BACKGROUND_PICTURE, L"A", false, nullptr, nullptr, 1, true, {BackgroundFill(), L"1 ff"}, nullptr, FillOf(0x0000FF)},
            {PLVAXON_BACKGROUND_CLEAR, L"A", false, SolidBackground, nullptr, 1, true, {BackgroundFill(), L"0 ff00"}},
            {PLVAXON_FONT_SIZE_BIGGER, L"A", false, nullptr, nullptr, 1, true, {TitleFormat(L"A"), L"b0 i0 u0 s0 h1100"}},
            {PLVAXON_FONT_SIZE_SMALLER, L"A", false, nullptr, nullptr, 1, true, {TitleFormat(L"A"), L"b0 i0 u0 s0 h900"}},
            {PLVAXON_PASTE_INSIDE, L"B", false, CopyA, nullptr, 1, true, {Outline(), L"Central(A BA C)"}},
            {PLVAXON_PASTE_HYPERLINK, L"B", false, OfferText, nullptr, 1, true, {Hyperlink(L"B"), L"https://example.org/"}, nullptr,
             PasteRequest(PLVSET_HYPERLINK), false, 0, true},
            {PLVAXON_PASTE_BITMAP, L"B", false, OfferPicture, nullptr, 1, true, {PictureSize(L"B"), L"300 150"}, nullptr,
             PasteRequest(PLVSET_TOPIC), false, 0, true},
            {PLVAXON_PASTE_CALLOUT, L"B", false, CopyA, nullptr, 1, true, {Outline(), L"Central(A B(~A) C)"}},
            {PLVAXON_PASTE_NOTE, L"B", false, OfferText, nullptr, 1, true, {NoteText(L"B"), L"https://example.org/"}, nullptr,
             PasteRequest(PLVSET_TOPIC), false, 0, true},
            {PLVAXON_PASTE_MULTILINE_SUBTOPICS, L"B", false, CopyA, nullptr, 1, true, {Outline(), L"Central(A B(A) C)"}},
            {PLVAXON_DOC_PROPERTIES, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld& world) {
                 // Asks for the summary anew, so the title is read from the document and not from
                 // the set that was applied. The item is tested first, because a std::wstring must
                 // not be built from a null pointer.
                 const CKwzParameterSet summary = world.Initialize(PLVAXON_DOC_PROPERTIES);
                 return summary.ItemExist(0x4000) && std::wstring(summary.GetString(0x4000)) == L"Plans";
             },
             nullptr, SummaryTitled, true},
            {PLVAXON_PRINT_INFO, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld&) { return PlvGetAxonDataStore()->PlvHasStoredSet(PLVSET_PRINT); }},
            {PLVAXON_PRESENTATION_TOPIC_APPLY, L"A", false, nullptr, nullptr, 1, true, {TopicFill({L"A"}, 0), L"1 ff0000"}, nullptr,
             FillOf(0xFF0000)},
            {PLVAXON_PRESENTATION_BRANCH_APPLY, L"A", false, nullptr, nullptr, 1, true, {TopicFill({L"A"}, 1), L"1 ff0000"}, nullptr,
             FillOf(0xFF0000)},
            {PLVAXON_PRESENTATION_BOUNDARY_APPLY, L"A", false, nullptr, nullptr, 1, true, {ItemFill(L"A", PLVCTRLID_BOUNDARY), L"1 ff0000"}, SelectBoundaryOfA,
             FillOf(0xFF0000)},
            {PLVAXON_PRESENTATION_RELATIONSHIP_APPLY, L"A", false, nullptr, nullptr, 1, true, {ItemFill(L"A", PLVCTRLID_RELATIONSHIP), L"1 ff0000"},
             SelectRelationshipOfAAndB, FillOf(0xFF0000)},
            {PLVAXON_RELATIONSHIP_SHAPE_FIRST, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_RELATIONSHIP, {PLVRELATIONSHIP_ITEM_CATALOG}), L"0"},
             [](CommandWorld& world) {
                 SelectRelationshipOfAAndB(world);
                 // Gives the relationship another shape first, without a step. The row expects 0,
                 // and a new relationship might have that value already.
                 world.Unrecorded([&] { return world.Run(PLVAXON_RELATIONSHIP_SHAPE_FIRST + 2); });
             }},
            {PLVAXON_RELATIONSHIP_SHAPE_FIRST + 1, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_RELATIONSHIP, {PLVRELATIONSHIP_ITEM_CATALOG}), L"1"},
             SelectRelationshipOfAAndB},
            {PLVAXON_RELATIONSHIP_SHAPE_FIRST + 2, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_RELATIONSHIP, {PLVRELATIONSHIP_ITEM_CATALOG}), L"2"},
             SelectRelationshipOfAAndB},
            {PLVAXON_RELATIONSHIP_SHAPE_FIRST + 3, L"A", false, nullptr, nullptr, 1, true, {ItemValues(L"A", PLVCTRLID_RELATIONSHIP, {PLVRELATIONSHIP_ITEM_CATALOG}), L"3"},
             SelectRelationshipOfAAndB},
            {PLVAXON_HYPERLINK, L"A", false, AddHyperlinkToA, nullptr, 1, true, {Hyperlink(L"A"), L"https://example.com/other"}, nullptr,
             [](CommandWorld&) { return LinkOf(2, L"https://example.com/other"); }},
            {PLVAXON_MANAGE_ATTACHMENT, L"A", false, AttachTwoFilesToA, nullptr, 1, false,
             [](CommandWorld& world) {
                 CKwzParameterArray files;
                 // The array is filled by the left side before its count is read on the right. The
                 // set from Initialize is a temporary that lives until the end of the whole
                 // expression, so the array is still backed by it.
                 return world.Initialize(PLVAXON_MANAGE_ATTACHMENT).GetItemArray(PLVSOMAATTACHMENT_ITEM_FILES, files) &&
                        files.GetCount() == 2;
             }},
        };
    return scenarios;
}

const Scenario* ScenarioOf(uint32_t id)
{
    // Gives the first row with the id, or null when there is none; the test turns the null into a
    // failure, so a command added to the table needs a scenario here.
    for (const Scenario& scenario : Scenarios())
        if (scenario.id == id)
            return &scenario;
    return nullptr;
}

int32_t RunScenario(CommandWorld& world, const Scenario& scenario)
{
    // The order of these tests decides the way in. A set that goes past the menu is executed
    // directly, any other set is applied, a row with neither set nor text is run, and what remains
    // is applied as a text set.
    if (scenario.set && scenario.pastMenuTest)
        return PlvAxonExecuteWithSet(scenario.id, world.marker, scenario.set(world).GetInterface()) ? 1 : 0;
    // The boolean answers are turned into 1 or 0, so that every row can be compared with the same
    // answer field.
    if (scenario.set)
        return world.Apply(scenario.id, scenario.set(world)) ? 1 : 0;
    if (scenario.applied == nullptr)
        return world.Run(scenario.id);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
    set.SetString(0x7001, scenario.applied);
    return world.Apply(scenario.id, set) ? 1 : 0;
}

// The ids of the registered rows, each once, in table order.
std::vector<uint32_t> RowIDs()
{
    // The table has to be installed before it can be walked. This function is called more than
    // once in the program, so the installation has to bear being repeated.
    PlvInstallAxonTable();
    std::vector<uint32_t> ids;
    CPlvAxonBase* module = PlvGetAxonBase();
    AXONPOS position = module->GetFirstAxonPosition();
    // The position is passed on from call to call and moves forward each time; a null row ends the
    // walk. Rows without a command object are skipped, and an id met again keeps its first place.
    while (AxonInfo* row = module->GetNextAxon(position))
        if (row->pAxon != nullptr && std::ranges::find(ids, row->uID) == ids.end())
            ids.push_back(row->uID);
    return ids;
}

TEST(AxonScenarios, EveryRowActsAndItsStepUndoesAndRedoesExactly)
{
    for (uint32_t id : RowIDs()) {
        SCOPED_TRACE(testing::Message() << id);
        const Scenario* scenario = ScenarioOf(id);
        // Ends the whole test and not only this row, so the rows after one without a scenario are
        // not run.
        ASSERT_NE(scenario, nullptr) << "every registered row has a scenario";
        // Each row gets its own world, so neither the map nor the history of one row can reach the
        // next.
        CommandWorld world;
        // An older step waits to be redone when the row runs: a preparation that records
        // a step drops it, and one waits again.
        LeaveAStepToRedo(world);
        if (scenario->prepare)
            scenario->prepare(world);
        // Only when the preparation has used up the waiting step. The undone rename of the redo
        // row still counts as one and is left alone.
        if (world.Undo()->GetRedoCount() == 0)
            LeaveAStepToRedo(world);
        if (scenario->inTitle)
            world.EnterTitle(world.Topic(scenario->focus));
        else
            world.Caret(world.Topic(scenario->focus));
        // After the caret, because placing the caret would replace the selection made here.
        if (scenario->select)
            scenario->select(world);
        // Taken last, when preparation, caret and selection are done, so that everything measured
        // from here on is the row's own doing.
        const PlvSavedForm before = world.Saved();
        const int32_t steps = world.UndoCount();
        const int32_t redos = world.Undo()->GetRedoCount();
        const Effect& effect = scenario->effect;
        // Kept as text and compared twice: it must differ from the expected value now, and it must
        // come back after the undo.
        const std::wstring was = effect.read ? effect.read(world) : std::wstring();
        // Writes out what is still buffered, so that a command that ends the program does not take
        // the earlier output with it.
        std::fflush(stdout);
        EXPECT_EQ(RunScenario(world, *scenario), scenario->answer);
        if (scenario->undoStep) {
            ASSERT_TRUE(effect.read) << "a step names the change it makes";
            // Guards the scenario itself: an expected value that the map already has would let a
            // command that does nothing pass.
            EXPECT_NE(was, effect.after) << "the change is not there before the step";
            EXPECT_EQ(world.UndoCount(), steps + 1);
            EXPECT_EQ(world.Undo()->GetRedoCount(), 0) << "the older step is dropped";
            EXPECT_EQ(effect.read(world), effect.after) << "the change the step makes";
            // Taken before the undo, since the redo has to lead back to exactly this state.
            const PlvSavedForm after = world.Saved();
            ASSERT_TRUE(world.UndoOne());
            EXPECT_EQ(effect.read(world), was) << "undone";
            // The reading covers one property; the saved form covers the whole map and so finds
            // leftovers the reading does not look at.
            EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "undone";
            ASSERT_TRUE(world.RedoOne());
            EXPECT_EQ(effect.read(world), effect.after) << "redone";
            EXPECT_TRUE(SameSavedForm(after, world.Saved())) << "redone";
        } else {
            ASSERT_TRUE(effect.test) << "a row without a step names its effect";
            // The count stays the same for most of these rows. The undo row has stepsMoved = -1:
            // one recorded rename goes down to 0.
            EXPECT_EQ(world.UndoCount(), steps + scenario->stepsMoved);
            // A step that leaves the undo side arrives on the redo side. In the undo row the
            // callout waits already, so 1 - (-1) = 2 steps wait afterwards; in the redo row 1 - 1
            // = 0.
            EXPECT_EQ(world.Undo()->GetRedoCount(), redos - scenario->stepsMoved) << "what waits to be redone";
            // The rows that show or hide task information change a setting that is saved with the
            // sheet, so for them the two forms may differ.
            if (!scenario->savedOutsideHistory) {
                EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "nothing in the map changed";
            }
            // Checked last, because some of these tests move the caret or open a dialog's set,
            // which would disturb the comparisons above.
            EXPECT_TRUE(effect.test(world)) << "the effect outside the history";
        }
        // Some rows leave the pointer in a mode, such as drawing a relationship. It is ended here,
        // while the marker still exists.
        PlvEndPointerMode(world.marker);
    }
}

// The map every command meets in the four situations: made from the default template, a
// boundary around A and its child A1, a note of two paragraphs on B (the main topics
// differ in size), C, and a relationship from A to C.
struct TemplateMap : CommandWorld {
    // Each tab is one level deeper, so A1 becomes a child of A, while B and C are main topics
    // beside it.
    TemplateMap() : CommandWorld(FromDefaultTemplate{}, L"Central\n\tA\n\t\tA1\n\tB\n\tC")
    {
        AddBoundary(Topic(L"A"));
        // The bar divides the text into its two paragraphs.
        AddNote(Topic(L"B"), L"A note|of two paragraphs");
        relationship = AddRelationship(Topic(L"A"), Topic(L"C"));
    }
    // Only points at the item that AddRelationship put into the map. It is kept because one of the
    // situations selects it.
    CPlvSomaComponent* relationship = nullptr;
};

struct Situation {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, as
    // googletest requires. SituationNamed finds a situation by the same text.
    const char* name;
    std::function<void(TemplateMap&)> enter;
};

// Each entry starts from a finished TemplateMap and only moves the caret or the selection; the map
// itself stays as it was built.
const Situation kSituations[] = {
    {"CaretOnATopic", [](TemplateMap& world) { world.Caret(world.Topic(L"A")); }},
    {"TwoTopicsSelected",
     [](TemplateMap& world) {
         world.Select({world.Topic(L"A"), world.Topic(L"C")});
     }},
    {"ATitleEdited", [](TemplateMap& world) { world.EnterTitle(world.Topic(L"B")); }},
    {"ARelationshipSelected", [](TemplateMap& world) { world.SelectItem(world.relationship); }},
};

const Situation& SituationNamed(const std::string& name)
{
    // The name has to be one from the table: the result is dereferenced without a test, so a
    // misspelt name would read past the end.
    return *std::ranges::find_if(kSituations, [&](const Situation& situation) { return situation.name == name; });
}

// A command's step, in the history or in the text-list stack of a title being edited,
// drops the older step waiting to be redone, so that a redo repeats the step just undone.
// (With two topics selected, collapsing and pasting a link refuse.)
TEST(AxonStaleRedo, ANewStepDropsTheOlderUndoneStepWhereverItIsRecorded)
{
    const std::tuple<const char*, uint32_t> rows[] = {
        {"ATitleEdited", PLVAXON_DELETE},      {"ATitleEdited", PLVAXON_COLLAPSE_EXPAND_TOPIC},
        {"ATitleEdited", PLVAXON_TASK_INFO},   {"ATitleEdited", PLVAXON_PASTE_HYPERLINK},
        {"TwoTopicsSelected", PLVAXON_DELETE}, {"TwoTopicsSelected", PLVAXON_TASK_INFO},
    };
    for (const auto& [name, id] : rows) {
        SCOPED_TRACE(testing::Message() << name << " " << id);
        TemplateMap world;
        // Before the situation is entered, because this call puts the caret on C and would undo
        // the selection or the title editing.
        LeaveAStepToRedo(world);
        SituationNamed(name).enter(world);
        // Gives the rows that paste a hyperlink something to paste; it is done for every row so
        // that all of them start alike.
        OfferText(world);
        const PlvSavedForm before = world.Saved();
        const int32_t steps = world.UndoCount();
        ASSERT_TRUE(world.Send(id));
        // The step has to be counted even while a title is being edited. An ASSERT, because the
        // undo below would otherwise take back some other step.
        ASSERT_EQ(world.UndoCount(), steps + 1);
        EXPECT_EQ(world.Undo()->GetRedoCount(), 0) << "the older step is dropped";
        const PlvSavedForm after = world.Saved();
        // Sent as a command and not called on the undo manager, so it goes the way the menu goes,
        // also with a title open for editing.
        ASSERT_TRUE(world.Send(PLVAXON_UNDO));
        EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "undone";
        ASSERT_TRUE(world.Send(PLVAXON_REDO));
        EXPECT_TRUE(SameSavedForm(after, world.Saved())) << "the step undone is redone";
    }
}

// Commands whose effect is a setting of the sheet that is saved but kept outside the
// history: showing task information and its year.
bool SavedOutsideHistory(uint32_t id)
{
    // These are the two rows marked savedOutsideHistory in the scenarios; another such command has
    // to be added in both places.
    return id == PLVAXON_SHOW_TASK_INFO || id == PLVAXON_SHOW_TASK_YEAR;
}

// A situation and the half of the table run in it: each half is a test of its own, so
// that the program's shards share the runs.
using SituationHalf = std::tuple<Situation, int>;

class AxonSituations : public testing::TestWithParam<SituationHalf> {};

// The half of the registered rows' ids, in table order.
std::vector<uint32_t> HalfOfRowIDs(int half)
{
    // The middle is rounded down, so with an odd number the second half gets one more: five ids
    // are split into two and three. The halves share the same border, so together they cover each
    // id once.
    const std::vector<uint32_t> ids = RowIDs();
    const auto middle = ids.begin() + std::ssize(ids) / 2;
    return half == 0 ? std::vector<uint32_t>(ids.begin(), middle) : std::vector<uint32_t>(middle, ids.end());
}

// Where the caret stands and what is selected: a refused command leaves it as it was.
struct Standing {
    // Compared as a pointer, so a Standing means something only for the world it was taken from;
    // the test takes a new one with each new world.
    CPlvNeuron* topic;
    uint32_t editMode;
    uint32_t selKind;
    int32_t selCount;
    // Compares member by member, so a field added later is included without further work.
    bool operator==(const Standing&) const = default;
};

Standing StandingOf(CommandWorld& world)
{
    return {world.range->_GetNeuron(), world.range->_GetEditMode(), PlvGetSelKind(world.range),
            world.range->_GetSelCount()};
}

// Every command meets its map with an older step undone and waiting to be redone, so
// that a redo of any step but the command's own fails. A command that answered a refusal
// and left the map, its history and the caret as they were meets the next command in the
// same situation; any other gets a fresh map, so that every command runs in the situation
// itself (a map costs more than a refused command).
TEST_P(AxonSituations, EveryCommandChangesTheMapOnlyInOneStepThatUndoesAndRedoesExactly)
{
    const auto& [situation, half] = GetParam();
    // Empty means that the next command needs a fresh map. The saved form and the standing below
    // belong to the world held here and are renewed together with it.
    std::unique_ptr<TemplateMap> world;
    PlvSavedForm before;
    Standing standing{};
    for (uint32_t id : HalfOfRowIDs(half)) {
        SCOPED_TRACE(testing::Message() << id);
        if (!world) {
            world = std::make_unique<TemplateMap>();
            // Has to come before the situation, since it moves the caret to C.
            LeaveAStepToRedo(*world);
            situation.enter(*world);
            before = world->Saved();
            standing = StandingOf(*world);
        }
        const int32_t steps = world->UndoCount();
        std::fflush(stdout);
        // Keeps whether the command claims to have acted. A command may act without recording a
        // step, by changing the selection for example, and then the map may not be used again.
        const bool acted = world->Send(id);
        // Ended before anything is measured, so that a command that only starts a pointer mode
        // does not pass it on to the next one.
        PlvEndPointerMode(world->marker);
        // The command recorded one step. The redo command also fits here when it acts: it brings
        // back the waiting callout, so the undo count goes up by one and nothing is left to redo.
        if (world->UndoCount() == steps + 1) {
            EXPECT_EQ(world->Undo()->GetRedoCount(), 0) << "the older step is dropped";
            const PlvSavedForm after = world->Saved();
            EXPECT_TRUE(world->Send(PLVAXON_UNDO));
            EXPECT_TRUE(SameSavedForm(before, world->Saved())) << "undone";
            EXPECT_TRUE(world->Send(PLVAXON_REDO));
            EXPECT_TRUE(SameSavedForm(after, world->Saved())) << "redone";
            // After the redo the map holds the command's change, so it no longer fits the saved
            // starting state and is given up.
            world.reset();
            continue;
        }
        // Reached when the count did not go up by exactly one. Now it has to be unchanged, so two
        // steps from one command fail here, and so does a step taken away.
        EXPECT_EQ(world->UndoCount(), steps) << "one step at most";
        EXPECT_EQ(world->Undo()->GetRedoCount(), 1) << "the older step still waits";
        // Used twice: as a check for commands that should leave the map alone, and below to decide
        // whether the map can serve the next command.
        const bool unchanged = SameSavedForm(before, world->Saved());
        if (!SavedOutsideHistory(id)) {
            EXPECT_TRUE(unchanged) << "a change without a step";
        }
        // The map is kept only if the command refused, the saved form is the same and the caret
        // and selection did not move. One difference is enough to build a new map.
        if (acted || !unchanged || StandingOf(*world) != standing)
            world.reset();
    }
}

// Four situations times two halves give eight tests.
INSTANTIATE_TEST_SUITE_P(Map, AxonSituations, testing::Combine(testing::ValuesIn(kSituations), testing::Values(0, 1)),
                         [](const testing::TestParamInfo<SituationHalf>& row) {
                             // Halves are counted from 0 in the code and from 1 in the name, so
                             // the first test ends in "CaretOnATopicHalf1".
                             return std::string(std::get<0>(row.param).name) + "Half" +
                                    std::to_string(std::get<1>(row.param) + 1);
                         });

}  // namespace
