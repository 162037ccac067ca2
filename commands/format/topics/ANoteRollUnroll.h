// Rolling up or unrolling topic notes (33132): the caret topic's note flips; a selection's
// notes all take one state, the opposite of what the topic information reads for the
// selection. Nothing changes while the host keeps every note rolled up (its "notes
// rolled" option is not 0), since the topics' own states do not show then.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CPlvMarker;

class ANoteRollUnroll : public TPlvAxon<ANoteRollUnroll> {
protected:
    uint32_t OnGetSetID() override;
    // False without a caret topic when nothing is selected, and at the first topic that
    // refuses the change (the ones changed before stay); true, nothing changed, for a
    // topic without a note and for other selection kinds.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    static bool _FlipCaretNote(CPlvMarker* marker, CKwzParameterSet& set);
    static bool _SetSelectedNotes(CPlvMarker* marker, CKwzParameterSet& set);
};
