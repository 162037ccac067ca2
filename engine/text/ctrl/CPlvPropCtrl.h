// A text control that does not count as a character (the caret passes it by) and whose
// property set can be dropped; column definitions are of this kind.
#pragma once

#include "engine/text/ctrl/CPlvTextCtrl.h"

class CPlvPropCtrl : public CPlvTextCtrl {
public:
    CPlvPropCtrl() = default;
    ~CPlvPropCtrl() override = default;

    bool _IsInline() override { return false; }

    // Gives up and releases the property set, when one is held.
    virtual void _ResetProperty();
};
