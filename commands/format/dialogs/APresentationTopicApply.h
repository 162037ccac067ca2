// The property panel's topic shape set applied to the selected topics (or the caret topic).
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/format/dialogs/CPlvDialogAxon.h"

class APresentationTopicApply : public TPlvAxon<APresentationTopicApply, CPlvDialogAxon> {
    friend TPlvAxon;

private:
    APresentationTopicApply();
};
