// The command table as data: every row of the application's table in table order (id,
// class, flags, state mask, whether it has a UI-state callback, category), and a scenario
// for every row: the situation it runs in, its answer, and the undo step it records or the
// effect it has outside the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonSetIDs.h"
#include "commands/core/PlvAxonTable.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/PlvIconMarkers.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvClipboard.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/styles/grid/CPlvGridInfo.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/axon/CPlvAxonBase.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/FillSet.h"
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
    {32872, L"AParaAlign", 0x8, 0xA2, false, kEditor},
    {32874, L"AParaAlign", 0x8, 0xA2, false, kEditor},
    {32871, L"AParaAlign", 0x8, 0xA2, false, kEditor},
    {32873, L"AParaAlign", 0x8, 0xA2, false, kEditor},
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

// A registered row's scenario: the topic holding the caret (its title entered for text
// scenarios), what is prepared first, the text applied when the scenario applies a set,
// the answer, and then either the one undo step that gives the saved form back, or the
// effect outside the history (the map and its history unchanged).
struct Scenario {
    uint32_t id;
    const wchar_t* focus;
    bool inTitle;
    std::function<void(CommandWorld&)> prepare;
    const wchar_t* applied;
    int32_t answer;
    bool undoStep;
    std::function<bool(CommandWorld&)> effect;
    // What is selected once the caret is placed.
    std::function<void(CommandWorld&)> select = nullptr;
    // The set applied, for a row that runs with one the user interface made.
    std::function<CKwzParameterSet(CommandWorld&)> set = nullptr;
    // The effect outside the history is a sheet setting the saved form keeps.
    bool savedOutsideHistory = false;
};

CKwzParameterSet NewPicture(CommandWorld& world)
{
    return world.NewPictureSet(L"image.png", 3000, 2000);
}

// A's picture, enlarged by hand to twice its image's size.
void AddPictureToA(CommandWorld& world)
{
    world.Caret(world.Topic(L"A"));
    world.Apply(PLVAXON_PICTURE_INSERT, NewPicture(world));
    world.Apply(PLVAXON_PICTURE_UPDATE, CommandWorld::PictureSizeSet(6000, 4000));
}

// A group "Marks" of the sheet holding the sign "Done".
void AddMarks(CommandWorld& world)
{
    world.AddSign(world.AddSignGroup(L"Marks", 4), L"Done");
}

// The GUID of the sheet's first group, and of that group's first sign.
_GUID FirstGroup(CommandWorld& world)
{
    IPlvSignManager* signs = world.marker->_GetSignManagerHandler()->GetSignManager();
    uint32_t cursor = signs->EnumGroup();
    IPlvSignGroup* group = signs->GetNextGroup(cursor);
    return group != nullptr ? *group->GetGUID() : _GUID{};
}

_GUID FirstSign(CommandWorld& world)
{
    IPlvSignGroup* group = world.marker->_GetSignManagerHandler()->GetSignManager()->FindGroup(FirstGroup(world));
    uint32_t cursor = group != nullptr ? group->EnumItem() : 0;
    IPlvSignItem* sign = group != nullptr ? group->GetNextItem(cursor) : nullptr;
    return sign != nullptr ? *sign->GetGUID() : _GUID{};
}

CKwzParameterSet SignSet(uint32_t setID, const _GUID& guid, const wchar_t* name)
{
    CKwzParameterSet set(KwzCreateParameterSet(setID), false);
    set.SetGUID(0x4000, guid);
    set.SetUInt(0x4001, KWZ_PARAM_ULONG, 8);
    set.SetString(0x4002, name);
    return set;
}

CKwzParameterSet SignRequest(CommandWorld& world)
{
    CKwzParameterSet set(KwzCreateParameterSet(12293), false);
    set.SetGUID(0x7000, _GUID{});
    set.SetGUID(0x7001, FirstGroup(world));
    set.SetString(0x7002, L"Later");
    return set;
}

// The sheet's sign "Done", and an icon marker set naming it.
CKwzParameterSet DoneMarker(CommandWorld& world)
{
    CKwzParameterSet set(KwzCreateParameterSet(527), false);
    set.SetGUID(0x4000, FirstSign(world));
    return set;
}

void AddDoneMarkerToA(CommandWorld& world)
{
    AddMarks(world);
    world.AddIconMarker(world.Topic(L"A"), FirstSign(world));
}

// The built-in priority signs in the sheet, and A showing "Priority1".
void AddPriority1ToA(CommandWorld& world)
{
    ASSERT_TRUE(world.AddPrioritySigns());
    world.AddIconMarker(world.Topic(L"A"), PlvBuiltInSignGUID(PLVSIGN_PRIORITY_FIRST));
}

