// The context of a drawing or hit-test scan over a map. The scan visits topics and
// text; each kind of scan (drawing, hit test, search by point) decides per topic.
#pragma once

#include <cstdint>

class CPlvList;
class CPlvNerve;
class CPlvNeuron;
class CPlvShapePlacement;
struct PLVPOSCTX;

// Answers of a per-topic visit.
inline constexpr int PLVSCAN_CONTINUE = 1;
inline constexpr int PLVSCAN_DONE = 2;

// Flag of the scan: visit topics whether or not they belong to the drawn sketch.
inline constexpr uint32_t PLVSCAN_IGNORE_SKETCH = 1u << 23;

class CPlvDrawScanCtx {
public:
    CPlvDrawScanCtx() = default;
    CPlvDrawScanCtx(const CPlvDrawScanCtx&) = delete;
    CPlvDrawScanCtx& operator=(const CPlvDrawScanCtx&) = delete;
    virtual ~CPlvDrawScanCtx() = default;

    // The visit of one topic: PLVSCAN_CONTINUE goes on, PLVSCAN_DONE ends the scan with
    // success, anything else ends it with failure.
    virtual int _ScanTopic(PLVPOSCTX& position, CPlvNeuron* topic) = 0;
    // The visit of one shape placement of a page (drawn or hit-tested with the argument);
    // false stops the scan.
    virtual bool _ScanPlacement(void*, CPlvShapePlacement*) { return true; }

    bool _IsScanTopicIgnoreSketch() const { return (m_flags & PLVSCAN_IGNORE_SKETCH) != 0; }
    CPlvList* _GetCurList() const { return m_curList; }
    int32_t _GetCurPgNo() const { return m_curPageNo; }

    CPlvNerve* m_curNerve = nullptr;
    int32_t m_curPageNo = 0;
    CPlvList* m_curList = nullptr;
    int32_t m_curColumn = 0;
    uint32_t m_flags = 0;
};
