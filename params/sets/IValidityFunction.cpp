/*
 * Creates the process's two shared validators, which hold no data of their own.
 */
#include "params/sets/IValidityFunction.h"

Validate_NULL g_validateNull;
CheckRangeNumMinMax<2, int, 1, 0, 1> g_validateSwitch;
