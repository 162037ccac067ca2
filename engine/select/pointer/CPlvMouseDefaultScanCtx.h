// The pointer hit scan of a plain pointer event: in text mode the text line or the
// inline object under the pointer, otherwise the topic, found in up to five passes over
// the page; the topic found goes to the pointer motion.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/select/pointer/CPlvMouseScanCtx.h"
#include "engine/text/list/CPlvListPos.h"

// Modes of the default scan: the low two bits a sub-mode, and text mode. Sub-mode 0
// stops at an inline object under the pointer and selects the topic found plainly; the
// others pass over inline objects and select by the side of the topic the pointer is on.
inline constexpr uint8_t PLVMOUSESCAN_SUBMODE_MASK = 0x3;
inline constexpr uint8_t PLVMOUSESCAN_TEXT = 0x4;

class CPlvMouseDefaultScanCtx : public CPlvMouseScanCtx {
public:
    // What the pointer motion does with the topic found: select it plainly, or by the
    // side of it the pointer lies on; its answer is the scan's.
    using TopicHandler = std::function<bool(CPlvTopicPos2& topic, bool sided, int horzSide, int vertSide)>;

    CPlvMouseDefaultScanCtx(PLVMOUSEINFO* info, uint8_t mode, TopicHandler motion);
    ~CPlvMouseDefaultScanCtx() override = default;

    // Prepares the scan and walks the page, again while a visit asks for another pass
    // (five at most); true for a hit, or when nothing could be prepared. Afterwards, in
    // text mode true; otherwise the motion's answer for the topic found (false without
    // one).
    bool _Scan();
    // One walk of the page; true when a visit stopped it or nothing could be prepared.
    bool _ScanOnce();

    int _OnList(PLVPOSCTX& position, CPlvColDes* colDes) override;
    int _OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool last) override;
    // In text mode with sub-mode 0, an inline object under the pointer stops the walk
    // and is kept as the hit.
    int _OnCtrl(PLVPOSCTX& position, const tagPOINT& point, const CPlvListPos& ctrlPos) override;
    int _OnItem(PLVPOSCTX& position, const tagPOINT& point, CPlvCtrl* object) override;

    // The place of the inline object that stopped the walk; a null position without one.
    const CPlvListPos& _GetHitCtrlPos() const { return m_hitCtrl; }

private:
    static constexpr uint8_t kMaxPasses = 5;

    bool _IsTextMode() const { return (m_mode & PLVMOUSESCAN_TEXT) != 0; }
    uint8_t _GetSubMode() const { return m_mode & PLVMOUSESCAN_SUBMODE_MASK; }
    // Hands the topic found to the motion.
    bool _SelectTopic();

    uint8_t m_mode;
    TopicHandler m_motion;
    CPlvListPos m_hitCtrl;
};
