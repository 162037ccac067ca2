// The hyperlink pop-over (53341): its fill step hands out the caret topic's hyperlink split
// into type, address, argument, option, subject and text, with where the pop-over opens;
// its execute step gives the caret topic or every selected topic that hyperlink, or takes
// it off them when the address is empty. Hidden hyperlinks are shown first.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class CPlvMarker;
class CPlvNeuron;

class AHyperlink : public TPlvAxon<AHyperlink> {
public:
    // Disabled with more than one object selected.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

    // Changes the topic's first hyperlink, or inserts one with the caret put on the topic.
    static bool _SetHyperlink(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& link);
    // Deletes the topic's first hyperlink; false when it has none.
    static bool _DeleteHyperlink(CPlvMarker* marker, CPlvNeuron* topic);

protected:
    uint32_t OnGetSetID() override;
    bool OnInitialize(CKwzParameterSet& set) override;
    // False, nothing changed, without an address item or for a type the field text does
    // not know (above 6). On a topic selection every topic is tried and the answer is
    // false when one could not be given its hyperlink or had one that could not be
    // deleted. True, nothing changed, for other selection kinds.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    static void _FillFromField(CKwzParameterSet& set, const wchar_t* field);
    static bool _ApplyToSelection(CPlvMarker* marker, CKwzParameterSet& link, bool remove);
    static bool _ApplyToCaret(CPlvMarker* marker, CKwzParameterSet& link, bool remove);
};
