// The filter item of ".mm" mind maps ("FREEMIND"): discovery and direct import into a
// book through an importer made for each call.
#pragma once

#include "filters/freemind/FreemindImport.h"
#include "filters/library/CForeignFilterItem.h"

class CFreeMindItem : public CForeignFilterItem<FreemindImport> {
public:
    CFreeMindItem();
};
