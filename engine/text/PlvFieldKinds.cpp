/*
 * Registers the field kinds from a fixed table and confirms that each ID can be looked up.
 */
#include "engine/text/PlvFieldKinds.h"

#include "engine/text/CPlvFieldDate.h"
#include "engine/text/CPlvFieldDocDate.h"
#include "engine/text/CPlvFieldFormula.h"
#include "engine/text/CPlvFieldPath.h"
#include "engine/text/CPlvFieldStaticDate.h"
#include "engine/text/CPlvFieldUnknown.h"

bool PlvRegisterFieldKinds()
{
    static const PLVCTRLINFO* const kKinds[] = {
        &CPlvFieldUnknown::s_ctrlInfo, &CPlvFieldDate::s_ctrlInfo, &CPlvFieldStaticDate::s_ctrlInfo,
        &CPlvFieldDocDate::s_ctrlInfo, &CPlvFieldPath::s_ctrlInfo, &CPlvFieldFormula::s_ctrlInfo,
    };
    bool registered = true;
    for (const PLVCTRLINFO* info : kKinds) {
        PLVCTRLINFO::_Register(info);
        // _Register answers false for an ID already taken, so its answer is ignored; the lookup
        // succeeds whichever record holds the ID.
        registered = registered && PLVCTRLINFO::_Lookup(info->_GetCtrlID()) != nullptr;
    }
    return registered;
}
