/*
 * Names the shape set as the one this command uses.
 */
#include "commands/format/links/APictureSaveAs.h"

#include "commands/edit/pictures/PlvPictureSets.h"
#include "params/PlvHostIds.h"

uint32_t APictureSaveAs::OnGetSetID()
{
    return PLVSET_SHAPE;
}
