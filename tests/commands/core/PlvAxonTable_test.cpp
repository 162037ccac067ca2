// The command table as its rows show through the engine: the set a row takes, the state
// each menu shows for every command in the situations a user meets, what a held book lets
// run, the look-up of a row by its id, and the few row properties no run shows (the ask
// flag, class names and categories). What each row's command does is
// AxonScenarios_test.cpp's.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "commands/core/PlvAxonTable.h"
#include "commands/core/PlvPointerMode.h"
#include "engine/book/IPlvBook.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/core/PlvCheckAxonState.h"
#include "params/axon/CPlvAxonBase.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

std::vector<std::pair<const AxonInfo*, uint32_t>> RegisteredRows()
{
    PlvInstallAxonTable();
    std::vector<std::pair<const AxonInfo*, uint32_t>> rows;
    CPlvAxonBase* module = PlvGetAxonBase();
    AXONPOS position = module->GetFirstCategoryPosition();
    while (AxonCategoryInfo* category = module->GetNextCategory(position))
        if (category->pAxons != nullptr)
            for (const AxonInfo& row : *category->pAxons)
                if (row.pAxon != nullptr)
                    rows.emplace_back(&row, category->uIndex);
    return rows;
}

// The first row of each id: the one the command manager answers for the id.
std::vector<const AxonInfo*> FirstRows()
{
    std::vector<const AxonInfo*> rows;
    std::set<uint32_t> seen;
    for (const auto& [row, category] : RegisteredRows())
        if (seen.insert(row->uID).second)
            rows.push_back(row);
    return rows;
}

// Rows whose command names a set but that run it without one: the main topic's insert,
// the plain pastes, the find count's start and reset and the theme colour change share
// their class's set id with rows that take the set, or keep it for the host alone. Only
// a list tells them from a row that lost its flag.
bool RunsWithoutItsCommandsSet(uint32_t id)
{
    static const std::set<uint32_t> kWithoutSet = {PLVAXON_INSERT_MAIN_TOPIC, PLVAXON_EDIT_PASTE,
                                                   PLVAXON_EDIT_PASTE_AGAIN,  PLVAXON_FIND_BEGIN_COUNT,
                                                   PLVAXON_FIND_RESET_COUNT,  PLVAXON_THEME_COLOR_CHANGE};
    return kWithoutSet.contains(id);
}

TEST(AxonTable, ARowTakesAParameterSetExactlyWhenItsFlagSaysSo)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    for (const AxonInfo* row : FirstRows()) {
        SCOPED_TRACE(testing::Message() << row->uID);
        EXPECT_EQ(world.engine->GetAxonManager()->GetFlags(row->uID), row->uFlags);
        EXPECT_EQ((row->uFlags & AXON_FLAG_PARAMSET) != 0,
                  row->pAxon->GetSetID() != 0 && !RunsWithoutItsCommandsSet(row->uID))
            << "a command that names a set is handed one";
        if ((row->uFlags & AXON_FLAG_PARAMSET) != 0) {
            const uint32_t setID = row->pAxon->GetSetID();
            EXPECT_NE(setID, 0u) << "the flag promises a set the command names";
            EXPECT_FALSE(CKwzParameterSet(KwzCreateParameterSet(setID), false).IsEmpty());
        } else {
            EXPECT_TRUE(world.Initialize(row->uID).IsEmpty()) << "no set for a row without the flag";
        }
    }
}

// A situation of the view's controller and the state-mask bits whose condition it does
// not meet: a row with any of them is offered by no menu there.
struct MaskSituation {
    const char* name;
    std::function<void()> enter;
    uint32_t unmet;
};

