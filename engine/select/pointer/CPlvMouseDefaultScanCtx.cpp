/*
 * Runs the default pointer scan over a page in one of two modes. In text mode the list and line
 * callbacks defer to the base scan, and controls get an added inline hit test. Otherwise lists,
 * lines and controls are simply entered, and when the passes find nothing a topic is looked up and
 * handed to the motion handler.
 */
#include "engine/select/pointer/CPlvMouseDefaultScanCtx.h"

#include <utility>

#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/para/CPlvPara.h"

CPlvMouseDefaultScanCtx::CPlvMouseDefaultScanCtx(PLVMOUSEINFO* info, uint8_t mode, TopicHandler motion)
    : CPlvMouseScanCtx(info), m_mode(mode), m_motion(std::move(motion))
{
}

bool CPlvMouseDefaultScanCtx::_Scan()
{
    if (!_StartScan(PLVSCANF_OBJECTS_ALL, !_IsTextMode()))
        return true;
    m_pass = 0;
    // m_pass holds a pass count and a flag asking for another pass. The flag is cleared before the
    // page is scanned, so only that scan can raise it; the bound stops a page that keeps asking.
    while ((m_pass & kPassMask) < kMaxPasses) {
        m_pass &= static_cast<uint8_t>(~kPassAgain);
        if (_ScanPage())
            return true;
        if ((m_pass & kPassAgain) == 0)
            break;
        m_pass = static_cast<uint8_t>((m_pass & kPassMask) + 1);
    }
    return _IsTextMode() || _SelectTopic();
}

// Makes one pass, with no repeat and no topic lookup; a scan that cannot start counts as done, as
// in _Scan.
bool CPlvMouseDefaultScanCtx::_ScanOnce()
{
    const uint32_t text = _IsTextMode() ? PLVSCANF_TEXT_DEFAULT : 0;
    return !_StartScan(PLVSCANF_OBJECTS_ALL | text, !_IsTextMode()) || _ScanPage();
}

bool CPlvMouseDefaultScanCtx::_SelectTopic()
{
    int horz = 0;
    int vert = 0;
    CPlvTopicPos2* topic = _GetTopicResult(&horz, &vert);
    return topic != nullptr && m_motion && m_motion(*topic, _GetSubMode() != 0, horz, vert);
}

int CPlvMouseDefaultScanCtx::_OnList(PLVPOSCTX& position, CPlvColDes* colDes)
{
    // A page description draws nothing of its own a pointer could hit: in sub-mode 0 too
    // the list is the pointer scan's.
    return _IsTextMode() ? CPlvMouseScanCtx::_OnList(position, colDes) : PLVSCAN_ENTER;
}

int CPlvMouseDefaultScanCtx::_OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool last)
{
    return _IsTextMode() ? CPlvMouseScanCtx::_OnLine(position, para, line, last) : PLVSCAN_ENTER;
}

int CPlvMouseDefaultScanCtx::_OnCtrl(PLVPOSCTX& position, const tagPOINT& point, const CPlvListPos& ctrlPos)
{
    if (!_IsTextMode())
        return PLVSCAN_ENTER;
    const int answer = CPlvMouseScanCtx::_OnCtrl(position, point, ctrlPos);
    // The inline test runs only when the base scan would simply enter the control and the sub-mode
    // is 0.
    if (answer != PLVSCAN_ENTER || _GetSubMode() != 0)
        return answer;
    const PLVSCANDIST d = _GetTextPointDistance(position, point, m_condX, m_condY);
    const auto* para = static_cast<const CPlvPara*>(ctrlPos._GetPara());
    CPlvTextCtrl* ctrl = para != nullptr ? para->_GetTextCtrl(ctrlPos._GetPos()) : nullptr;
    if (ctrl == nullptr || !ctrl->_HitTestInline(d.along, d.across, ctrlPos._GetPos()))
        return PLVSCAN_ENTER;
    m_hitCtrl = ctrlPos;
    return PLVSCAN_ABORT;
}

int CPlvMouseDefaultScanCtx::_OnItem(PLVPOSCTX&, const tagPOINT&, CPlvCtrl*)
{
    return PLVSCAN_ENTER;
}
