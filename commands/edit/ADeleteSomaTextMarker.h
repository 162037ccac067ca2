// Text marker signs taken off (33055): every sign of the request's list goes from the
// text marker of the caret topic or of each selected topic, and a text marker left
// without signs goes. Hidden text markers are shown first, and a view's pointer mode
// ends. A request without a list rewrites each list unchanged.
#pragma once

#include <cstdint>

#include "commands/edit/CPlvSignListAxon.h"

class CKwzAxonState;
class CPlvCtrl;
class CPlvMarker;

class ADeleteSomaTextMarker : public CPlvSignListAxon {
public:
    static IKwzAxon* _GetInstance();
    // Enabled for several selected objects or a caret topic with a text marker.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    // False without a caret topic or its text marker, for other selection kinds, and at
    // the first refused change (on a selection, topics without a text marker are passed
    // over; the ones before keep their change).
    bool OnExecute(CKwzParameterSet& set) override;

private:
    ADeleteSomaTextMarker();
    bool _DeleteTextMarker(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set);
};
