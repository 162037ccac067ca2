// The record of one link pass over a map. The root branch container builds it on the
// stack and hands it to every text list in document order; the lists number and chain
// themselves through it and gather the map's control chain in its context.
#pragma once

#include <cstdint>

#include "engine/text/ctrl/PlvCtrlIDs.h"

class CPlvList;
class CPlvRootNerveCtx;

struct PLVCTRLLINKINFO {
    // The map's root context: the pass writes its control-code mask and control chain.
    CPlvRootNerveCtx* m_pCtx = nullptr;
    // Bit n set: controls of control character n run their link check (_ValidateID).
    uint32_t m_nChangeFlags = 0;
    // The document options' start numbers.
    int32_t m_nBaseNumbers[5] = {};
    // The list linked most recently; null at the start of the pass.
    CPlvList* m_pLastList = nullptr;
    // The id the next list receives.
    uint32_t m_nNextListID = 0;
    // Raised while the pass is inside a list that hosts no anchored shape objects.
    int32_t m_nNesting = 0;
    // The number the next committed note takes.
    uint32_t m_nNoteCounter = 0;
    // The item ids of the context's control chain, taken in as the pass goes, against
    // which the controls it gives ids are checked.
    CPlvChainIDs m_chainIDs;
};
