/*
 * Steps through a range of topics or paragraphs, one per call, and invalidates lists from given
 * positions. Each enumerator moves its cursor on before handing out the item it stood on, and a
 * null cursor ends the walk. The last item is included; without one, topics run on through the
 * following containers, while paragraphs stay in their list.
 */
#include "engine/model/tree/CPlvNerveScan2.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"

CPlvNerveScan2::CPlvNerveScan2(CPlvNerve* nerve, CPlvNeuron* first, CPlvNeuron* last)
    : m_nerve(nerve), m_topic(first != nullptr || nerve == nullptr ? first : nerve->_GetHeadNeuron()), m_lastTopic(last)
{
}

CPlvNerveScan2::CPlvNerveScan2(CPlvList* list, CKwzPara* first, CKwzPara* last)
    : m_list(list), m_para(first != nullptr || list == nullptr ? first : list->_GetHeadPara()), m_lastPara(last)
{
}

CPlvNeuron* CPlvNerveScan2::_EnumNeuron()
{
    CPlvNeuron* current = m_topic;
    if (current == nullptr)
        return nullptr;
    if (current == m_lastTopic) {
        m_topic = nullptr;
        return current;
    }
    m_topic = m_nerve->_GetNextNeuron(current, 0, true);
    // At the end of a container the walk goes on with the head topic of the next one.
    while (m_topic == nullptr || m_topic == m_nerve->_GetHeadNeuron()) {
        m_nerve = m_nerve->_GetNextNerve();
        if (m_nerve == nullptr) {
            m_topic = nullptr;
            break;
        }
        m_topic = m_nerve->_GetHeadNeuron();
        // Leave at once: the new topic is a head, so the loop test would take it for a wrap-around
        // and skip its container. An empty container goes round again.
        if (m_topic != nullptr)
            break;
    }
    return current;
}

CKwzPara* CPlvNerveScan2::_EnumPara()
{
    CKwzPara* current = m_para;
    if (current == nullptr)
        return nullptr;
    CKwzPara* next = current->_GetNext();
    m_para = current == m_lastPara || next == nullptr || next == m_list->_GetHeadPara() ? nullptr : next;
    return current;
}

void CPlvNerveScan2::_InvalidatePos(CKwzPara* para, uint32_t index, CPlvList* list, bool)
{
    if (list == nullptr || para == nullptr)
        return;
    // Only the latest list is remembered: of calls for lists A, A, B, A, the first, third and
    // fourth invalidate unconditionally, and the second only if the column checks below pass.
    if (list != m_lastInvalidated) {
        list->_InvalidateFrom(para, index, nullptr, true, true);
        m_lastInvalidated = list;
        return;
    }
    const CPlvColDef* columns = list->_GetColDef(para);
    if (columns == nullptr || columns->_GetType() != 2)
        return;
    const int32_t found = list->_FindColDesIndex(para, index, false);
    if (found >= 0 && static_cast<uint32_t>(found) < list->_GetColDesCount())
        list->_InvalidateFrom(para, index, nullptr, true, true);
}
