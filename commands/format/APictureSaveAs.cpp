#include "commands/format/APictureSaveAs.h"

#include "commands/edit/PlvPictureSets.h"

IKwzAxon* APictureSaveAs::_GetInstance()
{
    static APictureSaveAs axon;
    return &axon;
}

uint32_t APictureSaveAs::OnGetSetID()
{
    return PLVPICTURE_SET_SHAPE;
}
