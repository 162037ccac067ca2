// Resources taken off (33039): every resource of the request's list goes from the
// resource item of the caret topic or of each selected topic. An item left without
// resources goes too, unless it carries a task and the request does not speak for the
// task (item 0x4002): then it stays with its task. A view's pointer mode ends first.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/edit/CPlvSignListAxon.h"

class CKwzAxonState;
class CPlvCtrl;
class CPlvMarker;

class ADeleteSomaResource : public CPlvSignListAxon {
public:
    static IKwzAxon* _GetInstance();
    // Enabled for several selected objects or a caret topic with a resource item.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    // False without a caret topic or its resource item, for other selection kinds, and at
    // the first refused change or deletion (the changes before stay).
    bool OnExecute(CKwzParameterSet& set) override;

private:
    ADeleteSomaResource();
    // The item's list changed, or the item noted for deletion; false when refused.
    bool _DeleteResource(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set,
                         std::vector<CPlvCtrl*>& doomed);
};
