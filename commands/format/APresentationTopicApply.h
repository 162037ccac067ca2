// The property panel's topic shape set applied to the selected topics (or the caret topic).
#pragma once

#include "commands/format/CPlvDialogAxon.h"

class APresentationTopicApply : public CPlvDialogAxon {
public:
    static IKwzAxon* _GetInstance();

private:
    APresentationTopicApply();
};
