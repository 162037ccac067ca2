// Switching one sign on or off on the caret topic or on every selected topic, for the
// text marker and resource items: the request's list names exactly one sign. When every
// target already lists it, it goes from each of them (an item left without signs goes
// with it); otherwise every target that lacks it gets it, in its item or in a new item.
// Hidden items of the kind are shown first. A selection is handled through a child
// controller, so the view keeps its selection; a title being edited stays in editing.
#pragma once

#include <cstdint>

#include "commands/edit/signs/CPlvSignListAxon.h"

class CPlvMarker;
class CPlvNeuron;

class CPlvSignListInsert : public CPlvSignListAxon {
protected:
    // How the two kinds differ: where new signs go in an item's list, what a run without
    // targets (no caret topic, another selection kind) answers, and whether taking the
    // sign off the caret topic answers the removal's result.
    struct Rules {
        bool newSignsFirst;
        bool answerWithoutTargets;
        bool answerCaretRemoval;
    };
    CPlvSignListInsert(uint32_t ctrlID, uint32_t setID, Rules rules) : CPlvSignListAxon(ctrlID, setID), m_rules(rules)
    {
    }

    // False for a request without exactly one sign or with the null GUID, and when adding
    // fails (on a selection, the topics before keep the sign).
    bool OnExecute(CKwzParameterSet& set) override;

private:
    bool _HasSign(CPlvMarker* marker, CPlvNeuron* topic, const _GUID& sign);
    bool _AllHaveSign(CPlvMarker* marker, const _GUID& sign);
    bool _OnCaretTopic(CPlvMarker* marker, const _GUID& sign, bool remove, CKwzParameterSet& set);
    bool _OnSelection(CPlvMarker* marker, const _GUID& sign, bool remove, CKwzParameterSet& set);
    bool _AddSigns(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set);
    bool _RemoveSign(CPlvMarker* marker, CPlvNeuron* topic, const _GUID& sign);
    // The item's list with the request's signs it lacks, before or after its own.
    PlvSignList _Merged(const PlvSignList& listed, const PlvSignList& requested) const;

    Rules m_rules;
};
