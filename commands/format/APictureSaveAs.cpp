/*
 * Names the shape set as the one this command works with.
 */
#include "commands/format/APictureSaveAs.h"

#include "commands/edit/PlvPictureSets.h"
#include "params/PlvHostIds.h"

uint32_t APictureSaveAs::OnGetSetID()
{
    return PLVSET_SHAPE;
}
