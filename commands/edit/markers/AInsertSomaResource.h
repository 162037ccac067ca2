// A resource switched on or off (33038) on the caret topic or the selected topics: new
// resources are appended to an item's list, and an item that loses its last resource but
// carries a task stays. Without targets the run answers false.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/edit/signs/CPlvSignListInsert.h"

class AInsertSomaResource : public TPlvAxon<AInsertSomaResource, CPlvSignListInsert> {
    friend TPlvAxon;

private:
    AInsertSomaResource();
};
