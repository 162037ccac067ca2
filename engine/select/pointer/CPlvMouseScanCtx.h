// The pointer hit scan: walks the page under the pointer and keeps the nearest topic or
// text line, measured along and across the page's reading direction, and on which side
// of it the pointer lies. The default scan adds hit tests of inline controls and runs
// its search in passes.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"

struct PLVMOUSEINFO;

class CPlvMouseScanCtx : public CPlvDrawScanCtx {
public:
    // The scan looks around the event's pointer; the event outlives the scan.
    explicit CPlvMouseScanCtx(PLVMOUSEINFO* info);
    ~CPlvMouseScanCtx() override = default;

    // Prepares the scan on the event's page: the view's map in topic mode (not in the
    // note editor), else the list the view's range edits (the note editor's text, or the
    // map's text while text is edited or one topic is picked). False when neither is
    // there or the page cannot be laid out; the result of the mode is cleared.
    bool _StartScan(uint32_t flags, bool topicMode);
    // Scans the event's page for the nearest text line or topic; null without one. The
    // side outputs (either may be null) receive on which side of it the pointer lies.
    CPlvListPos2* _HitTestText(int* horzSide, int* vertSide, uint32_t flags);
    CPlvTopicPos2* _HitTestTopicSide(int* horzSide, int* vertSide, uint32_t flags);
    // The text result, once asked for its sides, stands on the character under the
    // pointer: the horizontal side is the line's hit test (left of the text only beyond
    // 500 units from the column's edge).
    CPlvListPos2* _GetTextResult(int* horzSide, int* vertSide);
    CPlvTopicPos2* _GetTopicResult(int* horzSide, int* vertSide);
    // Whether the pointer lies on the result, and, with sides, not beside its text.
    bool _IsTextHitExact(bool withSides);
    bool _IsTopicHitExact(bool withSides);
    // Negative when a is nearer than b: 0 is nearest, otherwise the smaller magnitude.
    static int _Compare(int64_t a, int64_t b);

    PLVMOUSEINFO* _GetMouseInfo() const { return m_mouseInfo; }
    // Null means no restriction: lines of other lists, topics of other maps are passed.
    void _SetScopeList(CPlvList* list) { m_scopeList = list; }
    void _SetScopeNerve(CPlvNerve* nerve) { m_scopeNerve = nerve; }

    int _OnList(PLVPOSCTX& position, CPlvColDes* colDes) override;
    int _OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool last) override;
    int _ScanTopic(PLVPOSCTX& position, CPlvNeuron* topic) override;
    // Canvas text is not located by the pointer.
    bool _IsListLocatable(CPlvList* list) override;

protected:
    static constexpr uint8_t kPassMask = 0x0F;
    static constexpr uint8_t kPassAgain = 0x10;
    static constexpr uint8_t kSidesPending = 0x01;

    // Records a new best distance and marks the sides for recomputing.
    void _Record(int64_t along, int64_t across, int64_t rawAlong);
    // Whether a candidate at (along, across) stays behind the recorded best.
    bool _IsFarther(int64_t along, int64_t across) const;

    PLVMOUSEINFO* m_mouseInfo;
    CPlvList* m_scopeList = nullptr;
    CPlvNerve* m_scopeNerve = nullptr;
    uint8_t m_pass = 0;
    uint8_t m_result = 0;
    int8_t m_horzSide = 0;
    int8_t m_vertSide = 0;
    CPlvListPos2 m_textResult;
    CPlvTopicPos2 m_topicResult;
    int64_t m_bestAlong = 0;
    int64_t m_bestAcross = 0;
    int32_t m_bestRawAlong = 0;
};