// A's marker of "Done", with the group's second sign "Later" beside it in the sheet.
void AddDoneAndLaterToA(CommandWorld& world)
{
    AddDoneMarkerToA(world);
    world.AddSign(FirstGroup(world), L"Later");
}

CKwzParameterSet LaterMarker(CommandWorld& world)
{
    IPlvSignGroup* group = world.marker->_GetSignManagerHandler()->GetSignManager()->FindGroup(FirstGroup(world));
    CKwzParameterSet set(KwzCreateParameterSet(527), false);
    set.SetGUID(0x4000, *group->GetNextItemAfter(FirstSign(world))->GetGUID());
    return set;
}

// A text marker or resource set listing the sheet's sign "Done".
CKwzParameterSet DoneList(CommandWorld& world, uint32_t setID)
{
    CKwzParameterSet set(KwzCreateParameterSet(setID), false);
    CKwzParameterArray signs;
    set.CreateItemArray(0x4001, 1, signs);
    signs.SetGUID(0, FirstSign(world));
    return set;
}

std::function<CKwzParameterSet(CommandWorld&)> DoneListOf(uint32_t setID)
{
    return [setID](CommandWorld& world) { return DoneList(world, setID); };
}

// An item of the control id on A listing "Done".
std::function<void(CommandWorld&)> AddDoneListToA(uint32_t ctrlID, uint32_t setID)
{
    return [ctrlID, setID](CommandWorld& world) {
        AddMarks(world);
        world.AddItem(world.Topic(L"A"), ctrlID, DoneList(world, setID).GetInterface());
    };
}

// A task set with a due date.
CKwzParameterSet DueTask(CommandWorld&)
{
    CKwzParameterSet set(KwzCreateParameterSet(531), false);
    CKwzParameterSet task;
    set.CreateItemSet(0x4002, 530, task);
    task.SetUInt64(0x4002, KWZ_PARAM_UINT64, 1767225600);
    return set;
}

// A callout of A titled "A1" in a balloon shape other than the ids' own.
void AddCalloutToA(CommandWorld& world, uint32_t balloon)
{
    world.SetTopicProperty(world.AddCallout(world.Topic(L"A"), L"A1"), kCatalogue, balloon);
}

void AttachTwoFilesToA(CommandWorld& world)
{
    const CKwzParameterSet files = world.AttachmentSet({L"a.txt", L"b.txt"});
    world.AddItem(world.Topic(L"A"), PLVCTRLID_ATTACHMENT, files.GetInterface());
}

void AddHyperlinkToA(CommandWorld& world)
{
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
    return PlvIsPointerMode(world.marker, PLVMODE_KIND_RELATIONSHIP);
}

bool KeptFormat()
{
    return PlvGetAxonDataStore()->PlvHasStoredSet(PLVAXON_SET_FORMAT);
}

bool PainterRuns(CommandWorld& world)
{
    return KeptFormat() && PlvIsPointerMode(world.marker, PLVMODE_KIND_FORMAT_PAINTER);
}

bool EditsWholeTitle(CommandWorld& world)
{
    return world.range->_GetEditMode() == PLV_EDITMODE_TEXT && PlvGetSelKind(world.range) == PLV_SELKIND_TEXT;
}

bool NothingSelectedInTopics(CommandWorld& world)
{
    return world.range->_GetEditMode() == PLV_EDITMODE_TOPIC && PlvGetSelKind(world.range) == PLV_SELKIND_NONE;
}

void CopyA(CommandWorld& world)
{
    world.Caret(world.Topic(L"A"));
    world.Run(PLVAXON_EDIT_COPY);
}

bool ClipboardHolds(CommandWorld& world)
{
    return !world.engine->GetClipboard()->IsEmpty();
}

std::function<bool(CommandWorld&)> SelectsCount(int32_t count)
{
    return [count](CommandWorld& world) { return world.range->_GetSelCount() == count; };
}

void GiveAChild(CommandWorld& world)
{
    world.Caret(world.Topic(L"A"));
    world.Unrecorded([&] { return world.marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr); });
}

void CollapseA(CommandWorld& world)
{
    GiveAChild(world);
    world.SetTopicProperty(world.Topic(L"A"), 0x4012, 1);
}

void OffsetA(CommandWorld& world)
{
    world.SetTopicProperty(world.Topic(L"A"), 0x4013, 700);
}

std::function<bool(CommandWorld&)> HidesBit(uint32_t bit)
{
    return [bit](CommandWorld& world) { return (world.sheet->GetShowHideFlag() & bit) != 0; };
}

