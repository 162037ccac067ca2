// The topics of one view as the alignment of a dragged topic reads them: each topic's
// kind, growth side, position, rectangles and spacing, its parent and its siblings.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/styles/IPlvAlignNeuronSite.h"

class CPlvNeuron;

class CPlvNeuronAlignSite : public IPlvAlignNeuronSite {
public:
    explicit CPlvNeuronAlignSite(int32_t view) : m_view(view) {}
    ~CPlvNeuronAlignSite() override = default;

    // A topic whose growth direction is automatic (0) or not yet decided answers the
    // side the layout gave it; any other direction names its side in its low byte.
    bool _GetAlignNeuron(CPlvNeuron* topic, PLVALIGNNEURON& record) override;
    CPlvNeuron* _GetAlignParent(CPlvNeuron* topic) override;
    bool _GetAlignSiblings(CPlvNeuron* topic, bool asChild, std::vector<PLVALIGNNEURON>& list) override;

private:
    int32_t m_view;
};
