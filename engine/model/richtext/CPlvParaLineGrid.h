// The vertical metrics of one laid-out line of a paragraph: its text height, the line
// spacing added to it, and the room the paragraph keeps above its first line and below
// its last. Text drawing and pagination read a line's band from it.
#pragma once

#include <cstdint>

class CPlvList;
class CPlvPara;

class CPlvParaLineGrid {
public:
    // Fills the metrics of the paragraph's line. A space before the paragraph gives way
    // to the space after the paragraph before it, so the larger of the two separates
    // them. False, with every metric 0, when the paragraph has no such laid-out line.
    bool _Calc(const CPlvList* list, const CPlvPara* para, uint32_t line);

    int32_t GetPrevSp() const { return m_prevSp; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetHeightSp() const { return m_heightSp; }
    int32_t GetNextSp() const { return m_nextSp; }
    // Centres the text in a taller grid line; lines are not fitted to a grid, so 0.
    int32_t GetLineMgn() const { return m_lineMgn; }

private:
    int32_t m_prevSp = 0;
    int32_t m_height = 0;
    int32_t m_heightSp = 0;
    int32_t m_nextSp = 0;
    int32_t m_lineMgn = 0;
};
