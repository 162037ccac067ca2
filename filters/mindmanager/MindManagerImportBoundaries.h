// A topic's boundaries: the boundary item with its type and shape, its colours and
// line, and the label topic a boundary may carry, a callout topic of the central topic.
#pragma once

#include "filters/mindmanager/MindManagerImportState.h"

class CPlvNeuron;
class IKWZXMLElement;
class MindManagerImportTree;

class MindManagerImportBoundaries {
public:
    MindManagerImportBoundaries(MindManagerImportState& state, MindManagerImportTree& tree);

    bool _ReadOneBoundary(IKWZXMLElement* element, CPlvNeuron* topic);

private:
    bool _ReadBoundaryShape(IKWZXMLElement* boundary, CKwzParameterSet& set);
    // Makes the boundary on the caret topic and keeps it in currentCtrl.
    bool _InsertBoundary(CKwzParameterSet& set);
    bool _ReadBoundaryFormat(IKWZXMLElement* boundary);
    bool _ApplyItemFormat(CKwzParameterSet& format);

    MindManagerImportState& m_state;
    MindManagerImportTree& m_tree;
};
