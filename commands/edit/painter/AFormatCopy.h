// The format painter's copy (32832, 32887): takes the format of the selected topic,
// boundary or relationship into the command data store and puts the controller's view
// into the format painter mode, which pastes it onto every object clicked.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class AFormatCopy : public TPlvAxon<AFormatCopy> {
public:
    // Enabled in topic editing, or with one boundary or relationship selected, in a view;
    // selected while the view is in the format painter mode.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // Ends the view's pointer mode first (which forgets a format copied before), then
    // captures and keeps the new format, leaves text editing and starts the mode with the
    // host's hint. False without a view, with nothing to copy (nothing kept then), or
    // when a pointer mode stays on.
    bool OnExecute(CKwzParameterSet& set) override;
};