void CopyFormatOfB(CommandWorld& world)
{
    world.Caret(world.Topic(L"B"));
    world.Run(PLVAXON_EDIT_FORMAT_COPY);
}

std::function<CKwzParameterSet(CommandWorld&)> FillOf(uint64_t color)
{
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
    world.SelectItem(world.AddRelationship(world.Topic(L"A"), world.Topic(L"B")));
}

void SelectBoundaryOfA(CommandWorld& world)
{
    world.SelectItem(world.AddBoundary(world.Topic(L"A")));
}

void CaretOnPictureOfA(CommandWorld& world)
{
    world.CaretOnItem(world.Topic(L"A"), PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_PICTURE));
}

void SelectCAndA(CommandWorld& world)
{
    world.Select({world.Topic(L"C"), world.Topic(L"A")});
}

void SelectBAAndC(CommandWorld& world)
{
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
    CKwzParameterSet request(KwzCreateParameterSet(514), false);
    CKwzParameterSet scheme;
    request.CreateItemSet(0x4002, PLV_THEMECOLOR_SET_ID, scheme);
    world.marker->_GetThemeColor(scheme.GetInterface());
    scheme.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST, KWZ_PARAM_UINT64, scheme.GetUInt64(PLV_THEMECOLOR_ITEM_FIRST) ^ 0xFF);
    return request;
}

void SolidBackground(CommandWorld& world)
{
    CKwzParameterSet set = FillSet(0x00FF00);
    world.Unrecorded([&] { return world.marker->_SetBackgroundShape(false, set.GetInterface()); });
}

void RenameAToZ(CommandWorld& world)
{
    world.SetTitle(world.Topic(L"A"), L"Z");
}

bool CaretLeft(CommandWorld& world, const wchar_t* title)
{
    return world.range->_GetNeuron() != world.Topic(title);
}

std::function<bool(CommandWorld&)> CaretLeftOf(const wchar_t* title)
{
    return [title](CommandWorld& world) { return CaretLeft(world, title); };
}

// No topic lies that way: the key moves nothing and says so.
std::function<bool(CommandWorld&)> CaretStaysOn(const wchar_t* title)
{
    return [title](CommandWorld& world) { return !CaretLeft(world, title); };
}

bool GridShown(CommandWorld& world)
{
    auto* view = dynamic_cast<CPlvView*>(world.marker->_GetView());
    return view != nullptr && view->_GetPlvViewHandle()->GetGridInfo()->IsShown();
}

