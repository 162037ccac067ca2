// Select all (32794): the central topic and every topic shown below it. Refused while a
// text is edited; outside any edit mode topic editing starts first.
#pragma once

#include "commands/core/TPlvAxon.h"

class ASelectAll : public TPlvAxon<ASelectAll> {
protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
