#include "commands/format/APictureSaveAs.h"

#include "commands/edit/PlvPictureSets.h"

uint32_t APictureSaveAs::OnGetSetID()
{
    return PLVPICTURE_SET_SHAPE;
}