const std::vector<Scenario>& Scenarios()
{
    static const std::vector<Scenario> scenarios =
        {
            {PLVAXON_GET_BOOK_PREVIEW, L"A", false, nullptr, nullptr, 0, false,
             [](CommandWorld& world) { return world.engine->_GetBookContainer()->GetBookCount() == 1; }},
            {PLVAXON_COLLAPSE_TOPIC, L"A", false, GiveAChild, nullptr, 1, true, nullptr},
            {PLVAXON_COLLAPSE_MAP, L"A", false, GiveAChild, nullptr, 1, true, nullptr},
            {PLVAXON_EXPAND_TOPIC, L"A", false, CollapseA, nullptr, 1, true, nullptr},
            {PLVAXON_EXPAND_TOPIC_EDITING, L"A", false, CollapseA, nullptr, 1, true, nullptr},
            {PLVAXON_COLLAPSE_EXPAND_TOPIC, L"A", false, GiveAChild, nullptr, 1, true, nullptr},
            {PLVAXON_SHOW_1_LEVEL, L"A", false, CollapseA, nullptr, 1, true, nullptr},
            {PLVAXON_SHOW_2_LEVEL, L"A", false, CollapseA, nullptr, 1, true, nullptr},
            {PLVAXON_EXPAND_ALL, L"A", false, CollapseA, nullptr, 1, true, nullptr},
            {PLVAXON_INSERT_TOPIC_RIBBON, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_INSERT_TOPIC, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_INSERT_TOPIC_SELECTION_PARENT, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_INSERT_TOPIC_BEFORE, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_INSERT_PARENT_TOPIC, L"B", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_INSERT_SUBTOPIC_RIBBON, L"B", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_INSERT_SUBTOPIC, L"B", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_INSERT_FLOATING_TOPIC, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld& world) { return PlvIsPointerMode(world.marker, PLVMODE_KIND_FLOATING_TOPIC); }},
            {PLVAXON_INSERT_MAIN_TOPIC, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_EDIT_TEXT_BOX, L"A", false, nullptr, nullptr, 1, false, EditsWholeTitle},
            {PLVAXON_EDIT_MODE_TOGGLE, L"A", false, nullptr, nullptr, 1, false, EditsWholeTitle},
            {PLVAXON_DELETE_ALONE_TOPIC, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_DELETE, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_DELETE_BOUNDARY, L"A", false, [](CommandWorld& world) { world.AddBoundary(world.Topic(L"A")); },
             nullptr, 1, true, nullptr},
            {PLVAXON_INPUT_SYMBOL, L"A", true, nullptr, nullptr, 1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_DELETE_ATTACHMENT, L"A", false,
             [](CommandWorld& world) { world.AddItem(world.Topic(L"A"), PLVCTRLID_ATTACHMENT); }, nullptr, 1, true,
             nullptr},
            {PLVAXON_DELETE_ATTACHMENT_FILE, L"A", false, AttachTwoFilesToA, nullptr, 1, true, nullptr, nullptr,
             [](CommandWorld& world) { return world.AttachedFileRequest(world.Topic(L"A"), 0); }},
            {PLVAXON_BALANCE_MAP, L"A", false, OffsetA, nullptr, 1, true, nullptr},
            {PLVAXON_EDIT_PASTE, L"B", false, CopyA, nullptr, 1, true, nullptr},
            {PLVAXON_EDIT_COPY, L"A", false, nullptr, nullptr, 1, false, ClipboardHolds},
            {PLVAXON_EDIT_CUT, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_UNDO, L"A", false, nullptr, nullptr, -1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_REDO, L"A", false, nullptr, nullptr, -1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_SHOW_TASK_INFO, L"A", false, nullptr, nullptr, 1, false, HidesBit(0x20), nullptr, nullptr, true},
            {PLVAXON_SHOW_TASK_YEAR, L"A", false, nullptr, nullptr, 1, false, HidesBit(0x8000000), nullptr, nullptr,
             true},
            {PLVAXON_EDIT_FORMAT_COPY, L"A", false, nullptr, nullptr, 1, false, PainterRuns},
            {PLVAXON_EDIT_FORMAT_COPY_RIBBON, L"A", false, nullptr, nullptr, 1, false, PainterRuns},
            {PLVAXON_FORMAT_PASTE, L"A", false, CopyFormatOfB, nullptr, 1, true, nullptr},
            {PLVAXON_FORMAT_CLEAR, L"A", false, CopyFormatOfB, nullptr, 1, false,
             [](CommandWorld& world) {
                 return !KeptFormat() && !PlvIsPointerMode(world.marker, PLVMODE_KIND_FORMAT_PAINTER);
             }},
            {PLVAXON_FORMAT_INCLUDE_FONT, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld&) { return PlvGetAxonDataStore()->PlvGetStoredValue(PLVAXON_FORMAT_INCLUDE_FONT) == 1; }},
            {PLVAXON_TEXT_SHAPE_DEFAULT, L"A", false, [](CommandWorld& world) { world.Bold(world.Topic(L"A"), 0, 1); },
             nullptr, 1, true, nullptr},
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
            {PLVAXON_CHAR_BOLD, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_CHAR_ITALIC, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_CHAR_UNDERLINE, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_CHAR_STRIKETHROUGH, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_ALIGNMENT_ALIGN_TEXT_RIGHT, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_ALIGNMENT_ALIGN_TEXT_JUSTIFY, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld&) { return true; }},
            {PLVAXON_ALIGNMENT_ALIGN_TEXT_CENTER, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_TOPIC_REPLACE_TEXT, L"A", false, nullptr, L"new", 1, true, nullptr},
            {PLVAXON_NOTE_REPLACE_TEXT, L"A", false, nullptr, L"a note", 1, true, nullptr},
            {PLVAXON_DETAIL_NEXT_LEVEL, L"A", false, CollapseA, nullptr, 1, true, nullptr},
            {PLVAXON_EDIT_PASTE_AGAIN, L"B", false, CopyA, nullptr, 1, true, nullptr},
            {PLVAXON_ZOOM_FIT_MAP, L"A", false, nullptr, nullptr, 1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_ZOOM_FIT_SELECTION, L"A", false, nullptr, nullptr, 1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_FIND_DIALOG, L"A", false, nullptr, nullptr, 1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_REPLACE_DIALOG, L"A", false, nullptr, nullptr, 1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_FIND_NEXT, L"A", false, nullptr, nullptr, 0, false, [](CommandWorld&) { return true; }},
            {PLVAXON_FIND_BEGIN_COUNT, L"A", false, nullptr, nullptr, 1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_FIND_RESET_COUNT, L"A", false, nullptr, nullptr, 1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_REPLACE, L"A", false, nullptr, nullptr, 0, false, [](CommandWorld&) { return true; }},
            {PLVAXON_REPLACE_ALL, L"A", false, nullptr, nullptr, 0, false, [](CommandWorld&) { return true; }},
            {PLVAXON_INSERT_CALLOUT, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_TOPIC_AUTOFIT, L"A", false,
             [](CommandWorld& world) { world.SizeByHand(world.Topic(L"A"), 30000, 9000); }, nullptr, 1, true, nullptr},
            {PLVAXON_INSERT_RELATIONSHIP, L"A", false, nullptr, nullptr, 1, false, DrawsRelationship},
            {PLVAXON_RELATIONSHIP_BEZIER, L"A", false, nullptr, nullptr, 1, false, DrawsRelationship},
            {PLVAXON_RELATIONSHIP_STRAIGHT, L"A", false, nullptr, nullptr, 1, false, DrawsRelationship},
            {PLVAXON_RELATIONSHIP_CURVED, L"A", false, nullptr, nullptr, 1, false, DrawsRelationship},
            {PLVAXON_RELATIONSHIP_ANGLED, L"A", false, nullptr, nullptr, 1, false, DrawsRelationship},
            {PLVAXON_PICTURE_INSERT, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr, NewPicture},
            {PLVAXON_DELETE_HYPERLINK, L"A", false, AddHyperlinkToA, nullptr, 1, true, nullptr},
            {PLVAXON_PICTURE_DELETE, L"A", false, AddPictureToA, nullptr, 1, true, nullptr},
            {PLVAXON_PICTURE_UPDATE, L"A", false, AddPictureToA, nullptr, 1, true, nullptr, nullptr,
             [](CommandWorld&) { return CommandWorld::PictureSizeSet(3000, 2000); }},
            {PLVAXON_PICTURE_SAVE_AS, L"A", false, AddPictureToA, nullptr, 1, false,
             [](CommandWorld&) { return true; }},
            {PLVAXON_RESET_PICTURE_SIZE, L"A", false, AddPictureToA, nullptr, 1, true, nullptr,
             [](CommandWorld& world) {
                 world.CaretOnItem(world.Topic(L"A"), PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_PICTURE));
             }},
            {PLVAXON_INSERT_ICON_MARKER, L"A", false, AddMarks, nullptr, 1, true, nullptr, nullptr, DoneMarker},
            {PLVAXON_ADD_ICON_MARKER, L"A", false, AddMarks, nullptr, 1, true, nullptr, nullptr, DoneMarker},
            {PLVAXON_REPLACE_ICON_MARKER, L"A", false, AddDoneAndLaterToA, nullptr, 1, true, nullptr,
             [](CommandWorld& world) {
                 world.CaretOnItem(world.Topic(L"A"), PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_ICONMARKER));
             },
             [](CommandWorld& world) { return LaterMarker(world); }},
            {PLVAXON_DELETE_ICON_MARKER, L"A", false, AddDoneMarkerToA, nullptr, 1, true, nullptr},
            {PLVAXON_REMOVE_ALL_ICON_MARKERS, L"A", false, AddDoneMarkerToA, nullptr, 1, true, nullptr},
            {PLVAXON_NEXT_ICON_MARKER, L"A", false, AddPriority1ToA, nullptr, 1, true, nullptr,
             [](CommandWorld& world) {
                 world.CaretOnItem(world.Topic(L"A"), PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_ICONMARKER));
             }},
            {PLVAXON_REMOVE_ALL_PRIORITY_ICON_MARKERS, L"A", false, AddPriority1ToA, nullptr, 1, true, nullptr},
            {PLVAXON_ICON_MARKER_PRIORITY_1, L"A", false, AddPriority1ToA, nullptr, 1, true, nullptr},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 1, L"A", false, AddPriority1ToA, nullptr, 1, true, nullptr},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 2, L"A", false, AddPriority1ToA, nullptr, 1, true, nullptr},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 3, L"A", false, AddPriority1ToA, nullptr, 1, true, nullptr},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 4, L"A", false, AddPriority1ToA, nullptr, 1, true, nullptr},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 5, L"A", false, AddPriority1ToA, nullptr, 1, true, nullptr},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 6, L"A", false, AddPriority1ToA, nullptr, 1, true, nullptr},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 7, L"A", false, AddPriority1ToA, nullptr, 1, true, nullptr},
            {PLVAXON_ICON_MARKER_PRIORITY_1 + 8, L"A", false, AddPriority1ToA, nullptr, 1, true, nullptr},
            {PLVAXON_INSERT_TEXT_MARKER, L"A", false, AddMarks, nullptr, 1, true, nullptr, nullptr, DoneListOf(528)},
            {PLVAXON_DELETE_TEXT_MARKER, L"A", false, AddDoneListToA(PLVCTRLID_TEXTMARKER, 528), nullptr, 1, true,
             nullptr, nullptr, DoneListOf(528)},
            {PLVAXON_REMOVE_ALL_TEXT_MARKERS, L"A", false, AddDoneListToA(PLVCTRLID_TEXTMARKER, 528), nullptr, 1, true,
             nullptr},
            {PLVAXON_INSERT_RESOURCE, L"A", false, AddMarks, nullptr, 1, true, nullptr, nullptr, DoneListOf(531)},
            {PLVAXON_DELETE_RESOURCE, L"A", false, AddDoneListToA(PLVCTRLID_RESOURCE, 531), nullptr, 1, true, nullptr,
             nullptr, DoneListOf(531)},
            {PLVAXON_SIGN_GROUP_INSERT, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr,
             [](CommandWorld&) { return SignSet(525, _GUID{}, L"Marks"); }},
            {PLVAXON_SIGN_GROUP_INSERT_RIBBON, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr,
             [](CommandWorld&) { return SignSet(525, _GUID{}, L"Marks"); }},
            {PLVAXON_SIGN_GROUP_RENAME, L"A", false, AddMarks, nullptr, 1, true, nullptr, nullptr,
             [](CommandWorld& world) { return SignSet(525, FirstGroup(world), L"Renamed"); }},
            {PLVAXON_SIGN_GROUP_DELETE, L"A", false, AddMarks, nullptr, 1, true, nullptr, nullptr,
             [](CommandWorld& world) { return SignSet(525, FirstGroup(world), L""); }},
            {PLVAXON_SIGN_ITEM_INSERT, L"A", false, AddMarks, nullptr, 1, true, nullptr, nullptr, SignRequest},
            {PLVAXON_SIGN_ITEM_RENAME, L"A", false, AddMarks, nullptr, 1, true, nullptr, nullptr,
             [](CommandWorld& world) { return SignSet(524, FirstSign(world), L"Renamed"); }},
            {PLVAXON_SIGN_ITEM_DELETE, L"A", false, AddMarks, nullptr, 1, true, nullptr, nullptr,
             [](CommandWorld& world) { return SignSet(524, FirstSign(world), L""); }},
            {PLVAXON_INSERT_NOTE, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_DELETE_NOTE, L"A", false, [](CommandWorld& world) { world.AddNote(world.Topic(L"A"), L"note"); },
             nullptr, 1, true, nullptr},
            {PLVAXON_TASK_INFO, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr, DueTask},
            {PLVAXON_TASK_INFO_CLEAR, L"A", false,
             [](CommandWorld&
                    world) { world.AddItem(world.Topic(L"A"), PLVCTRLID_RESOURCE, DueTask(world).GetInterface()); },
             nullptr, 1, true, nullptr},
            {PLVAXON_INSERT_BOUNDARY, L"A", false, nullptr, nullptr, 1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_BOUNDARY_TRUMPET_STRAIGHT, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_TRUMPET_ZIGZAG, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_TRUMPET_SCALLOPS, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_TRUMPET_WAVES, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_TRUMPET_CURVED, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_POLYGON_STRAIGHT, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_POLYGON_ZIGZAG, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_POLYGON_SCALLOPS, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_POLYGON_WAVES, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_POLYGON_CURVED, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_RECTANGLE_STRAIGHT, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_RECTANGLE_ZIGZAG, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_RECTANGLE_SCALLOPS, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_RECTANGLE_WAVES, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_RECTANGLE_CURVED, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_SUMMARY_ELBOW, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_SUMMARY_SHEAREDELBOW, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_SUMMARY_ARC, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BOUNDARY_SUMMARY_CURVE, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_CALLOUT_ROUNDED_BALLOON, L"A1", false, [](CommandWorld& world) { AddCalloutToA(world, 9); },
             nullptr, 1, true, nullptr},
            {PLVAXON_CALLOUT_RECTANGLE_BALLOON, L"A1", false, [](CommandWorld& world) { AddCalloutToA(world, 9); },
             nullptr, 1, true, nullptr},
            {PLVAXON_CALLOUT_ELLIPSE_BALLOON, L"A1", false, [](CommandWorld& world) { AddCalloutToA(world, 8); },
             nullptr, 1, true, nullptr},
            {PLVAXON_DIRECT_INSERT_RELATIONSHIP, L"A", false, nullptr, nullptr, 1, true, nullptr,
             [](CommandWorld& world) {
                 world.Select({world.Topic(L"A"), world.Topic(L"B")});
             }},
            {PLVAXON_ADD_ATTACHMENT, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_ADD_ATTACHMENT_RIBBON, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_PICTURE_INSERT_RIBBON, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr, NewPicture},
            {PLVAXON_NOTE_ROLL_UNROLL, L"A", false, AddNoteWithRollingOn, nullptr, 1, true, nullptr},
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
            {PLVAXON_TOPIC_SHAPE_DLG, L"A", false, nullptr, nullptr, 1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_BRANCH_SHAPE_DLG, L"A", false, nullptr, nullptr, 1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_RELATIONSHIP_DLG, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectRelationshipOfAAndB},
            {PLVAXON_RELATIONSHIP_DLG_RIBBON, L"A", false, nullptr, nullptr, 1, true, nullptr,
             SelectRelationshipOfAAndB},
            {PLVAXON_BOUNDARY_DLG, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectBoundaryOfA,
             FillOf(0xFF0000)},
            {PLVAXON_IMAGE_DLG, L"A", false, AddPictureToA, nullptr, 1, true, nullptr, CaretOnPictureOfA,
             FillOf(0xFF0000)},
            {PLVAXON_CHAR_SHAPE_DLG, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr,
             OneItem(PLV_CHARSHAPE_SET, PLV_CSP_HEIGHT, 2400)},
            {PLVAXON_PARA_SHAPE_DLG, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr, OneItem(521, 0x4007, 3)},
            {PLVAXON_NEURON_SHAPE_DLG, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr,
             OneItem(538, kCatalogue, kHexagon)},
            {PLVAXON_NEURON_PRESENT_DLG, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr, FillOf(0xFF0000)},
            {PLVAXON_NEURON_BRANCH_DLG, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr,
             OneItem(538, 0x4009, 3)},
            {PLVAXON_BRANCH_PRESENT_DLG, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_BRANCH_ANCHOR_DLG, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr,
             OneItem(538, 0x400E, 2)},
            {PLVAXON_ALIGN_FIRST, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectCAndA},
            {PLVAXON_ALIGN_FIRST + 1, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectCAndA},
            {PLVAXON_ALIGN_FIRST + 2, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectCAndA},
            {PLVAXON_ALIGN_FIRST + 3, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectCAndA},
            {PLVAXON_ALIGN_FIRST + 4, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectCAndA},
            {PLVAXON_ALIGN_FIRST + 5, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectCAndA},
            {PLVAXON_ALIGN_SIZE_FIRST, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectCAndA},
            {PLVAXON_ALIGN_SIZE_FIRST + 1, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectCAndA},
            {PLVAXON_ALIGN_SIZE_FIRST + 2, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectCAndA},
            {PLVAXON_ALIGN_DISTRIBUTE, L"A", false, OffsetB, nullptr, 1, true, nullptr, SelectBAAndC},
            {PLVAXON_SORT, L"Central", false, RenameAToZ, nullptr, 1, true, nullptr},
            {PLVAXON_GRID_SHOW_HIDE, L"A", false, nullptr, nullptr, 1, false, GridShown},
            {PLVAXON_GRID_SHOW_HIDE_RIBBON, L"A", false, nullptr, nullptr, 1, false, GridShown},
            {PLVAXON_GRID_SETTING, L"A", false, nullptr, nullptr, -1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_GROWTH_FIRST, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_GROWTH_FIRST + 1, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_GROWTH_FIRST + 2, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_GROWTH_FIRST + 3, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_GROWTH_FIRST + 4, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_GROWTH_FIRST + 5, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_GROWTH_FIRST + 6, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_GROWTH_FIRST + 7, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_GROWTH_FIRST + 8, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_GROWTH_FIRST + 9, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_GROWTH_FIRST + 10, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_THEME_COLOR_CHANGE, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr, ChangedScheme},
            {PLVAXON_BACKGROUND_PICTURE, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr, FillOf(0x0000FF)},
            {PLVAXON_BACKGROUND_CLEAR, L"A", false, SolidBackground, nullptr, 1, true, nullptr},
            {PLVAXON_FONT_SIZE_BIGGER, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_FONT_SIZE_SMALLER, L"A", false, nullptr, nullptr, 1, true, nullptr},
            {PLVAXON_PASTE_INSIDE, L"B", false, CopyA, nullptr, 1, true, nullptr},
            {PLVAXON_PASTE_HYPERLINK, L"B", false, CopyA, nullptr, -1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_PASTE_BITMAP, L"B", false, CopyA, nullptr, -1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_PASTE_CALLOUT, L"B", false, CopyA, nullptr, 1, true, nullptr},
            {PLVAXON_PASTE_NOTE, L"B", false, CopyA, nullptr, -1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_PASTE_MULTILINE_SUBTOPICS, L"B", false, CopyA, nullptr, 1, true, nullptr},
            {PLVAXON_DOC_PROPERTIES, L"A", false, nullptr, nullptr, 1, false, [](CommandWorld&) { return true; }},
            {PLVAXON_PRINT_INFO, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld&) { return PlvGetAxonDataStore()->PlvHasStoredSet(PLVAXON_SET_PRINT); }},
            {PLVAXON_PRESENTATION_TOPIC_APPLY, L"A", false, nullptr, nullptr, 1, true, nullptr, nullptr,
             FillOf(0xFF0000)},
            {PLVAXON_PRESENTATION_BRANCH_APPLY, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld&) { return true; }},
            {PLVAXON_PRESENTATION_BOUNDARY_APPLY, L"A", false, nullptr, nullptr, 1, true, nullptr, SelectBoundaryOfA,
             FillOf(0xFF0000)},
            {PLVAXON_PRESENTATION_RELATIONSHIP_APPLY, L"A", false, nullptr, nullptr, 1, false,
             [](CommandWorld&) { return true; }, SelectRelationshipOfAAndB},
            {PLVAXON_RELATIONSHIP_SHAPE_FIRST, L"A", false, nullptr, nullptr, 1, true, nullptr,
             SelectRelationshipOfAAndB},
            {PLVAXON_RELATIONSHIP_SHAPE_FIRST + 1, L"A", false, nullptr, nullptr, 1, true, nullptr,
             SelectRelationshipOfAAndB},
            {PLVAXON_RELATIONSHIP_SHAPE_FIRST + 2, L"A", false, nullptr, nullptr, 1, true, nullptr,
             SelectRelationshipOfAAndB},
            {PLVAXON_RELATIONSHIP_SHAPE_FIRST + 3, L"A", false, nullptr, nullptr, 1, true, nullptr,
             SelectRelationshipOfAAndB},
            {PLVAXON_HYPERLINK, L"A", false, AddHyperlinkToA, nullptr, 1, true, nullptr},
            {PLVAXON_MANAGE_ATTACHMENT, L"A", false,
             [](CommandWorld& world) { world.AddItem(world.Topic(L"A"), PLVCTRLID_ATTACHMENT); }, nullptr, 1, false,
             [](CommandWorld&) { return true; }},
        };
    return scenarios;
}

