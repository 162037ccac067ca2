/*
 * Empties a control's property set by assigning a fresh one, unless already empty.
 */
#include "engine/text/ctrl/CPlvPropCtrl.h"

void CPlvPropCtrl::_ResetProperty()
{
    CKwzParameterSet& properties = _GetPropertySet();
    if (!properties.IsEmpty())
        properties = CKwzParameterSet();
}
