// The caret topic's note exchanged with the user interface's note pop-up (33131): the
// initialise step hands the note out as exchange text with where the note stands in the
// view, the apply step makes the note the edited text (making the note first when the
// topic has none), rewriting only what differs.
#pragma once

#include "commands/core/TPlvAxon.h"

class ANoteReplaceText : public TPlvAxon<ANoteReplaceText> {
protected:
    uint32_t OnGetSetID() override;
    // The note into item 0x7001 and its place (set 578, left out when the view cannot
    // tell) into item 0x4002; false without a caret topic or note.
    bool OnInitialize(CKwzParameterSet& set) override;
    bool OnExecute(CKwzParameterSet& set) override;
};
