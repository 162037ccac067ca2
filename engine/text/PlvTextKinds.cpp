/*
 * Runs the field kinds' registration, then the column definition's.
 */
#include "engine/text/PlvTextKinds.h"

#include "engine/text/CPlvColDef.h"
#include "engine/text/PlvFieldKinds.h"

void PlvRegisterTextKinds()
{
    PlvRegisterFieldKinds();
    PlvRegisterColDef();
}
