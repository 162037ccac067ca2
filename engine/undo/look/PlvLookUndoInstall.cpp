#include "engine/undo/look/PlvLookUndoInstall.h"

#include <new>

#include "engine/undo/look/CPlvUndoItemChangeThemeColor.h"
#include "engine/undo/look/CPlvUndoItemCtrlPresentShape.h"
#include "engine/undo/look/CPlvUndoItemInsertDeleteCopySignItem.h"
#include "engine/undo/look/CPlvUndoItemInsertDeleteSignGroup.h"
#include "engine/undo/look/CPlvUndoItemMapBackground.h"
#include "engine/undo/look/CPlvUndoItemPresentShape.h"
#include "engine/undo/look/CPlvUndoItemSignGroupProperty.h"
#include "engine/undo/look/CPlvUndoItemSignItemProperty.h"
#include "engine/undo/look/CPlvUndoItemSomaShape.h"

namespace {

// A maker: a new item of the kind without references, as its kind interface.
template <class Kind, class Interface>
Interface* New()
{
    return new (std::nothrow) BaseComObject<Kind>();
}

}  // namespace

void PlvLookUndoInstall()
{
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
    look.newChangeThemeColor = &New<CPlvUndoItemChangeThemeColor, IPlvUndoItemChangeThemeColor>;
    look.newPresentShape = &New<CPlvUndoItemPresentShape, IPlvUndoItemPresentShape>;
    look.newRelationshipShape = &New<CPlvUndoItemRelationshipShape, IPlvUndoItemSomaShape>;
    look.newPictureShape = &New<CPlvUndoItemPictureShape, IPlvUndoItemSomaShape>;
    look.newBoundaryShape = &New<CPlvUndoItemBoundaryShape, IPlvUndoItemSomaShape>;
    look.newMapBackground = &New<CPlvUndoItemMapBackground, IPlvUndoItemMapBackground>;

    PlvSomaUndoMaker::Get().newCtrlPresentShape = &New<CPlvUndoItemCtrlPresentShape, IPlvUndoItemCtrlPresentShape>;

    PLVSIGNUNDOMAKER& signs = PlvSignUndoMaker::Get();
    signs.newInsertDeleteSignGroup = &New<CPlvUndoItemInsertDeleteSignGroup, IPlvUndoItemInsertDeleteSignGroup>;
    signs.newInsertDeleteCopySignItem =
        &New<CPlvUndoItemInsertDeleteCopySignItem, IPlvUndoItemInsertDeleteCopySignItem>;
    signs.newSignGroupProperty = &New<CPlvUndoItemSignGroupProperty, IPlvUndoItemSignGroupProperty>;
    signs.newSignItemProperty = &New<CPlvUndoItemSignItemProperty, IPlvUndoItemSignItemProperty>;
}
