// Balance the map (33313): the manual offsets and split growth of every topic are
// cleared, so that the automatic layout places the whole map afresh.
#pragma once

#include "commands/core/TPlvAxon.h"

class ADetailBalanceMap : public TPlvAxon<ADetailBalanceMap> {
protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
