// The entry through which a paragraph shape asks for the outline heading of a topic's
// title: the number a topic at an outline level shows in front of its text. The topic
// model answers it and installs itself here; until it does, a paragraph without a
// numbering or bullet of its own has no heading.
#pragma once

#include <cstdint>

#include "engine/text/numbering/CPlvNumberingShape.h"
#include "foundation/KwzSlot.h"

class CPlvList;
class CPlvPara;

// The outline heading of one paragraph.
struct PLVOUTLINEHEADING {
    // The numbering whose level heads format the number; never null in an answer.
    const CPlvNumberingShape* m_pNumbering = nullptr;
    // The level index of the heading: the topic's outline level - 1.
    uint32_t m_nLevel = 0;
    // The counters of the nine outline levels.
    uint16_t m_numbers[PLV_NUMBERING_LEVELS] = {};
};

// (list, paragraph, heading out): true, with heading filled, when the paragraph heads
// the title of a topic that has an outline level and an outline numbering; false for
// every other paragraph.
using PLVOUTLINEHEADINGPROC = bool (*)(const CPlvList* list, const CPlvPara* para, PLVOUTLINEHEADING& heading);

// The installed answer; null until the topic model installs one.
struct PlvOutlineHeadingProc : KwzSlot<PLVOUTLINEHEADINGPROC, PlvOutlineHeadingProc> {};

// The paragraph's outline heading; false without an installed answer, or when it
// answers none or a heading without a numbering.
inline bool PlvGetOutlineHeading(const CPlvList* list, const CPlvPara* para, PLVOUTLINEHEADING& heading)
{
    const PLVOUTLINEHEADINGPROC proc = PlvOutlineHeadingProc::Get();
    return proc != nullptr && list != nullptr && para != nullptr && proc(list, para, heading) &&
           heading.m_pNumbering != nullptr;
}
