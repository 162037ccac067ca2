// The descriptor of one page of a note's text in the page formatter: a single column
// that also records the width the page was laid out at, so an unchanged page need not
// be laid out again.
#pragma once

#include <cstdint>

#include "engine/text/CPlvColDes1.h"

class CPlvSomaNoteTextColDes : public CPlvColDes1 {
public:
    int32_t _GetWidth() const { return m_nWidth; }
    void _SetWidth(int32_t width) { m_nWidth = width; }

private:
    int32_t m_nWidth = -1;
};
