// Changing the pictures of the caret topic or of the selected topics (33070): the set's
// item properties and drawing shape, where present, go to every picture of each topic as
// they are. Hidden pictures are shown first.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class CPlvMarker;
class CPlvNeuron;

class ASomaPictureUpdate : public TPlvAxon<ASomaPictureUpdate> {
public:
    // Enabled for at most one selected object and a caret topic with a picture.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // False for an unreadable part, without a caret topic, for other selection kinds, and
    // at the first picture that refuses a change (the ones before keep theirs).
    bool OnExecute(CKwzParameterSet& set) override;

private:
    static bool _UpdatePictures(CPlvMarker* marker, CPlvNeuron* topic, const CKwzParameterSet& properties,
                                const CKwzParameterSet& shape);
};
