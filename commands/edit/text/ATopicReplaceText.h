// The caret topic's title exchanged with the user interface's title editor (33130): the
// initialise step hands the title out as exchange text, the apply step makes the title
// the edited text, rewriting only what differs. With the caret on a relationship the
// title is the relationship's: its first callout's text, the callout made on the
// relationship by the first title given to it.
#pragma once

#include "commands/core/TPlvAxon.h"

class ATopicReplaceText : public TPlvAxon<ATopicReplaceText> {
protected:
    uint32_t OnGetSetID() override;
    // The title into item 0x7001 (empty for a relationship without one); false without a
    // caret topic or title.
    bool OnInitialize(CKwzParameterSet& set) override;
    // The title made the text of item 0x7001 (empty without it); false without a caret
    // topic or title, when the old text cannot be deleted and when typing fails. An empty
    // text gives a relationship without a title none.
    bool OnExecute(CKwzParameterSet& set) override;
};
