// The command table: every row of the application's table in table order (id, class,
// flags, state mask, whether it has a UI-state callback, category), the look-up of a row
// by its id, and what each row's flags and state mask do through the engine: the set a
// row takes, the state a menu shows for it, the refusal on a held book. What each row's
// command does is AxonScenarios_test.cpp's.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "commands/core/PlvAxonTable.h"
#include "engine/book/IPlvBook.h"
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

enum Category { kTest, kViewer, kEditor, kFrame };

struct ListedRow {
    uint32_t id;
    const wchar_t* name;
    uint32_t flags;
    uint32_t mask;
    bool callback;
    Category category;
};

// The application's table, row by row.
const ListedRow kListed[] = {
    {6, L"AGetBookPreview", 0x0, 0x0, false, kTest},
    {33307, L"ACollapseTopic", 0x8, 0x4000A2, false, kViewer},
    {33311, L"ACollapseTopic", 0x8, 0x4000A0, false, kViewer},
    {33303, L"ACollapseTopic", 0x8, 0x4000A2, false, kViewer},
    {33304, L"ACollapseTopic", 0x8, 0x4000A2, false, kViewer},
    {33341, L"ACollapseExpandTopic", 0x8, 0x4000A2, false, kViewer},
    {33308, L"AShow1Level", 0x8, 0x4000A2, false, kViewer},
    {33309, L"AShow2Level", 0x8, 0x4000A2, false, kViewer},
    {33310, L"AExpandAllTopic", 0x8, 0x4000A0, false, kViewer},
    {33776, L"AMovePosition", 0x0, 0x402000, false, kEditor},
    {33777, L"AMovePosition", 0x0, 0x402000, false, kEditor},
    {33778, L"AMovePosition", 0x0, 0x402000, false, kEditor},
    {33779, L"AMovePosition", 0x0, 0x402000, false, kEditor},
    {33780, L"AMovePosition", 0x0, 0x402000, false, kEditor},
    {33781, L"AMovePosition", 0x0, 0x402000, false, kEditor},
    {33782, L"AMovePosition", 0x0, 0x402000, false, kEditor},
    {33783, L"AMovePosition", 0x0, 0x402000, false, kEditor},
    {33618, L"AMovePosition", 0x0, 0x400002, false, kEditor},
    {33619, L"AMovePosition", 0x0, 0x400004, false, kEditor},
    {33024, L"AInsertTopic", 0x8, 0xA0, true, kEditor},
    {33025, L"AInsertTopic", 0x8, 0xA0, true, kEditor},
    {33087, L"AInsertTopicSelectionParent", 0x8, 0xA2, false, kEditor},
    {33026, L"AInsertTopicBefore", 0x8, 0xA2, true, kEditor},
    {33027, L"AInsertTopicParent", 0x8, 0xA2, true, kEditor},
    {33028, L"AInsertTopic", 0x8, 0xA0, false, kEditor},
    {33029, L"AInsertTopic", 0x8, 0xA0, false, kEditor},
    {33031, L"AInsertFloationgTopic", 0x0, 0x0, false, kEditor},
    {33123, L"AInsertMainTopic", 0x0, 0x0, false, kEditor},
    {33032, L"AInsertCallout", 0x8, 0x2, true, kEditor},
    {34246, L"ATopicShapeDlg", 0x8, 0xA2, false, kEditor},
    {40547, L"ATopicAutofit", 0x8, 0x2, true, kEditor},
    {34249, L"ABranchShapeDlg", 0x8, 0x2, false, kEditor},
    {32840, L"AChangeEditMode", 0x0, 0x0, false, kEditor},
    {32862, L"AChangeEditMode", 0x0, 0x400000, false, kEditor},
    {32863, L"ADeleteAloneTopic", 0x0, 0x2, true, kEditor},
    {32852, L"ADelete", 0x0, 0x2, true, kEditor},
    {33077, L"AInsertRelationship", 0x0, 0x0, false, kEditor},
    {33349, L"AInsertRelationship", 0x0, 0x0, false, kEditor},
    {33350, L"AInsertRelationship", 0x0, 0x0, false, kEditor},
    {33351, L"AInsertRelationship", 0x0, 0x0, false, kEditor},
    {33352, L"AInsertRelationship", 0x0, 0x0, false, kEditor},
    {34250, L"ARelationShipDlg", 0x8, 0x40, false, kEditor},
    {34129, L"ARelationshipShapeChange", 0x8, 0x40, true, kEditor},
    {34130, L"ARelationshipShapeChange", 0x8, 0x40, true, kEditor},
    {34131, L"ARelationshipShapeChange", 0x8, 0x40, true, kEditor},
    {34132, L"ARelationshipShapeChange", 0x8, 0x40, true, kEditor},
    {34251, L"ABoundaryDlg", 0x8, 0x10, false, kEditor},
    {33081, L"ADeleteBoundary", 0x0, 0x4, true, kEditor},
    {33068, L"ASomaPictureInsert", 0x8, 0xA2, false, kEditor},
    {33066, L"ADeleteHyperlink", 0x0, 0xA2, true, kEditor},
    {33069, L"ASomaPictureDelete", 0x0, 0xA2, true, kEditor},
    {33070, L"ASomaPictureUpdate", 0x8, 0xA2, true, kEditor},
    {32841, L"APictureSaveAs", 0x8, 0x2, false, kEditor},
    {32842, L"AResetPictureSize", 0x8, 0x2, false, kEditor},
    {33051, L"AInsertSomaIconMarker", 0x0, 0xA2, false, kEditor},
    {33126, L"AInsertSomaIconMarker", 0x0, 0x2, false, kEditor},
    {33127, L"AIconMarkerReplaceWith", 0x0, 0x2, false, kEditor},
    {33052, L"ADeleteSomaIconMarker", 0x8, 0x2, true, kEditor},
    {33053, L"ARemoveAllIconMarker", 0x0, 0xA0, false, kEditor},
    {33098, L"AInsertSomaNextIconMarker", 0x8, 0xA0, false, kEditor},
    {33088, L"ARemoveAllPriorityIconMarker", 0x8, 0xA0, false, kEditor},
    {33089, L"AInsertSomaIconMarkerPriority", 0x8, 0xA2, false, kEditor},
    {33090, L"AInsertSomaIconMarkerPriority", 0x8, 0xA2, false, kEditor},
    {33091, L"AInsertSomaIconMarkerPriority", 0x8, 0xA2, false, kEditor},
    {33092, L"AInsertSomaIconMarkerPriority", 0x8, 0xA2, false, kEditor},
    {33093, L"AInsertSomaIconMarkerPriority", 0x8, 0xA2, false, kEditor},
    {33094, L"AInsertSomaIconMarkerPriority", 0x8, 0xA2, false, kEditor},
    {33095, L"AInsertSomaIconMarkerPriority", 0x8, 0xA2, false, kEditor},
    {33096, L"AInsertSomaIconMarkerPriority", 0x8, 0xA2, false, kEditor},
    {33097, L"AInsertSomaIconMarkerPriority", 0x8, 0xA2, false, kEditor},
    {33054, L"AInsertSomaTextMarker", 0x0, 0xA2, false, kEditor},
    {33055, L"ADeleteSomaTextMarker", 0x0, 0x2, true, kEditor},
    {33056, L"ATextMarkerRemoveAll", 0x0, 0x0, false, kEditor},
    {33038, L"AInsertSomaResource", 0x0, 0x2, false, kEditor},
    {33039, L"ADeleteSomaResource", 0x0, 0x2, true, kEditor},
    {33044, L"AMapSignGroupInsert", 0x0, 0x2, false, kEditor},
    {33045, L"AMapSignGroupInsert", 0x0, 0x2, false, kEditor},
    {33046, L"AMapSignGroupRename", 0x0, 0x2, false, kEditor},
    {33047, L"AMapSignGroupDelete", 0x0, 0x2, false, kEditor},
    {33048, L"AMapSignItemInsert", 0x0, 0x2, false, kEditor},
    {33049, L"AMapSignItemRename", 0x0, 0x2, false, kEditor},
    {33050, L"AMapSignItemDelete", 0x0, 0x2, false, kEditor},
    {33071, L"AInsertSomaNote", 0x0, 0xA2, false, kEditor},
    {33072, L"ANoteDelete", 0x0, 0xA2, true, kEditor},
    {33036, L"ATaskInfo", 0x0, 0xA2, false, kEditor},
    {33037, L"ATaskInfoClear", 0x0, 0x2, false, kEditor},
    {40548, L"AInputSymbol", 0xC, 0xAA, false, kEditor},
    {33042, L"ADeleteAttachment", 0x0, 0xA2, true, kEditor},
    {33043, L"ADeleteAttachmentItem", 0x0, 0x2, true, kEditor},
    {32773, L"ABackgroundInsertPicture", 0x8, 0x0, false, kEditor},
    {32774, L"ABackgroundClear", 0x8, 0x0, false, kEditor},
    {33313, L"ADetailBalanceMap", 0x0, 0x0, false, kEditor},
    {32820, L"AClipboardPaste", 0x0, 0x2, true, kEditor},
    {32818, L"AClipboardCopy", 0x0, 0x400002, true, kEditor},
    {32816, L"AClipboardCut", 0x0, 0x2, true, kEditor},
    {32814, L"AUndoRedo", 0x0, 0x0, true, kEditor},
    {32815, L"AUndoRedo", 0x0, 0x0, true, kEditor},
    {33317, L"ADetailShowHide", 0x0, 0x400000, true, kEditor},
    {33335, L"ADetailShowHide", 0x0, 0x400000, false, kEditor},
    {32832, L"AFormatCopy", 0x8, 0x20000, true, kEditor},
    {32887, L"AFormatCopy", 0x8, 0x20000, true, kEditor},
    {32833, L"AFormatPaste", 0x8, 0x2, false, kEditor},
    {32834, L"AFormatClear", 0x0, 0x0, false, kEditor},
    {32835, L"AFormatIncludeFont", 0x0, 0x20000, true, kEditor},
    {32787, L"ATextShaeDefault", 0x0, 0xA2, false, kEditor},
    {32794, L"ASelectAll", 0x0, 0x400000, false, kEditor},
    {32795, L"ASelectSibling", 0x0, 0x4000A4, true, kEditor},
    {32796, L"ASelectDescendants", 0x0, 0x4000A4, false, kEditor},
    {32797, L"ASelectInvert", 0x0, 0x400000, false, kEditor},
    {33538, L"ASelectChilds", 0x0, 0x4000A4, false, kEditor},
    {33539, L"ASelectParent", 0x0, 0x4000A4, false, kEditor},
    {33540, L"ASelectSameLevel", 0x0, 0x4000A4, false, kEditor},
    {32856, L"ACancel", 0x0, 0x400000, false, kEditor},
    {32857, L"ACancel", 0x0, 0x400000, false, kEditor},
    {32858, L"ACancelText", 0x0, 0x400000, false, kEditor},
    {32780, L"AFontShape", 0x0, 0xA2, false, kEditor},
    {32781, L"AFontShape", 0x0, 0xA2, false, kEditor},
    {32782, L"AFontShape", 0x0, 0xA2, false, kEditor},
    {32783, L"AFontShape", 0x0, 0xA2, false, kEditor},
    {32872, L"AParaAlign", 0x8, 0xA2, true, kEditor},
    {32874, L"AParaAlign", 0x8, 0xA2, true, kEditor},
    {32871, L"AParaAlign", 0x8, 0xA2, true, kEditor},
    {32873, L"AParaAlign", 0x8, 0xA2, true, kEditor},
    {40549, L"ACharShapeDlg", 0x8, 0x2, false, kEditor},
    {40550, L"AParaShapeDlg", 0x8, 0x2, false, kEditor},
    {40551, L"ANeuronShapeDlg", 0x8, 0x2, false, kEditor},
    {40552, L"ANeuronPresentDlg", 0x8, 0x2, false, kEditor},
    {40553, L"ANeuronBranchDlg", 0x8, 0x2, false, kEditor},
    {40554, L"ABranchPresentDlg", 0x8, 0x2, false, kEditor},
    {40555, L"ABranchAnchorDlg", 0x8, 0x2, false, kEditor},
    {34239, L"APresentationTopicApply", 0x8, 0x2, false, kEditor},
    {34240, L"APresentationBranchApply", 0x8, 0x2, false, kEditor},
    {34241, L"APresentationBoundaryApply", 0x8, 0x12, false, kEditor},
    {34242, L"APresentationRelationshipApply", 0x8, 0x40, false, kEditor},
    {34271, L"AImageDlg", 0x8, 0x2, false, kEditor},
    {34250, L"ARelationShipDlg", 0x8, 0x40, false, kEditor},
    {34251, L"ABoundaryDlg", 0x8, 0x10, false, kEditor},
    {34048, L"AChangeGrowthDirection", 0x8, 0xA2, true, kEditor},
    {34049, L"AChangeGrowthDirection", 0x8, 0xA2, true, kEditor},
    {34050, L"AChangeGrowthDirection", 0x8, 0xA2, true, kEditor},
    {34051, L"AChangeGrowthDirection", 0x8, 0xA2, true, kEditor},
    {34052, L"AChangeGrowthDirection", 0x8, 0xA2, true, kEditor},
    {34053, L"AChangeGrowthDirection", 0x8, 0xA2, true, kEditor},
    {34054, L"AChangeGrowthDirection", 0x8, 0xA2, true, kEditor},
    {34055, L"AChangeGrowthDirection", 0x8, 0xA2, true, kEditor},
    {34056, L"AChangeGrowthDirection", 0x8, 0xA2, true, kEditor},
    {34057, L"AChangeGrowthDirection", 0x8, 0xA2, true, kEditor},
    {34058, L"AChangeGrowthDirection", 0x8, 0xA2, true, kEditor},
    {33080, L"AInsertBoundary", 0x8, 0x82, true, kEditor},
    {34255, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34256, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34257, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34258, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34259, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34260, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34261, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34262, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34263, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34264, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34265, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34266, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34267, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34268, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34269, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34226, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34227, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34228, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {34229, L"ABoundaryUpdate", 0x8, 0x82, true, kEditor},
    {33081, L"ADeleteBoundary", 0x0, 0x4, true, kEditor},
    {34235, L"ACalloutShapeChange", 0x8, 0x2, true, kEditor},
    {34236, L"ACalloutShapeChange", 0x8, 0x2, true, kEditor},
    {34237, L"ACalloutShapeChange", 0x8, 0x2, true, kEditor},
    {33129, L"ADirectInsertRelationship", 0x0, 0x4, false, kEditor},
    {34158, L"ARelationShipDlg", 0x8, 0x40, false, kEditor},
    {34251, L"ABoundaryDlg", 0x8, 0x10, false, kEditor},
    {33130, L"ATopicReplaceText", 0x8, 0x2, false, kEditor},
    {33131, L"ANoteReplaceText", 0x8, 0x2, false, kEditor},
    {32776, L"AThemeColorChange", 0x4, 0x0, false, kEditor},
    {33041, L"AAddAttachment", 0x8, 0xA2, false, kEditor},
    {33040, L"AAddAttachment", 0x8, 0xA2, false, kEditor},
    {33067, L"ASomaPictureInsert", 0x8, 0xA2, false, kEditor},
    {33305, L"ADetailNextLevel", 0x8, 0x4000A0, false, kEditor},
    {33099, L"ATopicAlignSit", 0x8, 0x0, true, kEditor},
    {33100, L"ATopicAlignSit", 0x8, 0x0, true, kEditor},
    {33101, L"ATopicAlignSit", 0x8, 0x0, true, kEditor},
    {33102, L"ATopicAlignSit", 0x8, 0x0, true, kEditor},
    {33103, L"ATopicAlignSit", 0x8, 0x0, true, kEditor},
    {33104, L"ATopicAlignSit", 0x8, 0x0, true, kEditor},
    {33105, L"ATopicAlignSize", 0x8, 0x0, true, kEditor},
    {33106, L"ATopicAlignSize", 0x8, 0x0, true, kEditor},
    {33107, L"ATopicAlignSize", 0x8, 0x0, true, kEditor},
    {33108, L"ATopicAlignDistribute", 0x8, 0x0, true, kEditor},
    {32839, L"ASort", 0x8, 0xA0, false, kEditor},
    {33342, L"AGridShowHide", 0x8, 0x420000, false, kEditor},
    {33347, L"AGridShowHide", 0x8, 0x420000, false, kEditor},
    {33343, L"AGridSetting", 0x8, 0x420000, false, kEditor},
    {32819, L"AClipboardPaste", 0x0, 0x2, true, kEditor},
    {32820, L"AClipboardPaste", 0x0, 0x2, true, kEditor},
    {32825, L"AClipboardPasteInside", 0x0, 0x2, true, kEditor},
    {32823, L"AClipboardPasteHyperlink", 0x8, 0x2, true, kEditor},
    {32824, L"AClipboardPasteBitmap", 0x8, 0x2, true, kEditor},
    {32827, L"AClipboardPasteCallout", 0x8, 0x2, true, kEditor},
    {32826, L"AClipboardPasteNote", 0x0, 0x2, true, kEditor},
    {32865, L"AClipboardPasteMultilineSubtopics", 0x8, 0x2, true, kEditor},
    {33132, L"ANoteRollUnroll", 0x8, 0x2, false, kEditor},
    {33286, L"AZoomFitMap", 0x8, 0x400000, false, kEditor},
    {33332, L"AZoomFitMap", 0x8, 0x400000, false, kEditor},
    {53341, L"AHyperlink", 0x8, 0xA2, true, kFrame},
    {53509, L"AManageAttachment", 0x8, 0xA2, true, kFrame},
    {53377, L"ADocPropertiesPageDlg", 0x8, 0x400000, false, kFrame},
    {32805, L"AEditFindReplaceDlg", 0x8, 0x400000, false, kFrame},
    {32813, L"AEditFindReplaceDlg", 0x8, 0x0, false, kFrame},
    {32807, L"AEditFind", 0x8, 0x400000, true, kFrame},
    {32809, L"AEditFind", 0x0, 0x400000, false, kFrame},
    {32810, L"AEditFind", 0x0, 0x400000, false, kFrame},
    {32811, L"AEditFind", 0x8, 0x0, false, kFrame},
    {32812, L"AEditFind", 0x8, 0x0, false, kFrame},
    {53592, L"AMacPrinfInfo", 0x8, 0x0, false, kFrame},
    {53506, L"AFontStyleSizeBiggerAndSmaller", 0x0, 0xA2, false, kFrame},
    {53507, L"AFontStyleSizeBiggerAndSmaller", 0x0, 0xA2, false, kFrame},
};

std::vector<std::pair<const AxonInfo*, uint32_t>> RegisteredRows()
{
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

TEST(AxonTable, ARowTakesAParameterSetExactlyWhenItsFlagSaysSo)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    for (const AxonInfo* row : FirstRows()) {
        SCOPED_TRACE(testing::Message() << row->uID);
        EXPECT_EQ(world.engine->GetAxonManager()->GetFlags(row->uID), row->uFlags);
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

TEST(AxonTable, EveryListedRowIsRegisteredInTableOrder)
{
    ASSERT_EQ(std::size(kListed), 220u);
    PlvInstallAxonTable();
    const auto registered = RegisteredRows();
    size_t at = 0;
    for (const ListedRow& listed : kListed) {
        SCOPED_TRACE(testing::Message() << listed.id);
        ASSERT_LT(at, registered.size()) << "a listed row is missing";
        const auto [row, category] = registered[at++];
        EXPECT_EQ(row->uID, listed.id);
        EXPECT_STREQ(row->pszClassName, listed.name);
        EXPECT_EQ(row->uFlags, listed.flags);
        EXPECT_EQ(row->uStateMask, listed.mask);
        EXPECT_EQ(row->pfnUpdateState != nullptr, listed.callback);
        EXPECT_EQ(category, static_cast<uint32_t>(listed.category));
    }
    EXPECT_EQ(at, registered.size()) << "a registered row is not listed";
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
        if (seen.insert(row->uID).second)
            EXPECT_EQ(module->FindAxon(row->uID), row) << "first match, through the index";

    const auto count = RegisteredRows().size();
    PlvInstallAxonTable();
    EXPECT_EQ(RegisteredRows().size(), count) << "a second install adds nothing";
}

TEST(AxonTable, HoldsExactlyTheListedTable)
{
    PlvInstallAxonTable();
    const auto registered = RegisteredRows();
    ASSERT_EQ(registered.size(), 220u);
    size_t perCategory[4] = {};
    std::set<uint32_t> ids;
    for (const auto& [row, category] : registered) {
        ASSERT_LT(category, 4u);
        ++perCategory[category];
        ids.insert(row->uID);
    }
    EXPECT_EQ(perCategory[kTest], 1u);
    EXPECT_EQ(perCategory[kViewer], 8u);
    EXPECT_EQ(perCategory[kEditor], 198u);
    EXPECT_EQ(perCategory[kFrame], 13u);
    EXPECT_EQ(ids.size(), 215u);
    CPlvAxonBase* module = PlvGetAxonBase();
    for (uint32_t id : {32820u, 33081u, 34250u, 34251u}) {
        const auto first = std::find_if(registered.begin(), registered.end(),
                                        [id](const auto& entry) { return entry.first->uID == id; });
        EXPECT_EQ(module->FindAxon(id), first->first) << id << " finds its first row";
    }
    EXPECT_EQ(module->FindAxon(0), nullptr);
}

}  // namespace