TEST(AxonTable, AMenuOffersNoRowWhoseMaskTheControllerDoesNotMeet)
{
    CommandWorld world;
    CPlvSomaComponent* boundary = world.Unrecorded([&] { return world.AddBoundary(world.Topic(L"A")); });
    CPlvSomaComponent* relationship =
        world.Unrecorded([&] { return world.AddRelationship(world.Topic(L"B"), world.Topic(L"C")); });
    ASSERT_NE(boundary, nullptr);
    ASSERT_NE(relationship, nullptr);
    const uint32_t textOnly = PLV_AXON_EDIT_TEXT | PLV_AXON_SEL_TEXT;
    const MaskSituation situations[] = {
        {"caret on a topic", [&] { world.Caret(world.Topic(L"A")); },
         textOnly | PLV_AXON_EDIT_NONE | PLV_AXON_SEL_BOUNDARY | PLV_AXON_SEL_RELATIONSHIP | PLV_AXON_SEL_ANY |
             PLV_AXON_NO_VIEW},
        {"a boundary selected", [&] { world.SelectItem(boundary); },
         textOnly | PLV_AXON_NOT_BOUNDARY | PLV_AXON_SEL_RELATIONSHIP | PLV_AXON_SEL_NONE},
        {"a relationship selected", [&] { world.SelectItem(relationship); },
         textOnly | PLV_AXON_NOT_RELATIONSHIP | PLV_AXON_SEL_BOUNDARY | PLV_AXON_SEL_NONE},
    };
    for (const MaskSituation& situation : situations) {
        SCOPED_TRACE(situation.name);
        situation.enter();
        size_t refused = 0;
        for (const AxonInfo* row : FirstRows())
            if ((row->uStateMask & situation.unmet) != 0) {
                ++refused;
                EXPECT_EQ(world.EnableState(row->uID), 0) << row->uID;
            }
        EXPECT_GT(refused, 0u) << "the situation tells some rows apart";
    }
}

TEST(AxonTable, AHeldBookRefusesEveryRowNotMarkedToRunOnIt)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    std::map<uint32_t, int32_t> offered;
    for (const AxonInfo* row : FirstRows())
        if ((row->uStateMask & PLV_AXON_READONLY_OK) != 0)
            offered[row->uID] = world.EnableState(row->uID);
    world.book->SetBookFlags(world.book->GetBookFlags() | PLV_BOOK_EDITHOLD);
    for (const auto& [id, enable] : offered)
        EXPECT_EQ(world.EnableState(id), enable) << id << " is offered on a held book as on any other";
    const PlvSavedForm before = world.Saved();
    const int32_t steps = world.UndoCount();
    for (const AxonInfo* row : FirstRows()) {
        if ((row->uStateMask & PLV_AXON_READONLY_OK) != 0)
            continue;
        SCOPED_TRACE(testing::Message() << row->uID);
        EXPECT_EQ(world.EnableState(row->uID), 0) << "no menu offers it";
        EXPECT_EQ(world.Run(row->uID), AXON_RUN_FAILED) << "nor does any other way in run it";
    }
    EXPECT_EQ(world.UndoCount(), steps);
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));
}

TEST(AxonTable, CategoriesAreTestViewerEditorFrameAndTheClosingRow)
{
    PlvInstallAxonTable();
    CPlvAxonBase* module = PlvGetAxonBase();
    ASSERT_EQ(module->GetCategoryCount(), 5);
    struct Expected {
        unsigned int index;
        const wchar_t* name;
    };
    const Expected expected[] = {{0, L"Test"}, {1, L"Viewer"}, {2, L"Editor"}, {3, L"Frame"}, {0, nullptr}};
    AXONPOS position = module->GetFirstCategoryPosition();
    for (const Expected& category : expected) {
        AxonCategoryInfo* info = module->GetNextCategory(position);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->uIndex, category.index);
        if (category.name == nullptr) {
            EXPECT_EQ(info->pszName, nullptr);
            EXPECT_EQ(info->pAxons, nullptr) << "the closing row has no list";
        } else {
            EXPECT_STREQ(info->pszName, category.name);
            ASSERT_NE(info->pAxons, nullptr);
            EXPECT_EQ(info->pAxons->back().uID, 0u) << "each list ends with the all-zero row";
            EXPECT_EQ(info->pAxons->back().pAxon, nullptr);
        }
    }
    EXPECT_EQ(position, 0u);
}

