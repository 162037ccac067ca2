/*
 * Makes, tracks and frees the contexts used for measuring text; the set of open contexts is what
 * decides whether a pointer handed in belongs to this designer.
 */
#include "drawing/CPresentTextDesigner.h"

#include <new>

#include "drawing/IPresentContext.h"
#include "drawing/type/PresentUtilMath.h"

// A context for measuring: no host context, at the screen's resolution.
class CPresentTextDesigner::CMeasureContext : public IPresentContext {
public:
    CGraphicsContext* GetNativeContext() override { return nullptr; }
    void LogicalToDevice(int32_t* x, int32_t* y) override
    {
        // One inch is 7200 logical units and 132 device units, so 3600 becomes 66.
        constexpr float kScale = 132.0f / 7200.0f;
        for (int32_t* value : {x, y}) {
            if (value != nullptr)
                *value = Present::Util::_FpTruncate(Present::Util::_FpRound(static_cast<float>(*value) * kScale));
        }
    }

    CPresentTextMeasurer m_measurer;
};

CPresentTextDesigner::~CPresentTextDesigner()
{
    for (IPresentContext* context : m_contexts)
        delete context;
}

IPresentTextMeasurer* CPresentTextDesigner::_GetTextMeasurer(IPresentContext* context)
{
    // Looked up by address before the cast, which is valid only for contexts made here; a foreign
    // or null pointer gives null.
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
        // A context missing from the set could never be freed, so it goes at once and the caller
        // gets null.
        delete context;
        return nullptr;
    }
    return context;
}

void CPresentTextDesigner::_FreePresentContext(IPresentContext* context)
{
    // The set compares addresses only, so a pointer already freed is not dereferenced.
    if (m_contexts.erase(context) != 0)
        delete context;
}
