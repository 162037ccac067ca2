/*
 * Each transition writes both fields, so no topic owed earlier survives a change of state.
 */
#include "engine/model/nerve/CPlvNewTopicLink.h"

void CPlvNewTopicLink::_Linked()
{
    m_linked = true;
    m_topic = nullptr;
}

void CPlvNewTopicLink::_Forget()
{
    m_linked = false;
    m_topic = nullptr;
}

void CPlvNewTopicLink::_Owe(CPlvNeuron* topic)
{
    m_linked = true;
    m_topic = topic;
}
