// Resources taken off (33039): every resource of the request's list goes from the
// resource item of the caret topic or of each selected topic. An item left without
// resources goes too, unless it carries a task and the request does not speak for the
// task (item 0x4002): then it stays with its task.
#pragma once

#include "commands/core/TPlvAxon.h"
#include "commands/edit/signs/CPlvSignListDelete.h"

class CKwzAxonState;

class ADeleteSomaResource : public TPlvAxon<ADeleteSomaResource, CPlvSignListDelete> {
    friend TPlvAxon;

public:
    // Enabled for several selected objects or a caret topic with a resource item.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool _TakeOff(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set,
                  std::vector<CPlvCtrl*>& doomed) override;

private:
    ADeleteSomaResource();
};