TEST(AxonTable, LookUpFindsTheFirstRowOfAnId)
{
    PlvInstallAxonTable();
    CPlvAxonBase* module = PlvGetAxonBase();
    const AxonInfo* subtopic = module->FindAxon(PLVAXON_INSERT_SUBTOPIC);
    const AxonInfo* sibling = module->FindAxon(PLVAXON_INSERT_TOPIC_RIBBON);
    ASSERT_NE(subtopic, nullptr);
    ASSERT_NE(sibling, nullptr);
    EXPECT_STREQ(subtopic->pszClassName, L"AInsertTopic");
    EXPECT_EQ(subtopic->uFlags, AXON_FLAG_PARAMSET);
    EXPECT_EQ(subtopic->uStateMask, 0xA0u);
    EXPECT_EQ(subtopic->pfnUpdateState, nullptr);
    EXPECT_NE(sibling->pfnUpdateState, nullptr);
    EXPECT_EQ(sibling->pAxon, subtopic->pAxon) << "one instance per class";
    EXPECT_EQ(module->FindAxon(0), nullptr) << "id 0 is no command";
    EXPECT_EQ(module->FindAxon(4711), nullptr);
    std::set<uint32_t> seen;
    for (const auto& [row, category] : RegisteredRows())
        if (seen.insert(row->uID).second) {
            EXPECT_EQ(module->FindAxon(row->uID), row) << "first match, through the index";
        }

    const auto count = RegisteredRows().size();
    PlvInstallAxonTable();
    EXPECT_EQ(RegisteredRows().size(), count) << "a second install adds nothing";
}

// The map the menus are read on: a boundary around A and a relationship from B to C.
struct MenuMap : CommandWorld {
    MenuMap()
    {
        boundary = Unrecorded([&] { return AddBoundary(Topic(L"A")); });
        relationship = Unrecorded([&] { return AddRelationship(Topic(L"B"), Topic(L"C")); });
    }
    CPlvSomaComponent* boundary = nullptr;
    CPlvSomaComponent* relationship = nullptr;
};

// The situations a user meets, in the order of the columns of kOffered.
const std::function<void(MenuMap&)> kMenuSituations[] = {
    [](MenuMap& world) { world.Caret(world.Topic(L"A")); },
    [](MenuMap& world) { world.Caret(world.Central()); },
    [](MenuMap& world) { world.EnterTitle(world.Topic(L"B")); },
    [](MenuMap& world) {
        world.Select({world.Topic(L"A"), world.Topic(L"C")});
    },
    [](MenuMap& world) { world.SelectItem(world.boundary); },
    [](MenuMap& world) { world.SelectItem(world.relationship); },
    [](MenuMap& world) {
        world.range->_CancelSelection();
        world.range->_SetEditMode(PLV_EDITMODE_NONE);
    },
    [](MenuMap& world) {
        world.Caret(world.Topic(L"A"));
        world.book->SetBookFlags(world.book->GetBookFlags() | PLV_BOOK_EDITHOLD);
    },
};

// What the menus show for each command in each situation: a column per situation, '1'
// where the item is enabled. The columns: caret on the main topic A; caret on the central
// topic; B's title in editing; A and C selected; the boundary selected; the relationship
// selected; nothing in editing; caret on A of a held book. A row whose state mask or
// callback is wrong shows its item where the command cannot work or hides it where it
// can; the states are the user's, so a mask that changes none of them passes.
struct Offered {
    const char* columns;
    const char* what;
    std::vector<uint32_t> ids;
};

