// Keeps every slot that the engine's start-up fills, for the test's life: the test
// starts the engine the way the host does (PlvEngineInit) and leaves the process with
// the slots it found. Declare it before anything the started engine makes.
#pragma once

#include "engine/book/CPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvSomaInfoCtx.h"
#include "engine/edit/IPlvTopicInfoCtx.h"
#include "engine/files/IPlvFilterManager.h"
#include "engine/format/PlvListFormatting.h"
#include "engine/format/PlvPaginateTo.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "engine/undo/PlvMappingUndoItems.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "engine/undo/PlvShapeObjectUndoItems.h"
#include "engine/undo/PlvSignUndoItems.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "engine/undo/PlvTextUndoItems.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "engine/view/PlvViewContainerFactory.h"
#include "engine/view/motion/PlvHandOverMotions.h"
#include "engine/view/motion/PlvModeMotions.h"

struct ScopedEngineLayers {
    // Each keeps the value it finds and puts it back.
    template <class Slot>
    struct Kept : Slot::Scoped {
        Kept() : Slot::Scoped(Slot::Get()) {}
    };

    Kept<PlvMappingToProc> mapping;
    Kept<PlvFormatterMaker> formatters;
    Kept<PlvListFormatter> listFormatter;
    Kept<PlvListPaginator> listPaginator;
    Kept<PlvNervePaginator> nervePaginator;
    Kept<PlvListPosValidator> listValidator;
    Kept<PlvNervePosValidator> nerveValidator;
    Kept<PlvMapPosValidator> mapValidator;
    Kept<PlvEngineExitProc> exit;
    Kept<PlvSelectionUndoMaker> selectionUndo;
    Kept<PlvTextUndoMaker> textUndo;
    Kept<PlvCtrlUndoMaker> ctrlUndo;
    Kept<PlvLookUndoMaker> lookUndo;
    Kept<PlvSignUndoMaker> signUndo;
    Kept<PlvTopicUndoMaker> topicUndo;
    Kept<PlvSomaUndoMaker> somaUndo;
    Kept<PlvTextShapeUndoMaker> textShapeUndo;
    Kept<PlvMappingUndoMaker> mappingUndo;
    Kept<PlvShapeObjectUndoMaker> shapeObjectUndo;
    Kept<PlvUndoManagerFactory> undoManagers;
    Kept<PlvMarkerMaker> markers;
    Kept<PlvSomaInfoCtxMaker> somaInfo;
    Kept<PlvTopicInfoCtxMaker> topicInfo;
    Kept<PlvViewContainerFactory> viewContainers;
    Kept<PlvHandOverMotions> handOvers;
    Kept<PlvModeMotions> modes;
    Kept<PlvAttachmentManagerProcs> attachments;
    Kept<PlvFilterManagerProcs> filters;
};
