// The topic format dialog: a compound set of the topic properties (0x7000) and the topic
// shape (0x7001); item 7 names the part applied to the apply scope, and a set naming
// neither (as a run by id makes) applies nothing.
#pragma once

#include "commands/core/TPlvAxon.h"

class ATopicShapeDlg : public TPlvAxon<ATopicShapeDlg> {
protected:
    uint32_t OnGetSetID() override;
    // Both parts filled (both are tried); false when either fails.
    bool OnInitialize(CKwzParameterSet& set) override;
    bool OnExecute(CKwzParameterSet& set) override;
};
