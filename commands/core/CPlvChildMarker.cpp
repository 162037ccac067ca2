/*
 * Holds a child controller by reference; m_child is cast from m_holder, which must therefore be
 * declared first.
 */
#include "commands/core/CPlvChildMarker.h"

#include "engine/edit/CPlvMarker.h"

CPlvChildMarker::CPlvChildMarker(IPlvMarker* parent)
    : m_holder(parent != nullptr ? parent->_CreateChildMarker() : nullptr),
      m_child(dynamic_cast<CPlvMarker*>(static_cast<IPlvMarker*>(m_holder)))
{
}

CPlvRange* CPlvChildMarker::_GetRange() const
{
    return m_child != nullptr ? m_child->_GetRange() : nullptr;
}
