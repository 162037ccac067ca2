/*
 * Fills the engine's command module from a constant table whose rows tie a command id to a name,
 * flags, a mask, a command instance and an optional UI-state callback. PlvInstallAxonTable walks
 * the rows once, calls each row's getter for the instance and appends the result to the list of
 * the row's category. It then closes the four lists, has the module index them and installs the
 * hooks for the data stores and the print-info sets. The order of rows, closing entries and index
 * matters. One command class often serves several ids, so the row, not the class, is the unit to
 * add or change.
 */
#include "commands/core/PlvAxonTable.h"

#include <cstdint>

#include "commands/core/AGetBookPreview.h"
#include "commands/core/CPlvAxonDataStore.h"
#include "commands/edit/arrange/AMovePosition.h"
#include "commands/edit/arrange/ATopicAlignDistribute.h"
#include "commands/edit/arrange/ATopicAlignSit.h"
#include "commands/edit/arrange/ATopicAlignSize.h"
#include "commands/edit/clipboard/AClipboardCopy.h"
#include "commands/edit/clipboard/AClipboardCut.h"
#include "commands/edit/clipboard/AClipboardPaste.h"
#include "commands/edit/clipboard/AClipboardPasteBitmap.h"
#include "commands/edit/clipboard/AClipboardPasteCallout.h"
#include "commands/edit/clipboard/AClipboardPasteHyperlink.h"
#include "commands/edit/clipboard/AClipboardPasteInside.h"
#include "commands/edit/clipboard/AClipboardPasteMultilineSubtopics.h"
#include "commands/edit/clipboard/AClipboardPasteNote.h"
#include "commands/edit/delete/ADelete.h"
#include "commands/edit/delete/ADeleteAloneTopic.h"
#include "commands/edit/delete/ADeleteHyperlink.h"
#include "commands/edit/insert/AInsertFloationgTopic.h"
#include "commands/edit/insert/AInsertMainTopic.h"
#include "commands/edit/insert/AInsertTopic.h"
#include "commands/edit/insert/AInsertTopicBefore.h"
#include "commands/edit/insert/AInsertTopicParent.h"
#include "commands/edit/insert/AInsertTopicSelectionParent.h"
#include "commands/edit/markers/ADeleteSomaIconMarker.h"
#include "commands/edit/markers/ADeleteSomaResource.h"
#include "commands/edit/markers/ADeleteSomaTextMarker.h"
#include "commands/edit/markers/AIconMarkerReplaceWith.h"
#include "commands/edit/markers/AInsertSomaIconMarker.h"
#include "commands/edit/markers/AInsertSomaIconMarkerPriority.h"
#include "commands/edit/markers/AInsertSomaNextIconMarker.h"
#include "commands/edit/markers/AInsertSomaResource.h"
#include "commands/edit/markers/AInsertSomaTextMarker.h"
#include "commands/edit/markers/ARemoveAllIconMarker.h"
#include "commands/edit/markers/ARemoveAllPriorityIconMarker.h"
#include "commands/edit/markers/ATaskInfo.h"
#include "commands/edit/markers/ATaskInfoClear.h"
#include "commands/edit/markers/ATextMarkerRemoveAll.h"
#include "commands/edit/notes/AInsertSomaNote.h"
#include "commands/edit/notes/ANoteDelete.h"
#include "commands/edit/notes/ANoteReplaceText.h"
#include "commands/edit/painter/AFormatClear.h"
#include "commands/edit/painter/AFormatCopy.h"
#include "commands/edit/painter/AFormatIncludeFont.h"
#include "commands/edit/painter/AFormatPaste.h"
#include "commands/edit/pictures/ASomaPictureDelete.h"
#include "commands/edit/pictures/ASomaPictureInsert.h"
#include "commands/edit/pictures/ASomaPictureUpdate.h"
#include "commands/edit/relations/ABoundaryUpdate.h"
#include "commands/edit/relations/ACalloutShapeChange.h"
#include "commands/edit/relations/ADeleteBoundary.h"
#include "commands/edit/relations/ADirectInsertRelationship.h"
#include "commands/edit/relations/AInsertBoundary.h"
#include "commands/edit/relations/AInsertCallout.h"
#include "commands/edit/relations/AInsertRelationship.h"
#include "commands/edit/select/ASelectAll.h"
#include "commands/edit/select/ASelectChilds.h"
#include "commands/edit/select/ASelectDescendants.h"
#include "commands/edit/select/ASelectInvert.h"
#include "commands/edit/select/ASelectParent.h"
#include "commands/edit/select/ASelectSameLevel.h"
#include "commands/edit/select/ASelectSibling.h"
#include "commands/edit/signs/AMapSignGroupDelete.h"
#include "commands/edit/signs/AMapSignGroupInsert.h"
#include "commands/edit/signs/AMapSignGroupRename.h"
#include "commands/edit/signs/AMapSignItemDelete.h"
#include "commands/edit/signs/AMapSignItemInsert.h"
#include "commands/edit/signs/AMapSignItemRename.h"
#include "commands/edit/text/ACancel.h"
#include "commands/edit/text/ACancelText.h"
#include "commands/edit/text/AChangeEditMode.h"
#include "commands/edit/text/AInputSymbol.h"
#include "commands/edit/text/ATopicReplaceText.h"
#include "commands/format/dialogs/ABoundaryDlg.h"
#include "commands/format/dialogs/ABranchAnchorDlg.h"
#include "commands/format/dialogs/ABranchPresentDlg.h"
#include "commands/format/dialogs/ABranchShapeDlg.h"
#include "commands/format/dialogs/ACharShapeDlg.h"
#include "commands/format/dialogs/AImageDlg.h"
#include "commands/format/dialogs/ANeuronBranchDlg.h"
#include "commands/format/dialogs/ANeuronPresentDlg.h"
#include "commands/format/dialogs/ANeuronShapeDlg.h"
#include "commands/format/dialogs/AParaShapeDlg.h"
#include "commands/format/dialogs/APresentationBoundaryApply.h"
#include "commands/format/dialogs/APresentationBranchApply.h"
#include "commands/format/dialogs/APresentationRelationshipApply.h"
#include "commands/format/dialogs/APresentationTopicApply.h"
#include "commands/format/dialogs/ARelationShipDlg.h"
#include "commands/format/dialogs/ATopicShapeDlg.h"
#include "commands/format/document/ADocPropertiesPageDlg.h"
#include "commands/format/document/AMacPrinfInfo.h"
#include "commands/format/document/AUndoRedo.h"
#include "commands/format/document/PlvPrintInfoSets.h"
#include "commands/format/find/AEditFind.h"
#include "commands/format/find/AEditFindReplaceDlg.h"
#include "commands/format/levels/ACollapseExpandTopic.h"
#include "commands/format/levels/ACollapseTopic.h"
#include "commands/format/levels/ADetailBalanceMap.h"
#include "commands/format/levels/ADetailNextLevel.h"
#include "commands/format/levels/ADetailShowHide.h"
#include "commands/format/levels/AExpandAllTopic.h"
#include "commands/format/levels/AShow1Level.h"
#include "commands/format/levels/AShow2Level.h"
#include "commands/format/levels/AZoomFitMap.h"
#include "commands/format/links/AAddAttachment.h"
#include "commands/format/links/ADeleteAttachment.h"
#include "commands/format/links/ADeleteAttachmentItem.h"
#include "commands/format/links/AHyperlink.h"
#include "commands/format/links/AManageAttachment.h"
#include "commands/format/links/APictureSaveAs.h"
#include "commands/format/look/ABackgroundClear.h"
#include "commands/format/look/ABackgroundInsertPicture.h"
#include "commands/format/look/AChangeGrowthDirection.h"
#include "commands/format/look/AGridSetting.h"
#include "commands/format/look/AGridShowHide.h"
#include "commands/format/look/ARelationshipShapeChange.h"
#include "commands/format/look/AThemeColorChange.h"
#include "commands/format/text/AFontShape.h"
#include "commands/format/text/AFontStyleSizeBiggerAndSmaller.h"
#include "commands/format/text/AParaAlign.h"
#include "commands/format/text/ATextShaeDefault.h"
#include "commands/format/topics/ANoteRollUnroll.h"
#include "commands/format/topics/AResetPictureSize.h"
#include "commands/format/topics/ASort.h"
#include "commands/format/topics/ATopicAutofit.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "engine/shell/host/PlvFastCall.h"
#include "params/axon/CPlvAxonBase.h"
#include "params/axon/PlvAxonIDs.h"

