// The engine's site: the engine's view of its host for what is not a host callback. It
// keeps the host's numbered settings and hears that a long operation starts or ends.
#pragma once

#include <cstdint>

#include "engine/shell/IPlvEngine.h"
#include "foundation/IUnknown.h"

// The setting that shows notes rolled up when it is not 0.
inline constexpr uint32_t PLVSITE_OPTION_NOTES_ROLLED = 14;

class IPlvEngineSite : public IUnknown {
public:
    // A long operation starts (+1) or ends (-1).
    virtual void OnBusy(int32_t delta) = 0;
    // The numbered setting; false, value unchanged, for a setting the site does not keep.
    virtual bool GetOption(uint32_t id, int32_t* value) = 0;
};

// Whether the engine's setting reads 0, a missing site or setting counting as 0.
inline bool PlvIsEngineStateOff(uint32_t id)
{
    int32_t value = 0;
    if (IPlvEngineSite* site = PlvGetEngineSite())
        site->GetOption(id, &value);
    return value == 0;
}
