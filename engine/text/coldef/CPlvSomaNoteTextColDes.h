// The descriptor of one page of a note's text in the page formatter: a single column
// that also records the width the page was laid out at, so an unchanged page need not
// be laid out again, and the note bundle page that shows it.
#pragma once

#include <cstdint>

#include "engine/text/coldef/CPlvColDes1.h"

class CPlvSomaNoteTextColDes : public CPlvColDes1 {
public:
    int32_t _GetWidth() const { return m_nWidth; }
    void _SetWidth(int32_t width) { m_nWidth = width; }
    // The bundle page that shows this part of the note; written by the pagination
    // before it is read.
    uint32_t _GetPlacedPage() const { return m_nPlacedPage; }
    void _SetPlacedPage(uint32_t page) { m_nPlacedPage = page; }

private:
    int32_t m_nWidth = -1;
    uint32_t m_nPlacedPage = 0xFFFFFFFF;
};