namespace {

// One row as the table lists it: the category, then the row's fields with the command's
// instance getter in place of the instance.
struct AxonRow {
    // Picks the list the row is appended to and is then dropped: the entry built from the row is
    // not given it, since the list it stands in already tells it. The value goes straight to
    // _GetAxonList, so it has to be one of the four constants below, 0 to 3. Rows are filled by
    // position, and category, id, flags and mask are all uint32_t, so two of them swapped in a new
    // row still compile; compare a new row with its neighbours.
    uint32_t category;
    // The number by which callers ask the manager for the command, as PlvAxonExecuteWithSet does
    // through its context. Families of commands use a base and an offset: PLVAXON_GROWTH_FIRST to
    // + 10 takes eleven ids and PLVAXON_ICON_MARKER_PRIORITY_1 to + 8 takes nine, so other
    // commands must keep out of those runs. An id may stand in several rows: PLVAXON_BOUNDARY_DLG
    // has three, PLVAXON_RELATIONSHIP_DLG, PLVAXON_DELETE_BOUNDARY and PLVAXON_EDIT_PASTE two
    // each. Such rows agree in all their fields, so it makes no difference which one a lookup
    // meets; change them together.
    uint32_t id;
    // Spells the command's class, and so does not identify a row: L"ACollapseTopic" stands under
    // four ids and L"AMovePosition" under ten. Nothing ties the text to the getter in the same
    // row, so renaming a class leaves the old text here without a compile error. The rows point at
    // string literals, which live as long as the program, so the pointer may be passed on without
    // copying the characters.
    const wchar_t* name;
    // Zero or a combination of the AXON_FLAG_ bits, passed on unchanged. The flags go with the id
    // and not with the class: AEditFind carries kSet under PLVAXON_FIND_NEXT, PLVAXON_REPLACE and
    // PLVAXON_REPLACE_ALL, but 0 under PLVAXON_FIND_BEGIN_COUNT and PLVAXON_FIND_RESET_COUNT. They
    // do not decide whether a command can be handed a set: PlvAxonExecuteWithSet passes its
    // caller's set to Execute without consulting them, so a command with 0 here may still receive
    // one.
    uint32_t flags;
    // A word of independent bits, passed on unchanged; compare masks bit by bit and not by size.
    // For example 0x4000A2 is 0x400000 | 0x80 | 0x20 | 0x2, and 0x4000A0 is the same without 0x2.
    // Like the flags it goes with the id: ACollapseTopic has 0x4000A2 in three rows but 0x4000A0
    // for PLVAXON_COLLAPSE_MAP, and AMovePosition has 0x402000 for its eight numbered moves,
    // 0x400002 for PLVAXON_MOVE_TOPIC_PREV and 0x400004 for PLVAXON_MOVE_TOPIC_NEXT. Copying a row
    // for another id of the same class therefore means checking the mask again.
    uint32_t mask;
    // The getter stands here because its address is a constant and can sit in a constexpr table,
    // while the command object it answers comes into being only at run time. The type takes a
    // plain function or a static member function without parameters, and the return type has to be
    // exactly IKwzAxon*: a function answering a pointer to the derived command class does not
    // convert, even though the object pointer itself would. PlvInstallAxonTable calls it without a
    // null check, so each row must name a getter.
    IKwzAxon* (*axon)();
    // The UI-state callback, or null for a command that brings none. It is chosen per id:
    // AInsertTopic has its callback under PLVAXON_INSERT_TOPIC but null under
    // PLVAXON_INSERT_SUBTOPIC, and ADetailShowHide has one for PLVAXON_SHOW_TASK_INFO but none for
    // PLVAXON_SHOW_TASK_YEAR. It need not come from the row's own class either: PLVAXON_EDIT_CUT
    // borrows AClipboardCopy::_UpdateState and PLVAXON_INSERT_PARENT_TOPIC borrows
    // AInsertTopicBefore::_UpdateState. A change to one of those two callbacks therefore reaches
    // the borrowing command as well.
    AxonStateProc state;
};

// The four category values are list numbers and not mere labels: they run from 0 without a gap
// because the closing loop in PlvInstallAxonTable counts through them. This one has a single row,
// AGetBookPreview, so the install appends two entries to list 0, the command and the closing
// entry. That row has no flags, no mask bits and no state callback.
constexpr uint32_t kTest = 0;
// Eight rows go here, those that collapse, expand or show levels of topics. They all carry kSet
// and the mask bit 0x400000, and none has a state callback. Related commands are not necessarily
// in the same list: ADetailNextLevel and ADetailBalanceMap, which come from the same folder as
// these, are listed under kEditor, so look through both groups before adding a level command.
constexpr uint32_t kViewer = 1;
// By far the largest group, and the one in which the repeated ids occur; the copies of an id all
// stand in this same list. Its rows are not sorted by id or by class: the rows of AClipboardPaste,
// for instance, stand in two places far apart. Search the whole group for an id before adding or
// changing a row, because a second copy further down is easily missed.
constexpr uint32_t kEditor = 2;
// The last category, and the highest number the closing loop reaches. Thirteen rows go here: links
// and attachments, document properties, find and replace, print settings and the two font size
// steps. The split does not follow the classes' subjects strictly: AManageAttachment is here while
// AAddAttachment and ADeleteAttachment are under kEditor, and the font size steps are here while
// AFontShape is there. Moving a row to another category moves its command to another list, even if
// nothing else in the row changes.
constexpr uint32_t kFrame = 3;
// The three short names keep the rows narrow and add no meaning to the AXON_FLAG_ bits they stand
// for. This one is the usual value of a row that has flags at all; rows without flags write a
// literal 0. Both kinds occur side by side within one subject: AInsertBoundary has kSet while
// ADeleteBoundary has 0, so a new row's flags cannot be taken over from its neighbour unread.
constexpr uint32_t kSet = AXON_FLAG_PARAMSET;
// Both bits joined by a bitwise or, the same value as kSet | kAsk. Only PLVAXON_INPUT_SYMBOL uses
// it. Because the bits are independent, code that reads the flags has to test a bit with & and not
// compare the whole word: a comparison with AXON_FLAG_PARAMSET alone would miss this row.
constexpr uint32_t kSetAsk = AXON_FLAG_PARAMSET | AXON_FLAG_ASK;
// The ask bit without the parameter-set bit, used only by PLVAXON_THEME_COLOR_CHANGE. The row
// shows that the one bit does not imply the other, so a reader of the flags must not take an
// asking command for one that also has AXON_FLAG_PARAMSET set.
constexpr uint32_t kAsk = AXON_FLAG_ASK;

// The rows in table order, category by category.
constexpr AxonRow kRows[] = {
    {kTest, PLVAXON_GET_BOOK_PREVIEW, L"AGetBookPreview", 0, 0x0, &PlvGetBookPreviewAxon, nullptr},

    {kViewer, PLVAXON_COLLAPSE_TOPIC, L"ACollapseTopic", kSet, 0x4000A2, &ACollapseTopic::_GetInstance, nullptr},
    {kViewer, PLVAXON_COLLAPSE_MAP, L"ACollapseTopic", kSet, 0x4000A0, &ACollapseTopic::_GetInstance, nullptr},
    {kViewer, PLVAXON_EXPAND_TOPIC, L"ACollapseTopic", kSet, 0x4000A2, &ACollapseTopic::_GetInstance, nullptr},
    {kViewer, PLVAXON_EXPAND_TOPIC_EDITING, L"ACollapseTopic", kSet, 0x4000A2, &ACollapseTopic::_GetInstance, nullptr},
    {kViewer, PLVAXON_COLLAPSE_EXPAND_TOPIC, L"ACollapseExpandTopic", kSet, 0x4000A2,
     &ACollapseExpandTopic::_GetInstance, nullptr},
    {kViewer, PLVAXON_SHOW_1_LEVEL, L"AShow1Level", kSet, 0x4000A2, &AShow1Level::_GetInstance, nullptr},
    {kViewer, PLVAXON_SHOW_2_LEVEL, L"AShow2Level", kSet, 0x4000A2, &AShow2Level::_GetInstance, nullptr},
    {kViewer, PLVAXON_EXPAND_ALL, L"AExpandAllTopic", kSet, 0x4000A0, &AExpandAllTopic::_GetInstance, nullptr},

    {kEditor, PLVAXON_MOVE_FIRST, L"AMovePosition", 0, 0x402000, &AMovePosition::_GetInstance, nullptr},
    {kEditor, PLVAXON_MOVE_FIRST + 1, L"AMovePosition", 0, 0x402000, &AMovePosition::_GetInstance, nullptr},
    {kEditor, PLVAXON_MOVE_FIRST + 2, L"AMovePosition", 0, 0x402000, &AMovePosition::_GetInstance, nullptr},
    {kEditor, PLVAXON_MOVE_FIRST + 3, L"AMovePosition", 0, 0x402000, &AMovePosition::_GetInstance, nullptr},
    {kEditor, PLVAXON_MOVE_FIRST + 4, L"AMovePosition", 0, 0x402000, &AMovePosition::_GetInstance, nullptr},
    {kEditor, PLVAXON_MOVE_FIRST + 5, L"AMovePosition", 0, 0x402000, &AMovePosition::_GetInstance, nullptr},
    {kEditor, PLVAXON_MOVE_FIRST + 6, L"AMovePosition", 0, 0x402000, &AMovePosition::_GetInstance, nullptr},
    {kEditor, PLVAXON_MOVE_FIRST + 7, L"AMovePosition", 0, 0x402000, &AMovePosition::_GetInstance, nullptr},
    {kEditor, PLVAXON_MOVE_TOPIC_PREV, L"AMovePosition", 0, 0x400002, &AMovePosition::_GetInstance, nullptr},
    {kEditor, PLVAXON_MOVE_TOPIC_NEXT, L"AMovePosition", 0, 0x400004, &AMovePosition::_GetInstance, nullptr},
    {kEditor, PLVAXON_INSERT_TOPIC_RIBBON, L"AInsertTopic", kSet, 0xA0, &AInsertTopic::_GetInstance,
     &AInsertTopic::_UpdateState},
    {kEditor, PLVAXON_INSERT_TOPIC, L"AInsertTopic", kSet, 0xA0, &AInsertTopic::_GetInstance,
     &AInsertTopic::_UpdateState},
    {kEditor, PLVAXON_INSERT_TOPIC_SELECTION_PARENT, L"AInsertTopicSelectionParent", kSet, 0xA2,
     &AInsertTopicSelectionParent::_GetInstance, nullptr},
    {kEditor, PLVAXON_INSERT_TOPIC_BEFORE, L"AInsertTopicBefore", kSet, 0xA2, &AInsertTopicBefore::_GetInstance,
     &AInsertTopicBefore::_UpdateState},
    {kEditor, PLVAXON_INSERT_PARENT_TOPIC, L"AInsertTopicParent", kSet, 0xA2, &AInsertTopicParent::_GetInstance,
     &AInsertTopicBefore::_UpdateState},
    {kEditor, PLVAXON_INSERT_SUBTOPIC_RIBBON, L"AInsertTopic", kSet, 0xA0, &AInsertTopic::_GetInstance, nullptr},
    {kEditor, PLVAXON_INSERT_SUBTOPIC, L"AInsertTopic", kSet, 0xA0, &AInsertTopic::_GetInstance, nullptr},
    {kEditor, PLVAXON_INSERT_FLOATING_TOPIC, L"AInsertFloationgTopic", 0, 0x0, &AInsertFloationgTopic::_GetInstance,
     nullptr},
    {kEditor, PLVAXON_INSERT_MAIN_TOPIC, L"AInsertMainTopic", 0, 0x0, &AInsertMainTopic::_GetInstance, nullptr},
    {kEditor, PLVAXON_INSERT_CALLOUT, L"AInsertCallout", kSet, 0x2, &AInsertCallout::_GetInstance,
     &AInsertCallout::_UpdateState},
    {kEditor, PLVAXON_TOPIC_SHAPE_DLG, L"ATopicShapeDlg", kSet, 0xA2, &ATopicShapeDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_TOPIC_AUTOFIT, L"ATopicAutofit", kSet, 0x2, &ATopicAutofit::_GetInstance,
     &ATopicAutofit::_UpdateState},
    {kEditor, PLVAXON_BRANCH_SHAPE_DLG, L"ABranchShapeDlg", kSet, 0x2, &ABranchShapeDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_EDIT_TEXT_BOX, L"AChangeEditMode", 0, 0x0, &AChangeEditMode::_GetInstance, nullptr},
    {kEditor, PLVAXON_EDIT_MODE_TOGGLE, L"AChangeEditMode", 0, 0x400000, &AChangeEditMode::_GetInstance, nullptr},
    {kEditor, PLVAXON_DELETE_ALONE_TOPIC, L"ADeleteAloneTopic", 0, 0x2, &ADeleteAloneTopic::_GetInstance,
     &ADeleteAloneTopic::_UpdateState},
    {kEditor, PLVAXON_DELETE, L"ADelete", 0, 0x2, &ADelete::_GetInstance, &ADelete::_UpdateState},
    {kEditor, PLVAXON_INSERT_RELATIONSHIP, L"AInsertRelationship", 0, 0x0, &AInsertRelationship::_GetInstance, nullptr},
    {kEditor, PLVAXON_RELATIONSHIP_BEZIER, L"AInsertRelationship", 0, 0x0, &AInsertRelationship::_GetInstance, nullptr},
    {kEditor, PLVAXON_RELATIONSHIP_STRAIGHT, L"AInsertRelationship", 0, 0x0, &AInsertRelationship::_GetInstance,
     nullptr},
    {kEditor, PLVAXON_RELATIONSHIP_CURVED, L"AInsertRelationship", 0, 0x0, &AInsertRelationship::_GetInstance, nullptr},
    {kEditor, PLVAXON_RELATIONSHIP_ANGLED, L"AInsertRelationship", 0, 0x0, &AInsertRelationship::_GetInstance, nullptr},
    {kEditor, PLVAXON_RELATIONSHIP_DLG, L"ARelationShipDlg", kSet, 0x40, &ARelationShipDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_RELATIONSHIP_SHAPE_FIRST, L"ARelationshipShapeChange", kSet, 0x40,
     &ARelationshipShapeChange::_GetInstance, &ARelationshipShapeChange::_UpdateState},
    {kEditor, PLVAXON_RELATIONSHIP_SHAPE_FIRST + 1, L"ARelationshipShapeChange", kSet, 0x40,
     &ARelationshipShapeChange::_GetInstance, &ARelationshipShapeChange::_UpdateState},
    {kEditor, PLVAXON_RELATIONSHIP_SHAPE_FIRST + 2, L"ARelationshipShapeChange", kSet, 0x40,
     &ARelationshipShapeChange::_GetInstance, &ARelationshipShapeChange::_UpdateState},
    {kEditor, PLVAXON_RELATIONSHIP_SHAPE_FIRST + 3, L"ARelationshipShapeChange", kSet, 0x40,
     &ARelationshipShapeChange::_GetInstance, &ARelationshipShapeChange::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_DLG, L"ABoundaryDlg", kSet, 0x10, &ABoundaryDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_DELETE_BOUNDARY, L"ADeleteBoundary", 0, 0x4, &ADeleteBoundary::_GetInstance,
     &ADeleteBoundary::_UpdateState},
    {kEditor, PLVAXON_PICTURE_INSERT, L"ASomaPictureInsert", kSet, 0xA2, &ASomaPictureInsert::_GetInstance, nullptr},
    {kEditor, PLVAXON_DELETE_HYPERLINK, L"ADeleteHyperlink", 0, 0xA2, &ADeleteHyperlink::_GetInstance,
     &ADeleteHyperlink::_UpdateState},
    {kEditor, PLVAXON_PICTURE_DELETE, L"ASomaPictureDelete", 0, 0xA2, &ASomaPictureDelete::_GetInstance,
     &ASomaPictureDelete::_UpdateState},
    {kEditor, PLVAXON_PICTURE_UPDATE, L"ASomaPictureUpdate", kSet, 0xA2, &ASomaPictureUpdate::_GetInstance,
     &ASomaPictureUpdate::_UpdateState},
    {kEditor, PLVAXON_PICTURE_SAVE_AS, L"APictureSaveAs", kSet, 0x2, &APictureSaveAs::_GetInstance, nullptr},
    {kEditor, PLVAXON_RESET_PICTURE_SIZE, L"AResetPictureSize", kSet, 0x2, &AResetPictureSize::_GetInstance, nullptr},
    {kEditor, PLVAXON_INSERT_ICON_MARKER, L"AInsertSomaIconMarker", 0, 0xA2, &AInsertSomaIconMarker::_GetInstance,
     nullptr},
    {kEditor, PLVAXON_ADD_ICON_MARKER, L"AInsertSomaIconMarker", 0, 0x2, &AInsertSomaIconMarker::_GetInstance, nullptr},
    {kEditor, PLVAXON_REPLACE_ICON_MARKER, L"AIconMarkerReplaceWith", 0, 0x2, &AIconMarkerReplaceWith::_GetInstance,
     nullptr},
    {kEditor, PLVAXON_DELETE_ICON_MARKER, L"ADeleteSomaIconMarker", kSet, 0x2, &ADeleteSomaIconMarker::_GetInstance,
     &ADeleteSomaIconMarker::_UpdateState},
    {kEditor, PLVAXON_REMOVE_ALL_ICON_MARKERS, L"ARemoveAllIconMarker", 0, 0xA0, &ARemoveAllIconMarker::_GetInstance,
     nullptr},
    {kEditor, PLVAXON_NEXT_ICON_MARKER, L"AInsertSomaNextIconMarker", kSet, 0xA0,
     &AInsertSomaNextIconMarker::_GetInstance, nullptr},
    {kEditor, PLVAXON_REMOVE_ALL_PRIORITY_ICON_MARKERS, L"ARemoveAllPriorityIconMarker", kSet, 0xA0,
     &ARemoveAllPriorityIconMarker::_GetInstance, nullptr},
    {kEditor, PLVAXON_ICON_MARKER_PRIORITY_1, L"AInsertSomaIconMarkerPriority", kSet, 0xA2,
     &AInsertSomaIconMarkerPriority::_GetInstance, nullptr},
    {kEditor, PLVAXON_ICON_MARKER_PRIORITY_1 + 1, L"AInsertSomaIconMarkerPriority", kSet, 0xA2,
     &AInsertSomaIconMarkerPriority::_GetInstance, nullptr},
    {kEditor, PLVAXON_ICON_MARKER_PRIORITY_1 + 2, L"AInsertSomaIconMarkerPriority", kSet, 0xA2,
     &AInsertSomaIconMarkerPriority::_GetInstance, nullptr},
    {kEditor, PLVAXON_ICON_MARKER_PRIORITY_1 + 3, L"AInsertSomaIconMarkerPriority", kSet, 0xA2,
     &AInsertSomaIconMarkerPriority::_GetInstance, nullptr},
    {kEditor, PLVAXON_ICON_MARKER_PRIORITY_1 + 4, L"AInsertSomaIconMarkerPriority", kSet, 0xA2,
     &AInsertSomaIconMarkerPriority::_GetInstance, nullptr},
    {kEditor, PLVAXON_ICON_MARKER_PRIORITY_1 + 5, L"AInsertSomaIconMarkerPriority", kSet, 0xA2,
     &AInsertSomaIconMarkerPriority::_GetInstance, nullptr},
    {kEditor, PLVAXON_ICON_MARKER_PRIORITY_1 + 6, L"AInsertSomaIconMarkerPriority", kSet, 0xA2,
     &AInsertSomaIconMarkerPriority::_GetInstance, nullptr},
    {kEditor, PLVAXON_ICON_MARKER_PRIORITY_1 + 7, L"AInsertSomaIconMarkerPriority", kSet, 0xA2,
     &AInsertSomaIconMarkerPriority::_GetInstance, nullptr},
    {kEditor, PLVAXON_ICON_MARKER_PRIORITY_1 + 8, L"AInsertSomaIconMarkerPriority", kSet, 0xA2,
     &AInsertSomaIconMarkerPriority::_GetInstance, nullptr},
    {kEditor, PLVAXON_INSERT_TEXT_MARKER, L"AInsertSomaTextMarker", 0, 0xA2, &AInsertSomaTextMarker::_GetInstance,
     nullptr},
    {kEditor, PLVAXON_DELETE_TEXT_MARKER, L"ADeleteSomaTextMarker", 0, 0x2, &ADeleteSomaTextMarker::_GetInstance,
     &ADeleteSomaTextMarker::_UpdateState},
    {kEditor, PLVAXON_REMOVE_ALL_TEXT_MARKERS, L"ATextMarkerRemoveAll", 0, 0x0, &ATextMarkerRemoveAll::_GetInstance,
     nullptr},
    {kEditor, PLVAXON_INSERT_RESOURCE, L"AInsertSomaResource", 0, 0x2, &AInsertSomaResource::_GetInstance, nullptr},
    {kEditor, PLVAXON_DELETE_RESOURCE, L"ADeleteSomaResource", 0, 0x2, &ADeleteSomaResource::_GetInstance,
     &ADeleteSomaResource::_UpdateState},
    {kEditor, PLVAXON_SIGN_GROUP_INSERT, L"AMapSignGroupInsert", 0, 0x2, &AMapSignGroupInsert::_GetInstance, nullptr},
    {kEditor, PLVAXON_SIGN_GROUP_INSERT_RIBBON, L"AMapSignGroupInsert", 0, 0x2, &AMapSignGroupInsert::_GetInstance,
     nullptr},
    {kEditor, PLVAXON_SIGN_GROUP_RENAME, L"AMapSignGroupRename", 0, 0x2, &AMapSignGroupRename::_GetInstance, nullptr},
    {kEditor, PLVAXON_SIGN_GROUP_DELETE, L"AMapSignGroupDelete", 0, 0x2, &AMapSignGroupDelete::_GetInstance, nullptr},
    {kEditor, PLVAXON_SIGN_ITEM_INSERT, L"AMapSignItemInsert", 0, 0x2, &AMapSignItemInsert::_GetInstance, nullptr},
    {kEditor, PLVAXON_SIGN_ITEM_RENAME, L"AMapSignItemRename", 0, 0x2, &AMapSignItemRename::_GetInstance, nullptr},
    {kEditor, PLVAXON_SIGN_ITEM_DELETE, L"AMapSignItemDelete", 0, 0x2, &AMapSignItemDelete::_GetInstance, nullptr},
    {kEditor, PLVAXON_INSERT_NOTE, L"AInsertSomaNote", 0, 0xA2, &AInsertSomaNote::_GetInstance, nullptr},
    {kEditor, PLVAXON_DELETE_NOTE, L"ANoteDelete", 0, 0xA2, &ANoteDelete::_GetInstance, &ANoteDelete::_UpdateState},
    {kEditor, PLVAXON_TASK_INFO, L"ATaskInfo", 0, 0xA2, &ATaskInfo::_GetInstance, nullptr},
    {kEditor, PLVAXON_TASK_INFO_CLEAR, L"ATaskInfoClear", 0, 0x2, &ATaskInfoClear::_GetInstance, nullptr},
    {kEditor, PLVAXON_INPUT_SYMBOL, L"AInputSymbol", kSetAsk, 0xAA, &AInputSymbol::_GetInstance, nullptr},
    {kEditor, PLVAXON_DELETE_ATTACHMENT, L"ADeleteAttachment", 0, 0xA2, &ADeleteAttachment::_GetInstance,
     &ADeleteAttachment::_UpdateState},
    {kEditor, PLVAXON_DELETE_ATTACHMENT_FILE, L"ADeleteAttachmentItem", 0, 0x2, &ADeleteAttachmentItem::_GetInstance,
     &ADeleteAttachmentItem::_UpdateState},
    {kEditor, PLVAXON_BACKGROUND_PICTURE, L"ABackgroundInsertPicture", kSet, 0x0,
     &ABackgroundInsertPicture::_GetInstance, nullptr},
    {kEditor, PLVAXON_BACKGROUND_CLEAR, L"ABackgroundClear", kSet, 0x0, &ABackgroundClear::_GetInstance, nullptr},
    {kEditor, PLVAXON_BALANCE_MAP, L"ADetailBalanceMap", 0, 0x0, &ADetailBalanceMap::_GetInstance, nullptr},
    {kEditor, PLVAXON_EDIT_PASTE, L"AClipboardPaste", 0, 0x2, &AClipboardPaste::_GetInstance,
     &AClipboardPaste::_UpdateState},
    {kEditor, PLVAXON_EDIT_COPY, L"AClipboardCopy", 0, 0x400002, &AClipboardCopy::_GetInstance,
     &AClipboardCopy::_UpdateState},
    {kEditor, PLVAXON_EDIT_CUT, L"AClipboardCut", 0, 0x2, &AClipboardCut::_GetInstance, &AClipboardCopy::_UpdateState},
    {kEditor, PLVAXON_UNDO, L"AUndoRedo", 0, 0x0, &AUndoRedo::_GetInstance, &AUndoRedo::_UpdateState},
    {kEditor, PLVAXON_REDO, L"AUndoRedo", 0, 0x0, &AUndoRedo::_GetInstance, &AUndoRedo::_UpdateState},
    {kEditor, PLVAXON_SHOW_TASK_INFO, L"ADetailShowHide", 0, 0x400000, &ADetailShowHide::_GetInstance,
     &ADetailShowHide::_UpdateState},
    {kEditor, PLVAXON_SHOW_TASK_YEAR, L"ADetailShowHide", 0, 0x400000, &ADetailShowHide::_GetInstance, nullptr},
    {kEditor, PLVAXON_EDIT_FORMAT_COPY, L"AFormatCopy", kSet, 0x20000, &AFormatCopy::_GetInstance,
     &AFormatCopy::_UpdateState},
    {kEditor, PLVAXON_EDIT_FORMAT_COPY_RIBBON, L"AFormatCopy", kSet, 0x20000, &AFormatCopy::_GetInstance,
     &AFormatCopy::_UpdateState},
    {kEditor, PLVAXON_FORMAT_PASTE, L"AFormatPaste", kSet, 0x2, &AFormatPaste::_GetInstance, nullptr},
    {kEditor, PLVAXON_FORMAT_CLEAR, L"AFormatClear", 0, 0x0, &AFormatClear::_GetInstance, nullptr},
    {kEditor, PLVAXON_FORMAT_INCLUDE_FONT, L"AFormatIncludeFont", 0, 0x20000, &AFormatIncludeFont::_GetInstance,
     &AFormatIncludeFont::_UpdateState},
    {kEditor, PLVAXON_TEXT_SHAPE_DEFAULT, L"ATextShaeDefault", 0, 0xA2, &ATextShaeDefault::_GetInstance, nullptr},
    {kEditor, PLVAXON_SELECT_ALL, L"ASelectAll", 0, 0x400000, &ASelectAll::_GetInstance, nullptr},
    {kEditor, PLVAXON_SELECT_SIBLING, L"ASelectSibling", 0, 0x4000A4, &ASelectSibling::_GetInstance,
     &ASelectSibling::_UpdateState},
    {kEditor, PLVAXON_SELECT_DESCENDANTS, L"ASelectDescendants", 0, 0x4000A4, &ASelectDescendants::_GetInstance,
     nullptr},
    {kEditor, PLVAXON_SELECT_INVERT, L"ASelectInvert", 0, 0x400000, &ASelectInvert::_GetInstance, nullptr},
    {kEditor, PLVAXON_SELECT_CHILDREN, L"ASelectChilds", 0, 0x4000A4, &ASelectChilds::_GetInstance, nullptr},
    {kEditor, PLVAXON_SELECT_PARENT, L"ASelectParent", 0, 0x4000A4, &ASelectParent::_GetInstance, nullptr},
    {kEditor, PLVAXON_SELECT_SAME_LEVEL, L"ASelectSameLevel", 0, 0x4000A4, &ASelectSameLevel::_GetInstance, nullptr},
    {kEditor, PLVAXON_CANCEL, L"ACancel", 0, 0x400000, &ACancel::_GetInstance, nullptr},
    {kEditor, PLVAXON_CANCEL_LEAVE_TEXT, L"ACancel", 0, 0x400000, &ACancel::_GetInstance, nullptr},
    {kEditor, PLVAXON_CANCEL_TEXT, L"ACancelText", 0, 0x400000, &ACancelText::_GetInstance, nullptr},
    {kEditor, PLVAXON_CHAR_BOLD, L"AFontShape", 0, 0xA2, &AFontShape::_GetInstance, nullptr},
    {kEditor, PLVAXON_CHAR_ITALIC, L"AFontShape", 0, 0xA2, &AFontShape::_GetInstance, nullptr},
    {kEditor, PLVAXON_CHAR_UNDERLINE, L"AFontShape", 0, 0xA2, &AFontShape::_GetInstance, nullptr},
    {kEditor, PLVAXON_CHAR_STRIKETHROUGH, L"AFontShape", 0, 0xA2, &AFontShape::_GetInstance, nullptr},
    {kEditor, PLVAXON_ALIGNMENT_ALIGN_TEXT_LEFT, L"AParaAlign", kSet, 0xA2, &AParaAlign::_GetInstance,
     &AParaAlign::_UpdateState},
    {kEditor, PLVAXON_ALIGNMENT_ALIGN_TEXT_RIGHT, L"AParaAlign", kSet, 0xA2, &AParaAlign::_GetInstance,
     &AParaAlign::_UpdateState},
    {kEditor, PLVAXON_ALIGNMENT_ALIGN_TEXT_JUSTIFY, L"AParaAlign", kSet, 0xA2, &AParaAlign::_GetInstance,
     &AParaAlign::_UpdateState},
    {kEditor, PLVAXON_ALIGNMENT_ALIGN_TEXT_CENTER, L"AParaAlign", kSet, 0xA2, &AParaAlign::_GetInstance,
     &AParaAlign::_UpdateState},
    {kEditor, PLVAXON_CHAR_SHAPE_DLG, L"ACharShapeDlg", kSet, 0x2, &ACharShapeDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_PARA_SHAPE_DLG, L"AParaShapeDlg", kSet, 0x2, &AParaShapeDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_NEURON_SHAPE_DLG, L"ANeuronShapeDlg", kSet, 0x2, &ANeuronShapeDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_NEURON_PRESENT_DLG, L"ANeuronPresentDlg", kSet, 0x2, &ANeuronPresentDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_NEURON_BRANCH_DLG, L"ANeuronBranchDlg", kSet, 0x2, &ANeuronBranchDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_BRANCH_PRESENT_DLG, L"ABranchPresentDlg", kSet, 0x2, &ABranchPresentDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_BRANCH_ANCHOR_DLG, L"ABranchAnchorDlg", kSet, 0x2, &ABranchAnchorDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_PRESENTATION_TOPIC_APPLY, L"APresentationTopicApply", kSet, 0x2,
     &APresentationTopicApply::_GetInstance, nullptr},
    {kEditor, PLVAXON_PRESENTATION_BRANCH_APPLY, L"APresentationBranchApply", kSet, 0x2,
     &APresentationBranchApply::_GetInstance, nullptr},
    {kEditor, PLVAXON_PRESENTATION_BOUNDARY_APPLY, L"APresentationBoundaryApply", kSet, 0x12,
     &APresentationBoundaryApply::_GetInstance, nullptr},
    {kEditor, PLVAXON_PRESENTATION_RELATIONSHIP_APPLY, L"APresentationRelationshipApply", kSet, 0x40,
     &APresentationRelationshipApply::_GetInstance, nullptr},
    {kEditor, PLVAXON_IMAGE_DLG, L"AImageDlg", kSet, 0x2, &AImageDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_RELATIONSHIP_DLG, L"ARelationShipDlg", kSet, 0x40, &ARelationShipDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_BOUNDARY_DLG, L"ABoundaryDlg", kSet, 0x10, &ABoundaryDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_GROWTH_FIRST, L"AChangeGrowthDirection", kSet, 0xA2, &AChangeGrowthDirection::_GetInstance,
     &AChangeGrowthDirection::_UpdateState},
    {kEditor, PLVAXON_GROWTH_FIRST + 1, L"AChangeGrowthDirection", kSet, 0xA2, &AChangeGrowthDirection::_GetInstance,
     &AChangeGrowthDirection::_UpdateState},
    {kEditor, PLVAXON_GROWTH_FIRST + 2, L"AChangeGrowthDirection", kSet, 0xA2, &AChangeGrowthDirection::_GetInstance,
     &AChangeGrowthDirection::_UpdateState},
    {kEditor, PLVAXON_GROWTH_FIRST + 3, L"AChangeGrowthDirection", kSet, 0xA2, &AChangeGrowthDirection::_GetInstance,
     &AChangeGrowthDirection::_UpdateState},
    {kEditor, PLVAXON_GROWTH_FIRST + 4, L"AChangeGrowthDirection", kSet, 0xA2, &AChangeGrowthDirection::_GetInstance,
     &AChangeGrowthDirection::_UpdateState},
    {kEditor, PLVAXON_GROWTH_FIRST + 5, L"AChangeGrowthDirection", kSet, 0xA2, &AChangeGrowthDirection::_GetInstance,
     &AChangeGrowthDirection::_UpdateState},
    {kEditor, PLVAXON_GROWTH_FIRST + 6, L"AChangeGrowthDirection", kSet, 0xA2, &AChangeGrowthDirection::_GetInstance,
     &AChangeGrowthDirection::_UpdateState},
    {kEditor, PLVAXON_GROWTH_FIRST + 7, L"AChangeGrowthDirection", kSet, 0xA2, &AChangeGrowthDirection::_GetInstance,
     &AChangeGrowthDirection::_UpdateState},
    {kEditor, PLVAXON_GROWTH_FIRST + 8, L"AChangeGrowthDirection", kSet, 0xA2, &AChangeGrowthDirection::_GetInstance,
     &AChangeGrowthDirection::_UpdateState},
    {kEditor, PLVAXON_GROWTH_FIRST + 9, L"AChangeGrowthDirection", kSet, 0xA2, &AChangeGrowthDirection::_GetInstance,
     &AChangeGrowthDirection::_UpdateState},
    {kEditor, PLVAXON_GROWTH_FIRST + 10, L"AChangeGrowthDirection", kSet, 0xA2, &AChangeGrowthDirection::_GetInstance,
     &AChangeGrowthDirection::_UpdateState},
    {kEditor, PLVAXON_INSERT_BOUNDARY, L"AInsertBoundary", kSet, 0x82, &AInsertBoundary::_GetInstance,
     &AInsertBoundary::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_TRUMPET_STRAIGHT, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_TRUMPET_ZIGZAG, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_TRUMPET_SCALLOPS, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_TRUMPET_WAVES, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_TRUMPET_CURVED, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_POLYGON_STRAIGHT, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_POLYGON_ZIGZAG, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_POLYGON_SCALLOPS, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_POLYGON_WAVES, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_POLYGON_CURVED, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_RECTANGLE_STRAIGHT, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_RECTANGLE_ZIGZAG, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_RECTANGLE_SCALLOPS, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_RECTANGLE_WAVES, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_RECTANGLE_CURVED, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_SUMMARY_ELBOW, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_SUMMARY_SHEAREDELBOW, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_SUMMARY_ARC, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_BOUNDARY_SUMMARY_CURVE, L"ABoundaryUpdate", kSet, 0x82, &ABoundaryUpdate::_GetInstance,
     &ABoundaryUpdate::_UpdateState},
    {kEditor, PLVAXON_DELETE_BOUNDARY, L"ADeleteBoundary", 0, 0x4, &ADeleteBoundary::_GetInstance,
     &ADeleteBoundary::_UpdateState},
    {kEditor, PLVAXON_CALLOUT_ROUNDED_BALLOON, L"ACalloutShapeChange", kSet, 0x2, &ACalloutShapeChange::_GetInstance,
     &ACalloutShapeChange::_UpdateState},
    {kEditor, PLVAXON_CALLOUT_RECTANGLE_BALLOON, L"ACalloutShapeChange", kSet, 0x2, &ACalloutShapeChange::_GetInstance,
     &ACalloutShapeChange::_UpdateState},
    {kEditor, PLVAXON_CALLOUT_ELLIPSE_BALLOON, L"ACalloutShapeChange", kSet, 0x2, &ACalloutShapeChange::_GetInstance,
     &ACalloutShapeChange::_UpdateState},
    {kEditor, PLVAXON_DIRECT_INSERT_RELATIONSHIP, L"ADirectInsertRelationship", 0, 0x4,
     &ADirectInsertRelationship::_GetInstance, nullptr},
    {kEditor, PLVAXON_RELATIONSHIP_DLG_RIBBON, L"ARelationShipDlg", kSet, 0x40, &ARelationShipDlg::_GetInstance,
     nullptr},
    {kEditor, PLVAXON_BOUNDARY_DLG, L"ABoundaryDlg", kSet, 0x10, &ABoundaryDlg::_GetInstance, nullptr},
    {kEditor, PLVAXON_TOPIC_REPLACE_TEXT, L"ATopicReplaceText", kSet, 0x2, &ATopicReplaceText::_GetInstance, nullptr},
    {kEditor, PLVAXON_NOTE_REPLACE_TEXT, L"ANoteReplaceText", kSet, 0x2, &ANoteReplaceText::_GetInstance, nullptr},
    {kEditor, PLVAXON_THEME_COLOR_CHANGE, L"AThemeColorChange", kAsk, 0x0, &AThemeColorChange::_GetInstance, nullptr},
    {kEditor, PLVAXON_ADD_ATTACHMENT, L"AAddAttachment", kSet, 0xA2, &AAddAttachment::_GetInstance, nullptr},
    {kEditor, PLVAXON_ADD_ATTACHMENT_RIBBON, L"AAddAttachment", kSet, 0xA2, &AAddAttachment::_GetInstance, nullptr},
    {kEditor, PLVAXON_PICTURE_INSERT_RIBBON, L"ASomaPictureInsert", kSet, 0xA2, &ASomaPictureInsert::_GetInstance,
     nullptr},
    {kEditor, PLVAXON_DETAIL_NEXT_LEVEL, L"ADetailNextLevel", kSet, 0x4000A0, &ADetailNextLevel::_GetInstance, nullptr},
    {kEditor, PLVAXON_ALIGN_FIRST, L"ATopicAlignSit", kSet, 0x0, &ATopicAlignSit::_GetInstance,
     &ATopicAlignSit::_UpdateState},
    {kEditor, PLVAXON_ALIGN_FIRST + 1, L"ATopicAlignSit", kSet, 0x0, &ATopicAlignSit::_GetInstance,
     &ATopicAlignSit::_UpdateState},
    {kEditor, PLVAXON_ALIGN_FIRST + 2, L"ATopicAlignSit", kSet, 0x0, &ATopicAlignSit::_GetInstance,
     &ATopicAlignSit::_UpdateState},
    {kEditor, PLVAXON_ALIGN_FIRST + 3, L"ATopicAlignSit", kSet, 0x0, &ATopicAlignSit::_GetInstance,
     &ATopicAlignSit::_UpdateState},
    {kEditor, PLVAXON_ALIGN_FIRST + 4, L"ATopicAlignSit", kSet, 0x0, &ATopicAlignSit::_GetInstance,
     &ATopicAlignSit::_UpdateState},
    {kEditor, PLVAXON_ALIGN_FIRST + 5, L"ATopicAlignSit", kSet, 0x0, &ATopicAlignSit::_GetInstance,
     &ATopicAlignSit::_UpdateState},
    {kEditor, PLVAXON_ALIGN_SIZE_FIRST, L"ATopicAlignSize", kSet, 0x0, &ATopicAlignSize::_GetInstance,
     &ATopicAlignSize::_UpdateState},
    {kEditor, PLVAXON_ALIGN_SIZE_FIRST + 1, L"ATopicAlignSize", kSet, 0x0, &ATopicAlignSize::_GetInstance,
     &ATopicAlignSize::_UpdateState},
    {kEditor, PLVAXON_ALIGN_SIZE_FIRST + 2, L"ATopicAlignSize", kSet, 0x0, &ATopicAlignSize::_GetInstance,
     &ATopicAlignSize::_UpdateState},
    {kEditor, PLVAXON_ALIGN_DISTRIBUTE, L"ATopicAlignDistribute", kSet, 0x0, &ATopicAlignDistribute::_GetInstance,
     &ATopicAlignDistribute::_UpdateState},
    {kEditor, PLVAXON_SORT, L"ASort", kSet, 0xA0, &ASort::_GetInstance, nullptr},
    {kEditor, PLVAXON_GRID_SHOW_HIDE, L"AGridShowHide", kSet, 0x420000, &AGridShowHide::_GetInstance, nullptr},
    {kEditor, PLVAXON_GRID_SHOW_HIDE_RIBBON, L"AGridShowHide", kSet, 0x420000, &AGridShowHide::_GetInstance, nullptr},
    {kEditor, PLVAXON_GRID_SETTING, L"AGridSetting", kSet, 0x420000, &AGridSetting::_GetInstance, nullptr},
    {kEditor, PLVAXON_EDIT_PASTE_AGAIN, L"AClipboardPaste", 0, 0x2, &AClipboardPaste::_GetInstance,
     &AClipboardPaste::_UpdateState},
    {kEditor, PLVAXON_EDIT_PASTE, L"AClipboardPaste", 0, 0x2, &AClipboardPaste::_GetInstance,
     &AClipboardPaste::_UpdateState},
    {kEditor, PLVAXON_PASTE_INSIDE, L"AClipboardPasteInside", 0, 0x2, &AClipboardPasteInside::_GetInstance,
     &AClipboardPasteInside::_UpdateState},
    {kEditor, PLVAXON_PASTE_HYPERLINK, L"AClipboardPasteHyperlink", kSet, 0x2, &AClipboardPasteHyperlink::_GetInstance,
     &AClipboardPasteHyperlink::_UpdateState},
    {kEditor, PLVAXON_PASTE_BITMAP, L"AClipboardPasteBitmap", kSet, 0x2, &AClipboardPasteBitmap::_GetInstance,
     &AClipboardPasteBitmap::_UpdateState},
    {kEditor, PLVAXON_PASTE_CALLOUT, L"AClipboardPasteCallout", kSet, 0x2, &AClipboardPasteCallout::_GetInstance,
     &AClipboardPasteCallout::_UpdateState},
    {kEditor, PLVAXON_PASTE_NOTE, L"AClipboardPasteNote", 0, 0x2, &AClipboardPasteNote::_GetInstance,
     &AClipboardPasteNote::_UpdateState},
    {kEditor, PLVAXON_PASTE_MULTILINE_SUBTOPICS, L"AClipboardPasteMultilineSubtopics", kSet, 0x2,
     &AClipboardPasteMultilineSubtopics::_GetInstance, &AClipboardPasteMultilineSubtopics::_UpdateState},
    {kEditor, PLVAXON_NOTE_ROLL_UNROLL, L"ANoteRollUnroll", kSet, 0x2, &ANoteRollUnroll::_GetInstance, nullptr},
    {kEditor, PLVAXON_ZOOM_FIT_MAP, L"AZoomFitMap", kSet, 0x400000, &AZoomFitMap::_GetInstance, nullptr},
    {kEditor, PLVAXON_ZOOM_FIT_SELECTION, L"AZoomFitMap", kSet, 0x400000, &AZoomFitMap::_GetInstance, nullptr},

    {kFrame, PLVAXON_HYPERLINK, L"AHyperlink", kSet, 0xA2, &AHyperlink::_GetInstance, &AHyperlink::_UpdateState},
    {kFrame, PLVAXON_MANAGE_ATTACHMENT, L"AManageAttachment", kSet, 0xA2, &AManageAttachment::_GetInstance,
     &AManageAttachment::_UpdateState},
    {kFrame, PLVAXON_DOC_PROPERTIES, L"ADocPropertiesPageDlg", kSet, 0x400000, &ADocPropertiesPageDlg::_GetInstance,
     nullptr},
    {kFrame, PLVAXON_FIND_DIALOG, L"AEditFindReplaceDlg", kSet, 0x400000, &AEditFindReplaceDlg::_GetInstance, nullptr},
    {kFrame, PLVAXON_REPLACE_DIALOG, L"AEditFindReplaceDlg", kSet, 0x0, &AEditFindReplaceDlg::_GetInstance, nullptr},
    {kFrame, PLVAXON_FIND_NEXT, L"AEditFind", kSet, 0x400000, &AEditFind::_GetInstance, &AEditFind::_UpdateState},
    {kFrame, PLVAXON_FIND_BEGIN_COUNT, L"AEditFind", 0, 0x400000, &AEditFind::_GetInstance, nullptr},
    {kFrame, PLVAXON_FIND_RESET_COUNT, L"AEditFind", 0, 0x400000, &AEditFind::_GetInstance, nullptr},
    {kFrame, PLVAXON_REPLACE, L"AEditFind", kSet, 0x0, &AEditFind::_GetInstance, nullptr},
    {kFrame, PLVAXON_REPLACE_ALL, L"AEditFind", kSet, 0x0, &AEditFind::_GetInstance, nullptr},
    {kFrame, PLVAXON_PRINT_INFO, L"AMacPrinfInfo", kSet, 0x0, &AMacPrinfInfo::_GetInstance, nullptr},
    {kFrame, PLVAXON_FONT_SIZE_BIGGER, L"AFontStyleSizeBiggerAndSmaller", 0, 0xA2,
     &AFontStyleSizeBiggerAndSmaller::_GetInstance, nullptr},
    {kFrame, PLVAXON_FONT_SIZE_SMALLER, L"AFontStyleSizeBiggerAndSmaller", 0, 0xA2,
     &AFontStyleSizeBiggerAndSmaller::_GetInstance, nullptr},
};

}  // namespace

