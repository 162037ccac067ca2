// The base of the property dialogs' commands: the set id the dialog exchanges, the step
// that fills a set with the selection's current values, and the step that applies an
// edited set. A plain run fills the set and applies the values just read.
#pragma once

#include <cstdint>

#include "params/axon/CKwzAxon.h"

class IPlvMarker;

using PlvDialogFill = bool (*)(IPlvMarker* marker, CKwzParameterSet& set);
using PlvDialogApply = bool (*)(IPlvMarker* marker, CKwzParameterSet& set);

class CPlvDialogAxon : public CKwzAxon {
protected:
    CPlvDialogAxon(uint32_t setID, PlvDialogFill fill, PlvDialogApply apply)
        : m_setID(setID), m_fill(fill), m_apply(apply)
    {
    }
    uint32_t OnGetSetID() override { return m_setID; }
    // False without an editing controller, without a set, or when the fill fails; a dialog
    // without a fill step starts from the empty set.
    bool OnInitialize(CKwzParameterSet& set) override;
    bool OnExecute(CKwzParameterSet& set) override;

private:
    const uint32_t m_setID;
    const PlvDialogFill m_fill;
    const PlvDialogApply m_apply;
};
