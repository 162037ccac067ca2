/*
 * Reports set id 545 but answers false to both filling and execution, touching neither set.
 */
#include "commands/format/AGridSetting.h"

IKwzAxon* AGridSetting::_GetInstance()
{
    static AGridSetting axon;
    return &axon;
}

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
