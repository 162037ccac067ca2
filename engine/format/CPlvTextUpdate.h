// A typed change of one paragraph, laid out again in place: prepared before the cells
// change and finished after, it invalidates the paragraph from the line that holds the
// change and the list's pagination from the page that holds that line, so the lines and
// pages before stay laid out.
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvListPos.h"

class CPlvTextUpdate {
public:
    // Notes the change of removed cells into inserted ones at the position; false for a
    // position in no paragraph.
    bool _Prepare(const CPlvListPos& pos, uint32_t removed, uint32_t inserted);
    // After the change: when it was made, the layout is invalid from the start of the
    // line that held its position; otherwise nothing changes.
    void _Finish(bool changed);

    uint32_t _GetRemoved() const { return m_removed; }
    uint32_t _GetInserted() const { return m_inserted; }

private:
    CPlvListPos m_pos;
    uint32_t m_removed = 0;
    uint32_t m_inserted = 0;
};
