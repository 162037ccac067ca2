// Select all (32794): the central topic and every topic shown below it. Refused while a
// text is edited; outside any edit mode topic editing starts first.
#pragma once

#include "params/axon/CKwzAxon.h"

class ASelectAll : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
