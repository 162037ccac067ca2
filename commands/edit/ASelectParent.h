// Select parent (33539): the caret topic's parent joins the selection; refused on the
// central topic.
#pragma once

#include "params/axon/CKwzAxon.h"

class ASelectParent : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
