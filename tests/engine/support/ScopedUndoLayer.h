// The undo layer installed for a test's life: every undo item kind registered, the
// makers of the kinds other layers record, the undo manager's maker and the real
// controllers' maker; every slot is put back afterwards.
#pragma once

#include "engine/edit/CPlvMarker.h"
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
#include "engine/undo/PlvUndoInstall.h"
#include "engine/undo/PlvUndoManagerFactory.h"

struct ScopedUndoLayer {
    ScopedUndoLayer() { PlvUndoInstall(); }

    PlvSelectionUndoMaker::Scoped selection{PLVSELECTIONUNDOMAKER{}};
    PlvTextUndoMaker::Scoped text{PLVTEXTUNDOMAKER{}};
    PlvCtrlUndoMaker::Scoped ctrl{PLVCTRLUNDOMAKER{}};
    PlvLookUndoMaker::Scoped look{PLVLOOKUNDOMAKER{}};
    PlvSignUndoMaker::Scoped sign{PLVSIGNUNDOMAKER{}};
    PlvTopicUndoMaker::Scoped topic{PLVTOPICUNDOMAKER{}};
    PlvSomaUndoMaker::Scoped soma{PLVSOMAUNDOMAKER{}};
    PlvTextShapeUndoMaker::Scoped textShape{PLVTEXTSHAPEUNDOMAKER{}};
    PlvMappingUndoMaker::Scoped mapping{PLVMAPPINGUNDOMAKER{}};
    PlvShapeObjectUndoMaker::Scoped shapeObject{PLVSHAPEOBJECTUNDOMAKER{}};
    PlvUndoManagerFactory::Scoped factory{nullptr};
    PlvMarkerMaker::Scoped marker{&PlvNewMarker};
};
