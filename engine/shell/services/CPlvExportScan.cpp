/*
 * Walks the topics of one sheet for an export writer. Begin stores the controller, Start gives the
 * topic scan its range, and Next then advances that scan by one topic and may pass it to the
 * derived writer's VisitTopic, where ScanItems can send the topic's items on to WriteItem. The
 * current topic and item travel in members, not in arguments. End restores the starting state
 * except for the export mode, and Begin refuses another controller until it has run.
 */
#include "engine/shell/services/CPlvExportScan.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/text/list/CPlvList.h"

namespace {

// The content kind of a map whose central topic only carries copied topics.
constexpr int kContentTopics = 2;
// The caret's first child: neither a callout nor a floating topic.
constexpr int kFirstPlainChild = 12;

}  // namespace

bool CPlvExportScan::Begin(IPlvMarker* marker, bool clipboardMode)
{
    if (m_underWay || marker == nullptr || marker->_GetRootNerve() == nullptr)
        return false;
    m_marker = marker;
    m_clipboardMode = clipboardMode;
    m_contentKind = clipboardMode ? marker->_GetMapContentKind(0) : -1;
    m_underWay = true;
    return true;
}

void CPlvExportScan::End()
{
    m_marker = nullptr;
    m_clipboardMode = false;
    m_contentKind = -1;
    m_underWay = false;
    m_topicScan._Init();
    m_textScan._Init();
    m_curNeuron = nullptr;
    m_curSoma = nullptr;
}

bool CPlvExportScan::Start()
{
    if (!m_underWay)
        return false;
    CPlvTopicPos2 from;
    from._SetCaretBegin(m_marker->_GetRootNerve());
    if (from._GetNervePos()._GetNeuron() == nullptr)
        return false;
    m_topicScan._Init();
    // This is a reference into from, so the move to the first child below shows through it and the
    // branch scan starts at that child.
    const CPlvNervePos& at = from._GetNervePos();
    if (m_clipboardMode && m_contentKind < kContentTopics) {
        // The central topic up to its last item (the end place is visited), not its branch.
        CPlvTopicPos2 to;
        to._GetNervePos()._Set(at._GetNerve(), at._GetNeuron(), static_cast<int32_t>(at._GetNeuron()->_GetCaretEnd()));
        m_topicScan._SetRangeTopic(from, to, 0);
        return m_topicScan._StartScan(0, 0);
    }
    if (m_clipboardMode && !PlvTopicPos2CaretChild(from, kFirstPlainChild))
        return false;
    m_topicScan._SetRangeFromNerve(at._GetNerve(), at._GetNeuron(), 0, PLVSCANTO_NERVE);
    return m_topicScan._StartScan(0, 0);
}

bool CPlvExportScan::Next(bool visit)
{
    if (!m_underWay)
        return false;
    CPlvNeuron* topic = m_topicScan._EnumNeuron();
    if (topic == nullptr)
        return false;
    if (!visit)
        return true;
    // A topic left out still answers true, as false would end the caller's loop; m_curNeuron then
    // keeps the topic visited before. The central topic has no parent and passes without the
    // ancestor test.
    if (m_exportMode == FloatingTopicExportMode::Floating && topic->_GetParentNeuron() != nullptr &&
        !_IsAncestorFloatingTopic(topic))
        return true;
    m_curNeuron = topic;
    return VisitTopic();
}

bool CPlvExportScan::_IsAncestorFloatingTopic(const CPlvNeuron* topic)
{
    for (; topic != nullptr; topic = topic->_GetParentNeuron())
        if (topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING)
            return true;
    return false;
}

bool CPlvExportScan::ScanItems(uint32_t kind)
{
    if (m_curNeuron == nullptr)
        return true;
    int32_t cursor = 1;
    while (cursor != 0) {
        // The cursor goes by pointer and _GetNextSoma moves it on; it ends the loop at 0, as a
        // null item does.
        CPlvSomaComponent* item = m_curNeuron->_GetNextSoma(&cursor, kind);
        if (item == nullptr)
            break;
        m_curSoma = item;
        WriteItem();
    }
    m_curSoma = nullptr;
    return true;
}

bool CPlvExportScan::BeginTextScan(CPlvList* list)
{
    if (list == nullptr || list->_GetHeadPara() == nullptr)
        return false;
    m_textScan._Init();
    m_textScan._SetRangeFromList(list, list->_GetHeadPara(), 0, PLVSCANTO_LIST);
    return m_textScan._StartTextScan(0);
}
