// A text marker sign switched on or off (33054) on the caret topic or the selected topics:
// new signs go in front of a text marker's list. Without targets the run answers true.
#pragma once

#include "commands/edit/CPlvSignListInsert.h"

class AInsertSomaTextMarker : public CPlvSignListInsert {
public:
    static IKwzAxon* _GetInstance();

private:
    AInsertSomaTextMarker();
};
