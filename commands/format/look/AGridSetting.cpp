/*
 * Names set 545 but answers false to both initialising and executing.
 */
#include "commands/format/look/AGridSetting.h"

uint32_t AGridSetting::OnGetSetID()
{
    return 545;
}

bool AGridSetting::OnInitialize(CKwzParameterSet&)
{
    return false;
}

bool AGridSetting::OnExecute(CKwzParameterSet&)
{
    return false;
}