const Offered kOffered[] = {
    {"00000000",
     "needs what this map lacks: a clipboard, a history, a picture, an attachment, a callout, topics of unequal size",
     {PLVAXON_TOPIC_AUTOFIT, PLVAXON_DELETE_ALONE_TOPIC, PLVAXON_PICTURE_UPDATE, PLVAXON_DELETE_ATTACHMENT_FILE,
      PLVAXON_EDIT_PASTE, PLVAXON_UNDO, PLVAXON_REDO, PLVAXON_ALIGN_DISTRIBUTE, PLVAXON_EDIT_PASTE_AGAIN,
      PLVAXON_PASTE_INSIDE, PLVAXON_PASTE_HYPERLINK, PLVAXON_PASTE_BITMAP, PLVAXON_PASTE_NOTE,
      PLVAXON_PASTE_MULTILINE_SUBTOPICS, PLVAXON_MANAGE_ATTACHMENT}},
    {"00000100",
     "acts on a selected relationship alone",
     {PLVAXON_RELATIONSHIP_DLG, PLVAXON_RELATIONSHIP_SHAPE_FIRST, PLVAXON_RELATIONSHIP_SHAPE_FIRST + 1,
      PLVAXON_RELATIONSHIP_SHAPE_FIRST + 2, PLVAXON_RELATIONSHIP_SHAPE_FIRST + 3,
      PLVAXON_PRESENTATION_RELATIONSHIP_APPLY, PLVAXON_RELATIONSHIP_DLG_RIBBON}},
    {"00001000", "acts on a selected boundary alone", {PLVAXON_BOUNDARY_DLG, PLVAXON_PRESENTATION_BOUNDARY_APPLY}},
    {"00010000",
     "acts on a selection of several topics (their items, their places)",
     {PLVAXON_DELETE_HYPERLINK, PLVAXON_PICTURE_DELETE, PLVAXON_DELETE_ICON_MARKER, PLVAXON_DELETE_TEXT_MARKER,
      PLVAXON_DELETE_RESOURCE, PLVAXON_DELETE_NOTE, PLVAXON_DELETE_ATTACHMENT, PLVAXON_ALIGN_FIRST,
      PLVAXON_ALIGN_FIRST + 1, PLVAXON_ALIGN_FIRST + 2, PLVAXON_ALIGN_FIRST + 3, PLVAXON_ALIGN_FIRST + 4,
      PLVAXON_ALIGN_FIRST + 5, PLVAXON_ALIGN_SIZE_FIRST, PLVAXON_ALIGN_SIZE_FIRST + 1, PLVAXON_ALIGN_SIZE_FIRST + 2,
      PLVAXON_PASTE_CALLOUT}},
    {"00011100",
     "shapes a callout: never at a single topic's caret or in a title",
     {PLVAXON_CALLOUT_ROUNDED_BALLOON, PLVAXON_CALLOUT_RECTANGLE_BALLOON, PLVAXON_CALLOUT_ELLIPSE_BALLOON}},
    {"00110000", "types at a caret in text", {PLVAXON_INPUT_SYMBOL}},
    {"10000000", "needs a main topic under a topic caret", {PLVAXON_DELETE_BOUNDARY, PLVAXON_EDIT_CUT}},
    {"10000001", "selects a main topic's siblings, on a held book too", {PLVAXON_SELECT_SIBLING}},
    {"10100000",
     "puts a topic before or above a main topic, caret or title",
     {PLVAXON_INSERT_TOPIC_BEFORE, PLVAXON_INSERT_PARENT_TOPIC}},
    {"10110000", "grows a main topic's branch its own way", {PLVAXON_GROWTH_FIRST}},
    {"10110010",
     "adds a sibling: a main topic, also with nothing in editing",
     {PLVAXON_INSERT_TOPIC_RIBBON, PLVAXON_INSERT_TOPIC}},
    {"10111000",
     "draws a boundary around main topics, not around a line",
     {PLVAXON_INSERT_BOUNDARY,           PLVAXON_BOUNDARY_TRUMPET_STRAIGHT,   PLVAXON_BOUNDARY_TRUMPET_ZIGZAG,
      PLVAXON_BOUNDARY_TRUMPET_SCALLOPS, PLVAXON_BOUNDARY_TRUMPET_WAVES,      PLVAXON_BOUNDARY_TRUMPET_CURVED,
      PLVAXON_BOUNDARY_POLYGON_STRAIGHT, PLVAXON_BOUNDARY_POLYGON_ZIGZAG,     PLVAXON_BOUNDARY_POLYGON_SCALLOPS,
      PLVAXON_BOUNDARY_POLYGON_WAVES,    PLVAXON_BOUNDARY_POLYGON_CURVED,     PLVAXON_BOUNDARY_RECTANGLE_STRAIGHT,
      PLVAXON_BOUNDARY_RECTANGLE_ZIGZAG, PLVAXON_BOUNDARY_RECTANGLE_SCALLOPS, PLVAXON_BOUNDARY_RECTANGLE_WAVES,
      PLVAXON_BOUNDARY_RECTANGLE_CURVED, PLVAXON_BOUNDARY_SUMMARY_ELBOW,      PLVAXON_BOUNDARY_SUMMARY_SHEAREDELBOW,
      PLVAXON_BOUNDARY_SUMMARY_ARC,      PLVAXON_BOUNDARY_SUMMARY_CURVE}},
    {"10111100", "inserts a callout or deletes: any main topic, a line too", {PLVAXON_INSERT_CALLOUT, PLVAXON_DELETE}},
    {"11000000", "starts a relationship from the topic under the caret", {PLVAXON_DIRECT_INSERT_RELATIONSHIP}},
    {"11000001",
     "moves the caret or the selection or copies, at a topic caret, on a held book too",
     {PLVAXON_MOVE_TOPIC_NEXT, PLVAXON_EDIT_COPY, PLVAXON_SELECT_DESCENDANTS, PLVAXON_SELECT_CHILDREN,
      PLVAXON_SELECT_PARENT, PLVAXON_SELECT_SAME_LEVEL}},
    {"11001100",
     "picks up a format: at a topic caret or from a line",
     {PLVAXON_EDIT_FORMAT_COPY, PLVAXON_EDIT_FORMAT_COPY_RIBBON}},
    {"11100000", "links the topic or text being edited", {PLVAXON_HYPERLINK}},
    {"11110000",
     "formats or fills the topics being edited, not lines, not a held book",
     {PLVAXON_INSERT_TOPIC_SELECTION_PARENT,
      PLVAXON_TOPIC_SHAPE_DLG,
      PLVAXON_PICTURE_INSERT,
      PLVAXON_INSERT_ICON_MARKER,
      PLVAXON_ICON_MARKER_PRIORITY_1,
      PLVAXON_ICON_MARKER_PRIORITY_1 + 1,
      PLVAXON_ICON_MARKER_PRIORITY_1 + 2,
      PLVAXON_ICON_MARKER_PRIORITY_1 + 3,
      PLVAXON_ICON_MARKER_PRIORITY_1 + 4,
      PLVAXON_ICON_MARKER_PRIORITY_1 + 5,
      PLVAXON_ICON_MARKER_PRIORITY_1 + 6,
      PLVAXON_ICON_MARKER_PRIORITY_1 + 7,
      PLVAXON_ICON_MARKER_PRIORITY_1 + 8,
      PLVAXON_INSERT_TEXT_MARKER,
      PLVAXON_INSERT_NOTE,
      PLVAXON_TASK_INFO,
      PLVAXON_TEXT_SHAPE_DEFAULT,
      PLVAXON_CHAR_BOLD,
      PLVAXON_CHAR_ITALIC,
      PLVAXON_CHAR_UNDERLINE,
      PLVAXON_CHAR_STRIKETHROUGH,
      PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT,
      PLVAXON_ALIGNMENT_ALIGN_TEXT_RIGHT,
      PLVAXON_ALIGNMENT_ALIGN_TEXT_JUSTIFY,
      PLVAXON_ALIGNMENT_ALIGN_TEXT_CENTER,
      PLVAXON_GROWTH_FIRST + 1,
      PLVAXON_GROWTH_FIRST + 2,
      PLVAXON_GROWTH_FIRST + 3,
      PLVAXON_GROWTH_FIRST + 4,
      PLVAXON_GROWTH_FIRST + 5,
      PLVAXON_GROWTH_FIRST + 6,
      PLVAXON_GROWTH_FIRST + 7,
      PLVAXON_GROWTH_FIRST + 8,
      PLVAXON_GROWTH_FIRST + 9,
      PLVAXON_GROWTH_FIRST + 10,
      PLVAXON_ADD_ATTACHMENT,
      PLVAXON_ADD_ATTACHMENT_RIBBON,
      PLVAXON_PICTURE_INSERT_RIBBON,
      PLVAXON_FONT_SIZE_BIGGER,
      PLVAXON_FONT_SIZE_SMALLER}},
    {"11110001",
     "folds the topics being edited, on a held book too",
     {PLVAXON_COLLAPSE_TOPIC, PLVAXON_EXPAND_TOPIC, PLVAXON_EXPAND_TOPIC_EDITING, PLVAXON_COLLAPSE_EXPAND_TOPIC,
      PLVAXON_SHOW_1_LEVEL, PLVAXON_SHOW_2_LEVEL}},
    {"11110010",
     "fills the topics being edited, or the central topic when nothing is",
     {PLVAXON_INSERT_SUBTOPIC_RIBBON, PLVAXON_INSERT_SUBTOPIC, PLVAXON_REMOVE_ALL_ICON_MARKERS,
      PLVAXON_NEXT_ICON_MARKER, PLVAXON_REMOVE_ALL_PRIORITY_ICON_MARKERS, PLVAXON_SORT}},
    {"11110011",
     "folds the map, wherever the caret is, on a held book too",
     {PLVAXON_COLLAPSE_MAP, PLVAXON_EXPAND_ALL, PLVAXON_DETAIL_NEXT_LEVEL}},
    {"11111100",
     "needs something in editing, a line too; not a held book",
     {PLVAXON_BRANCH_SHAPE_DLG,   PLVAXON_PICTURE_SAVE_AS,          PLVAXON_RESET_PICTURE_SIZE,
      PLVAXON_ADD_ICON_MARKER,    PLVAXON_REPLACE_ICON_MARKER,      PLVAXON_INSERT_RESOURCE,
      PLVAXON_SIGN_GROUP_INSERT,  PLVAXON_SIGN_GROUP_INSERT_RIBBON, PLVAXON_SIGN_GROUP_RENAME,
      PLVAXON_SIGN_GROUP_DELETE,  PLVAXON_SIGN_ITEM_INSERT,         PLVAXON_SIGN_ITEM_RENAME,
      PLVAXON_SIGN_ITEM_DELETE,   PLVAXON_TASK_INFO_CLEAR,          PLVAXON_FORMAT_PASTE,
      PLVAXON_CHAR_SHAPE_DLG,     PLVAXON_PARA_SHAPE_DLG,           PLVAXON_NEURON_SHAPE_DLG,
      PLVAXON_NEURON_PRESENT_DLG, PLVAXON_NEURON_BRANCH_DLG,        PLVAXON_BRANCH_PRESENT_DLG,
      PLVAXON_BRANCH_ANCHOR_DLG,  PLVAXON_PRESENTATION_TOPIC_APPLY, PLVAXON_PRESENTATION_BRANCH_APPLY,
      PLVAXON_IMAGE_DLG,          PLVAXON_TOPIC_REPLACE_TEXT,       PLVAXON_NOTE_REPLACE_TEXT,
      PLVAXON_NOTE_ROLL_UNROLL}},
    {"11111101",
     "moves the caret back, wherever something is in editing, on a held book too",
     {PLVAXON_MOVE_TOPIC_PREV}},
    {"11111110",
     "changes the sheet or opens a dialogue anywhere, but not on a held book",
     {PLVAXON_GET_BOOK_PREVIEW,      PLVAXON_INSERT_FLOATING_TOPIC,
      PLVAXON_INSERT_MAIN_TOPIC,     PLVAXON_EDIT_TEXT_BOX,
      PLVAXON_INSERT_RELATIONSHIP,   PLVAXON_RELATIONSHIP_BEZIER,
      PLVAXON_RELATIONSHIP_STRAIGHT, PLVAXON_RELATIONSHIP_CURVED,
      PLVAXON_RELATIONSHIP_ANGLED,   PLVAXON_REMOVE_ALL_TEXT_MARKERS,
      PLVAXON_BACKGROUND_PICTURE,    PLVAXON_BACKGROUND_CLEAR,
      PLVAXON_BALANCE_MAP,           PLVAXON_FORMAT_CLEAR,
      PLVAXON_FORMAT_INCLUDE_FONT,   PLVAXON_THEME_COLOR_CHANGE,
      PLVAXON_REPLACE_DIALOG,        PLVAXON_REPLACE,
      PLVAXON_REPLACE_ALL,           PLVAXON_PRINT_INFO}},
    {"11111111",
     "only looks, finds or moves: offered everywhere, a held book too",
     {PLVAXON_MOVE_FIRST,       PLVAXON_MOVE_FIRST + 1,  PLVAXON_MOVE_FIRST + 2,
      PLVAXON_MOVE_FIRST + 3,   PLVAXON_MOVE_FIRST + 4,  PLVAXON_MOVE_FIRST + 5,
      PLVAXON_MOVE_FIRST + 6,   PLVAXON_MOVE_FIRST + 7,  PLVAXON_EDIT_MODE_TOGGLE,
      PLVAXON_SHOW_TASK_INFO,   PLVAXON_SHOW_TASK_YEAR,  PLVAXON_SELECT_ALL,
      PLVAXON_SELECT_INVERT,    PLVAXON_CANCEL,          PLVAXON_CANCEL_LEAVE_TEXT,
      PLVAXON_CANCEL_TEXT,      PLVAXON_GRID_SHOW_HIDE,  PLVAXON_GRID_SHOW_HIDE_RIBBON,
      PLVAXON_GRID_SETTING,     PLVAXON_ZOOM_FIT_MAP,    PLVAXON_ZOOM_FIT_SELECTION,
      PLVAXON_DOC_PROPERTIES,   PLVAXON_FIND_DIALOG,     PLVAXON_FIND_NEXT,
      PLVAXON_FIND_BEGIN_COUNT, PLVAXON_FIND_RESET_COUNT}},
};

