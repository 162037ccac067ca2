// A text marker sign switched on or off (33054) on the caret topic or the selected topics:
// new signs go in front of a text marker's list. Without targets the run answers true.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/edit/signs/CPlvSignListInsert.h"

class AInsertSomaTextMarker : public TPlvAxon<AInsertSomaTextMarker, CPlvSignListInsert> {
    friend TPlvAxon;

private:
    AInsertSomaTextMarker();
};
