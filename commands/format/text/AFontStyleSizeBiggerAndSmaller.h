// One point bigger (53506) or smaller (53507) for every character run of the selected
// topics or text, each from its own height, or for the caret's typing shape in text
// editing without a selection. Heights stay between 1 point and the largest allowed.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class IKwzCharShape;
class IPlvCharShapeHandler;

class AFontStyleSizeBiggerAndSmaller : public TPlvAxon<AFontStyleSizeBiggerAndSmaller> {
public:
    // The step for one run (atCaret false, applied to the run being scanned) or for the
    // caret's typing shape (atCaret true, applied to the handler's selection). A height
    // the step leaves as it is applies nothing and answers true.
    static bool _OnCharShape(IKwzCharShape* shape, IPlvCharShapeHandler* handler, bool atCaret, uint32_t id);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