TEST(AxonTable, TheMenusOfferEachCommandWhereItWorks)
{
    PlvInstallAxonTable();
    std::map<uint32_t, const Offered*> expected;
    for (const Offered& group : kOffered)
        for (uint32_t id : group.ids)
            EXPECT_TRUE(expected.emplace(id, &group).second) << id << " is in one group only";
    for (const AxonInfo* row : FirstRows())
        EXPECT_TRUE(expected.contains(row->uID)) << row->uID << " has its menu states stated";

    MenuMap world;
    ASSERT_TRUE(world.boundary != nullptr && world.relationship != nullptr);
    for (size_t column = 0; column < std::size(kMenuSituations); ++column) {
        SCOPED_TRACE(testing::Message() << "column " << column);
        kMenuSituations[column](world);
        for (const auto& [id, group] : expected)
            EXPECT_EQ(world.EnableState(id) != 0, group->columns[column] == '1') << id << ": " << group->what;
    }
}

// Folding and showing task information are choices of how the map is seen that the file
// keeps: on a held book they change the saved form as a reader's choice.
bool ViewChoiceKeptInTheFile(uint32_t id)
{
    static const std::set<uint32_t> kViewChoices = {
        PLVAXON_COLLAPSE_TOPIC,        PLVAXON_COLLAPSE_MAP,   PLVAXON_EXPAND_TOPIC,  PLVAXON_EXPAND_TOPIC_EDITING,
        PLVAXON_COLLAPSE_EXPAND_TOPIC, PLVAXON_SHOW_1_LEVEL,   PLVAXON_SHOW_2_LEVEL,  PLVAXON_EXPAND_ALL,
        PLVAXON_DETAIL_NEXT_LEVEL,     PLVAXON_SHOW_TASK_INFO, PLVAXON_SHOW_TASK_YEAR};
    return kViewChoices.contains(id);
}

