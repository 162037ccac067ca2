/*
 * Makes the controller's scan, find, and sort helpers on first use and keeps a mark on the topic
 * that holds a found match. Marking needs a view, a topic at the range and a selection that is the
 * last match. It first drops the older mark, and dropping spares a topic that is still the match.
 */
#include <new>
#include <utility>

#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "foundation/KwzPlatform.h"

IPlvScan* CPlvMarker::_GetScan()
{
    if (m_scan == nullptr)
        m_scan.reset(new (std::nothrow) CPlvScan(this));
    return m_scan.get();
}

CPlvFindnReplace* CPlvMarker::_GetFindReplaceMgr()
{
    if (m_findReplace != nullptr) {
        // The finder may last have worked for another controller, so it is bound to this one again
        // before it is handed out.
        m_findReplace->_Rebind(this);
        return m_findReplace.get();
    }
    m_findReplace.reset(new (std::nothrow) CPlvFindnReplace(this));
    if (m_findReplace == nullptr)
        _IntSetLastError(2);
    return m_findReplace.get();
}

bool CPlvMarker::_SelectsFoundMatch() const
{
    // A find another controller ran (a note's view) left no match in this range.
    return m_findReplace != nullptr && m_findReplace->_GetCurrentMarker() == this &&
           (m_range._GetSelectionMode() & PLV_SELKIND_MASK) == PLV_SELKIND_TEXT && m_findReplace->_IsSelLastMatch();
}

void CPlvMarker::_MarkFoundTopic()
{
    IPlvView* view = _GetView();
    CPlvNeuron* topic = m_range._GetNeuron();
    if (view == nullptr || topic == nullptr || !_SelectsFoundMatch())
        return;
    _DropFoundTopicMark();
    m_range._SetComponentSel(view, true, topic, 0, 0);
    m_range._SetComponentBase(view, true, topic, 0, 0);
    m_foundTopic = topic;
}

void CPlvMarker::_DropFoundTopicMark()
{
    if (m_foundTopic == nullptr || (m_foundTopic == m_range._GetNeuron() && _SelectsFoundMatch()))
        return;
    CPlvNeuron* topic = std::exchange(m_foundTopic, nullptr);
    const CPlvNeuronSelMan<6>* topics = (m_range._GetSelectionMode() & PLV_SELKIND_MASK) == PLV_SELKIND_TOPIC
                                            ? m_range._GetNeuronSelMan(false)
                                            : nullptr;
    // A topic inside the current topic selection keeps its highlight, since that now belongs to
    // the selection and not to the find.
    if (topics == nullptr || topics->_FindIndex(topic, nullptr) == -1)
        m_range._SetComponentSel(_GetView(), false, topic, 0, 0);
}

CPlvSortManager* CPlvMarker::_GetSortManager()
{
    if (m_sortManager == nullptr)
        m_sortManager.reset(new (std::nothrow) CPlvSortManager(this));
    return m_sortManager.get();
}
