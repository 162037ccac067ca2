// What the alignment of a dragged topic with its siblings reads of the topics of one
// view. The topic model answers it; the grid settings only compute with the answers.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/CKwzRect.h"

class CPlvNeuron;

// One topic as the alignment sees it, in engine units of the view.
struct PLVALIGNNEURON {
    CPlvNeuron* topic = nullptr;
    // The kind number: 0 for an ordinary topic, else a floating topic or a callout.
    uint32_t kind = 0;
    // Growth side: 0 to 2 (automatic, left, right) stand in a column, 3 to 5 (split,
    // up, down) in a row.
    uint8_t side = 0;
    // The topic's position in the view.
    CKwzPoint offset{0, 0};
    // The stored bound rectangle and the rectangle widened by the icons, both relative
    // to the offset.
    CKwzRect bound{0, 0, 0, 0};
    CKwzRect outer{0, 0, 0, 0};
    // The width of the topic's outline.
    int32_t lineWidth = 0;
    // The spacing the topic keeps between its children.
    int32_t spacingSiblings = 0;
};

class IPlvAlignNeuronSite {
public:
    // Fills the record of the topic; false when it has none.
    virtual bool _GetAlignNeuron(CPlvNeuron* topic, PLVALIGNNEURON& record) = 0;
    // The parent topic; null at the top of the topic's container.
    virtual CPlvNeuron* _GetAlignParent(CPlvNeuron* topic) = 0;
    // The candidate siblings in order, the topic itself among them: with asChild the
    // children of the topic, else the children of its parent node. False without a
    // container holding the topic, or without such children.
    virtual bool _GetAlignSiblings(CPlvNeuron* topic, bool asChild, std::vector<PLVALIGNNEURON>& list) = 0;

protected:
    virtual ~IPlvAlignNeuronSite() = default;
};
