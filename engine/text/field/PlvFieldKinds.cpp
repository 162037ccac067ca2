/*
 * Enters a fixed table of field control records into the control registry, then looks them up by
 * id until one is missing.
 */
#include "engine/text/field/PlvFieldKinds.h"

#include "engine/text/field/CPlvFieldDate.h"
#include "engine/text/field/CPlvFieldDocDate.h"
#include "engine/text/field/CPlvFieldFormula.h"
#include "engine/text/field/CPlvFieldPath.h"
#include "engine/text/field/CPlvFieldStaticDate.h"
#include "engine/text/field/CPlvFieldUnknown.h"

bool PlvRegisterFieldKinds()
{
    static const PLVCTRLINFO* const kKinds[] = {
        &CPlvFieldUnknown::s_ctrlInfo, &CPlvFieldDate::s_ctrlInfo, &CPlvFieldStaticDate::s_ctrlInfo,
        &CPlvFieldDocDate::s_ctrlInfo, &CPlvFieldPath::s_ctrlInfo, &CPlvFieldFormula::s_ctrlInfo,
    };
    bool registered = true;
    for (const PLVCTRLINFO* info : kKinds) {
        PLVCTRLINFO::_Register(info);
        // _Register stays outside the && so that a missing kind ends only the lookups, while the
        // later kinds are still entered.
        registered = registered && PLVCTRLINFO::_Lookup(info->_GetCtrlID()) != nullptr;
    }
    return registered;
}
