#include "drawing/CPresentTextDesigner.h"

#include <new>

#include "drawing/IPresentContext.h"

class CPresentTextDesigner::CMeasureContext : public IPresentContext {
public:
    CPresentTextMeasurer m_measurer;
};

CPresentTextDesigner::~CPresentTextDesigner()
{
    for (IPresentContext* context : m_contexts)
        delete context;
}

IPresentTextMeasurer* CPresentTextDesigner::_GetTextMeasurer(IPresentContext* context)
{
    if (!m_contexts.contains(context))
        return nullptr;
    return &static_cast<CMeasureContext*>(context)->m_measurer;
}

IPresentContext* CPresentTextDesigner::_CreatePresentContext()
{
    CMeasureContext* context = new (std::nothrow) CMeasureContext;
    if (!context)
        return nullptr;
    try {
        m_contexts.insert(context);
    } catch (const std::bad_alloc&) {
        delete context;
        return nullptr;
    }
    return context;
}

void CPresentTextDesigner::_FreePresentContext(IPresentContext* context)
{
    if (m_contexts.erase(context) != 0)
        delete context;
}
