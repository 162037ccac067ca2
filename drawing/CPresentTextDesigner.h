// The text side of the designer on the installed fonts. Its contexts measure with a
// CPresentTextMeasurer, which is lent as long as the context lives.
#pragma once

#include <set>

#include "drawing/CPresentTextMeasurer.h"
#include "drawing/IPresentTextDesigner.h"

class CPresentTextDesigner : public IPresentTextDesigner {
public:
    CPresentTextDesigner() = default;
    CPresentTextDesigner(const CPresentTextDesigner&) = delete;
    CPresentTextDesigner& operator=(const CPresentTextDesigner&) = delete;
    // Frees the contexts still open.
    ~CPresentTextDesigner() override;

    IPresentTextMeasurer* _GetTextMeasurer(IPresentContext* context) override;
    // The measurer stays with its context; nothing is to be given back.
    void _ReleaseTextMeasurer(IPresentTextMeasurer*) override {}
    IPresentContext* _CreatePresentContext() override;
    // Ignores a context this designer did not make (or already freed).
    void _FreePresentContext(IPresentContext* context) override;

private:
    class CMeasureContext;

    std::set<IPresentContext*> m_contexts;
};
