// Balance the map (33313): the manual offsets and split growth of every topic are
// cleared, so that the automatic layout places the whole map afresh.
#pragma once

#include "params/axon/CKwzAxon.h"

class ADetailBalanceMap : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