// The mark a row carries to run on a held book lets a command through that the controller
// does not check again: only commands that leave the map as it was may carry it.
TEST(AxonTable, ACommandOfferedOnAHeldBookLeavesTheMapAsItWas)
{
    for (const size_t column : {size_t{0}, size_t{2}, size_t{3}}) {
        SCOPED_TRACE(testing::Message() << "column " << column);
        std::unique_ptr<MenuMap> world;
        PlvSavedForm before;
        size_t offered = 0;
        for (const AxonInfo* row : FirstRows()) {
            if (ViewChoiceKeptInTheFile(row->uID))
                continue;
            SCOPED_TRACE(testing::Message() << row->uID);
            if (!world) {
                world = std::make_unique<MenuMap>();
                kMenuSituations[column](*world);
                before = world->Saved();
            }
            kMenuSituations[column](*world);
            world->book->SetBookFlags(world->book->GetBookFlags() | PLV_BOOK_EDITHOLD);
            if (world->EnableState(row->uID) == 0)
                continue;
            ++offered;
            world->Send(row->uID);
            PlvEndPointerMode(world->marker);
            const bool stepless = world->UndoCount() == 0;
            const bool unchanged = SameSavedForm(before, world->Saved());
            EXPECT_TRUE(stepless) << "no step on a held book";
            EXPECT_TRUE(unchanged) << "the map as it was";
            if (!stepless || !unchanged)
                world.reset();
        }
        EXPECT_GT(offered, 0u) << "a held book still offers commands that look";
    }
}

