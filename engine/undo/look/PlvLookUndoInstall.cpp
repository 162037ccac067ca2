/*
 * Makes the undo steps for look and signs available to the rest of the engine in one call. It
 * first passes the info record of each item class to the registry, then fills slots in three
 * shared maker tables with functions built from one template. Each function pairs a concrete item
 * class with the interface its callers work with, so code that records a step can go through a
 * table slot without knowing the concrete class.
 */
#include "engine/undo/look/PlvLookUndoInstall.h"

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/look/CPlvUndoItemChangeThemeColor.h"
#include "engine/undo/look/CPlvUndoItemCtrlPresentShape.h"
#include "engine/undo/look/CPlvUndoItemInsertDeleteCopySignItem.h"
#include "engine/undo/look/CPlvUndoItemInsertDeleteSignGroup.h"
#include "engine/undo/look/CPlvUndoItemMapBackground.h"
#include "engine/undo/look/CPlvUndoItemPresentShape.h"
#include "engine/undo/look/CPlvUndoItemSignGroupProperty.h"
#include "engine/undo/look/CPlvUndoItemSignItemProperty.h"
#include "engine/undo/look/CPlvUndoItemSomaShape.h"

void PlvLookUndoInstall()
{
    // Each record is passed by address and belongs to its class, so it must stay alive as long as
    // the registry may refer to it.
    PlvRegisterUndoItemInfo(&CPlvUndoItemChangeThemeColor::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemInsertDeleteSignGroup::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemInsertDeleteCopySignItem::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemSignGroupProperty::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemSignItemProperty::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemCtrlPresentShape::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemPresentShape::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemRelationshipShape::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemPictureShape::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemBoundaryShape::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemMapBackground::s_info);

    PLVLOOKUNDOMAKER& look = PlvLookUndoMaker::Get();
    look.newChangeThemeColor = &PlvUndoKindMaker<CPlvUndoItemChangeThemeColor, IPlvUndoItemChangeThemeColor>;
    look.newPresentShape = &PlvUndoKindMaker<CPlvUndoItemPresentShape, IPlvUndoItemPresentShape>;
    // The next three slots share the interface IPlvUndoItemSomaShape but make different classes,
    // so the slot a caller picks, not the interface, decides which item it gets.
    look.newRelationshipShape = &PlvUndoKindMaker<CPlvUndoItemRelationshipShape, IPlvUndoItemSomaShape>;
    look.newPictureShape = &PlvUndoKindMaker<CPlvUndoItemPictureShape, IPlvUndoItemSomaShape>;
    look.newBoundaryShape = &PlvUndoKindMaker<CPlvUndoItemBoundaryShape, IPlvUndoItemSomaShape>;
    look.newMapBackground = &PlvUndoKindMaker<CPlvUndoItemMapBackground, IPlvUndoItemMapBackground>;

    // The control form of the shape item goes into a separate table from the plain newPresentShape
    // above.
    PlvSomaUndoMaker::Get().newCtrlPresentShape =
        &PlvUndoKindMaker<CPlvUndoItemCtrlPresentShape, IPlvUndoItemCtrlPresentShape>;

    PLVSIGNUNDOMAKER& signs = PlvSignUndoMaker::Get();
    signs.newInsertDeleteSignGroup =
        &PlvUndoKindMaker<CPlvUndoItemInsertDeleteSignGroup, IPlvUndoItemInsertDeleteSignGroup>;
    signs.newInsertDeleteCopySignItem =
        &PlvUndoKindMaker<CPlvUndoItemInsertDeleteCopySignItem, IPlvUndoItemInsertDeleteCopySignItem>;
    signs.newSignGroupProperty = &PlvUndoKindMaker<CPlvUndoItemSignGroupProperty, IPlvUndoItemSignGroupProperty>;
    signs.newSignItemProperty = &PlvUndoKindMaker<CPlvUndoItemSignItemProperty, IPlvUndoItemSignItemProperty>;
}
