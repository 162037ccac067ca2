// Text marker signs taken off (33055): every sign of the request's list goes from the
// text marker of the caret topic or of each selected topic, and a text marker left
// without signs goes. Hidden text markers are shown first. A request without a list
// rewrites each list unchanged.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/edit/signs/CPlvSignListDelete.h"

class CKwzAxonState;

class ADeleteSomaTextMarker : public TPlvAxon<ADeleteSomaTextMarker, CPlvSignListDelete> {
    friend TPlvAxon;

public:
    // Enabled for several selected objects or a caret topic with a text marker.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool _TakeOff(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set,
                  std::vector<CPlvCtrl*>& doomed) override;

private:
    ADeleteSomaTextMarker();
};