// The ask flag makes the manager run a command's ask step; no command of the table has
// one of its own (each asks nothing and goes on), so no run shows the flag and only this
// list does.
TEST(AxonTable, OnlyTheSymbolInputAndTheThemeColourCarryTheAskFlag)
{
    for (const AxonInfo* row : FirstRows())
        EXPECT_EQ((row->uFlags & AXON_FLAG_ASK) != 0,
                  row->uID == PLVAXON_INPUT_SYMBOL || row->uID == PLVAXON_THEME_COLOR_CHANGE)
            << row->uID;
}

// A row's class name and category are read by no run: the name must at least be the
// class of the instance the row binds (one instance per class), and the categories
// other than the editor's hold only these classes, kept here as a list because nothing
// else shows them.
TEST(AxonTable, ARowsNameIsItsCommandsClassAndItsCategoryTheClasss)
{
    PlvInstallAxonTable();
    const std::map<std::wstring, uint32_t> outsideTheEditor = {
        {L"AGetBookPreview", 0},
        {L"ACollapseTopic", 1},
        {L"ACollapseExpandTopic", 1},
        {L"AShow1Level", 1},
        {L"AShow2Level", 1},
        {L"AExpandAllTopic", 1},
        {L"AHyperlink", 3},
        {L"AManageAttachment", 3},
        {L"ADocPropertiesPageDlg", 3},
        {L"AEditFindReplaceDlg", 3},
        {L"AEditFind", 3},
        {L"AMacPrinfInfo", 3},
        {L"AFontStyleSizeBiggerAndSmaller", 3},
    };
    constexpr uint32_t kEditorCategory = 2;
    std::map<std::wstring, IKwzAxon*> instances;
    std::set<IKwzAxon*> seen;
    for (const auto& [row, category] : RegisteredRows()) {
        SCOPED_TRACE(testing::Message() << row->uID);
        const std::wstring name = row->pszClassName;
        const auto [known, added] = instances.emplace(name, row->pAxon);
        if (added) {
            EXPECT_TRUE(seen.insert(row->pAxon).second) << "another name binds this instance";
        } else {
            EXPECT_EQ(known->second, row->pAxon) << "one instance per class";
        }
        const auto outside = outsideTheEditor.find(name);
        EXPECT_EQ(category, outside == outsideTheEditor.end() ? kEditorCategory : outside->second);
    }
}
}  // namespace
