/*
 * Finds an update's root by asking whichever pointer its constructor set; the other stays null.
 */
#include "engine/text/list/CPlvUpdateCtx.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/text/list/CPlvList.h"

CPlvRootNerve* CPlvUpdateCtx::_GetRootNerve() const
{
    if (m_nerve != nullptr)
        return m_nerve->_GetRootNerve();
    return m_list != nullptr ? m_list->_GetRootNerve() : nullptr;
}
