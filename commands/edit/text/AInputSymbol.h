// Symbol input (40548): the initialise step hands out the character properties at the
// caret, the execute step types the set's text at the caret as it stands.
#pragma once

#include "commands/core/TPlvAxon.h"

class AInputSymbol : public TPlvAxon<AInputSymbol> {
protected:
    uint32_t OnGetSetID() override;
    // The character properties at the caret merged in; false without a character handler.
    bool OnInitialize(CKwzParameterSet& set) override;
    // Types the characters of item 0x7001 in one piece, its control characters left out;
    // the typing's answer, true without a text.
    bool OnExecute(CKwzParameterSet& set) override;
};
