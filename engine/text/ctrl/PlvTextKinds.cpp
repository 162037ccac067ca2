/*
 * Registers the field kinds first, then the column definition kind.
 */
#include "engine/text/ctrl/PlvTextKinds.h"

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/field/PlvFieldKinds.h"

void PlvRegisterTextKinds()
{
    PlvRegisterFieldKinds();
    PlvRegisterColDef();
}
