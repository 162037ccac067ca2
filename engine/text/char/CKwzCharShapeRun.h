// Walks a paragraph range run by run: each step gives a stretch of cells with one
// character shape id. Without whole runs every control code ends a run and a control
// forms a run of its own group, which is how text is measured; with whole runs the
// stretches follow the shape alone.
#pragma once

#include <cstdint>

class CKwzPara;
class IKwzCharShape;

class CKwzCharShapeRun {
public:
    CKwzCharShapeRun() = default;
    CKwzCharShapeRun(CKwzPara* para, uint32_t begin, uint32_t end, bool wholeRuns)
    {
        _Set(para, begin, end, wholeRuns);
    }
    virtual ~CKwzCharShapeRun() = default;

    // Normalises the paragraph's runs and starts before [begin, end) (clamped to the
    // paragraph).
    void _Set(CKwzPara* para, uint32_t begin, uint32_t end, bool wholeRuns);
    // Moves to the next run; false past the range.
    virtual bool Next();

    uint32_t _GetStart() const { return m_nStart; }
    uint32_t _GetEnd() const { return m_nEnd; }
    uint32_t _GetLen() const { return m_nEnd - m_nStart; }
    uint32_t _GetShapeID() const { return m_nID; }
    // The cell at the run's start.
    uint32_t _GetChar() const;
    // The shape of the run's id in the paragraph's table; null without a table.
    IKwzCharShape* _GetShape() const;

private:
    static constexpr uint8_t kWholeRuns = 0x1;
    static constexpr uint8_t kStoredRuns = 0x2;

    CKwzPara* m_pPara = nullptr;
    uint32_t m_nRangeEnd = 0;
    uint32_t m_nStart = 0;
    uint32_t m_nEnd = 0;
    uint32_t m_nID = 0;
    uint8_t m_nFlags = 0;
    uint16_t m_nStored = 0;  // next stored run, while walking stored runs
};