// Has to run before a command is looked up by id, since it is what puts these rows into the
// module's lists. It takes nothing and reports nothing: the first call does all the work, later
// calls return at once. There is no counterpart that takes the table down; the hook installed near
// the end empties the data stores only and leaves lists and index alone. To add a command, include
// its header, add a row under its category and leave this function as it is; only a new category
// needs a change here.
void PlvInstallAxonTable()
{
    // Local to the function and shared by all calls in the process, it starts out false before the
    // first call and nothing sets it back. The table is therefore filled at most once for the life
    // of the process and not once for each engine: starting an engine again after a stop does not
    // rebuild the lists through this function.
    static bool installed = false;
    // Without this return a second call would append all the rows again behind the closing entries
    // of the first, and add a second closing entry to each list. The lists are only ever appended
    // to here, never emptied first, so the guard is what keeps the contents right. It skips the
    // two hook installs as well, so whatever hooks are in place by then stay untouched.
    if (installed)
        return;
    // Raised before the work and not after it, because the loop below calls out to a getter for
    // each row. Should a getter or a command's constructor lead back here, the nested call finds
    // the flag up and returns, and the outer call goes on to finish the table. Raised at the end,
    // the same nested call would start a second pass in the middle of the first.
    installed = true;
    // The four lists and the index are all reached through this one object, fetched once, so the
    // index is certain to be made over the same lists the rows went into. The pointer is used
    // without a check, which means PlvGetAxonBase has to be able to answer an object by the time
    // this function is called. It is not released here.
    CPlvAxonBase* module = PlvGetAxonBase();
    // Turns a row into an entry: the category selects the list, row.axon() is called to get the
    // instance, and the other fields are copied in the order AxonInfo takes them, so a change to
    // that order must be followed here. For PLVAXON_EDIT_CUT, list 2 receives its id,
    // L"AClipboardCut", 0, 0x2, the instance and AClipboardCopy::_UpdateState. Entries keep the
    // table's order within a list. The getter runs once per row, ten times for AMovePosition, and
    // a command made on first use, such as AGetBookPreview, is constructed here if nothing asked
    // for it earlier.
    for (const AxonRow& row : kRows)
        module->_GetAxonList(row.category)->push_back({row.id, row.name, row.flags, row.mask, row.axon(), row.state});
    // Appends one value-initialised entry to each list as its end mark. It needs a loop of its own
    // after the rows, because push_back only adds at the end: an end mark written earlier would
    // stand in front of real commands. List 0, for example, receives AGetBookPreview and then the
    // mark. The bound 4 is kFrame + 1 written out, so a fifth category has to raise it or its list
    // stays without an end mark. A category that had no rows would still get one.
    for (uint32_t category = 0; category < 4; ++category)
        module->_GetAxonList(category)->push_back(AxonInfo{});
    // Comes after both loops so that the module sees complete lists, end marks included. An entry
    // appended below this line would be too late for this pass, so any further source of commands
    // has to be added above it. The call stands outside the loops because one pass over the
    // finished lists is enough.
    module->_IndexAxons();
    // Hands over the address only; nothing is emptied at this point. The two data stores are
    // function-local statics that outlive an engine stop, so without this hook the sets kept by
    // the format painter, the sort command and the print panel would stay until the process ends.
    // When the hook runs it may be the first to touch a store: the store is then made empty and
    // cleared, which does no harm.
    PlvEngineStopProc::Install(&PlvReleaseAxonDataStores);
    // Both functions go over in one braced value, the getter first and the applier second, so the
    // print-info hook is never installed with only half of the pair. This is a way in beside the
    // table: the PLVAXON_PRINT_INFO row leads to the AMacPrinfInfo command, while a caller of the
    // hook reaches the two set functions directly, without a command lookup. A change to how print
    // settings are read or applied should keep both ways in mind.
    PlvPrintInfoProc::Install({&PlvGetBookPrintInfoSet, &PlvApplyPrintInfoSet});
}
