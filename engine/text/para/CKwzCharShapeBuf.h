// One character-shape run of a paragraph: from its start cell up to the next run's
// start (the last run up to the paragraph's end) the text has the shape of the id.
// Runs live in the paragraph's text buffer as two 32-bit units.
#pragma once

#include <cstdint>

struct CKwzCharShapeBuf {
    uint32_t m_nStart;  // first cell of the run
    uint32_t m_nID;     // character shape id; the run holds one reference on it

    uint32_t _GetStart() const { return m_nStart; }
    uint32_t _GetID() const { return m_nID; }
};

static_assert(sizeof(CKwzCharShapeBuf) == 8, "a run is two 32-bit units");