const Scenario* ScenarioOf(uint32_t id)
{
    for (const Scenario& scenario : Scenarios())
        if (scenario.id == id)
            return &scenario;
    return nullptr;
}

// The registered rows with a command, in table order, with their category.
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

int32_t RunScenario(CommandWorld& world, const Scenario& scenario)
{
    if (scenario.set)
        return world.Apply(scenario.id, scenario.set(world)) ? 1 : 0;
    if (scenario.applied == nullptr)
        return world.Run(scenario.id);
    CKwzParameterSet set(KwzCreateParameterSet(PLVAXON_SET_TEXT), false);
    set.SetString(0x7001, scenario.applied);
    return world.Apply(scenario.id, set) ? 1 : 0;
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

TEST(AxonTable, EveryListedCommandExistsRunsAndUndoes)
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

    for (const auto& [row, category] : registered) {
        SCOPED_TRACE(testing::Message() << row->uID);
        const Scenario* scenario = ScenarioOf(row->uID);
        ASSERT_NE(scenario, nullptr) << "every registered row has a scenario";
        CommandWorld world;
        if (scenario->prepare)
            scenario->prepare(world);
        if (scenario->inTitle)
            world.EnterTitle(world.Topic(scenario->focus));
        else
            world.Caret(world.Topic(scenario->focus));
        if (scenario->select)
            scenario->select(world);
        const PlvSavedForm before = world.Saved();
        const int32_t steps = world.UndoCount();
        std::fflush(stdout);
        EXPECT_EQ(RunScenario(world, *scenario), scenario->answer);
        if (scenario->undoStep) {
            EXPECT_EQ(world.UndoCount(), steps + 1);
            ASSERT_TRUE(world.UndoOne());
            EXPECT_TRUE(SameSavedForm(before, world.Saved()));
        } else {
            EXPECT_EQ(world.UndoCount(), steps);
            if (!scenario->savedOutsideHistory)
                EXPECT_TRUE(SameSavedForm(before, world.Saved())) << "nothing in the map changed";
            EXPECT_TRUE(scenario->effect(world)) << "the effect outside the history";
        }
        PlvEndPointerMode(world.marker);
    }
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
