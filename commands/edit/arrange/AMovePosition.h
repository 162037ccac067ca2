// The arrow keys on topics: the caret topic moved left, right, up or down (33776-33779,
// and 33780-33783 extending the topic selection) through the view's caret, and to the
// previous or next topic in tree order (33618, 33619). In text editing the direction ids
// leave the caret to the text editor and move nothing.
#pragma once

#include "commands/core/TPlvAxon.h"

class AMovePosition : public TPlvAxon<AMovePosition> {
protected:
    // Whether the caret moved (a direction id in text editing counts as done); the view's
    // after-move step runs after a move. A direction id on a controller without a view
    // moves nothing and answers false.
    bool OnExecute(CKwzParameterSet& set) override;
};
