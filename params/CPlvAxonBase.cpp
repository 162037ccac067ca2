/*
 * Keeps the command module in a function-local static, so callers share it and must not delete it.
 */
#include "params/CPlvAxonBase.h"

CPlvAxonBase* PlvGetAxonBase()
{
    static CPlvAxonBase module;
    return &module;
}
