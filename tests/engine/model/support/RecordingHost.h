// Installs a host dispatcher and an engine update dispatch that record what the model
// sends; restores the previous ones on destruction.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/PlvEngineUpdate.h"

class CPlvNerve;

struct HostCall {
    uint32_t code;
    void* pointer;
    uint64_t word;
};

struct EngineUpdate {
    CPlvNerve* nerve;
    int32_t kind;
    uint32_t flags;
};

class RecordingHost {
public:
    RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    static std::vector<HostCall> s_calls;
    static std::vector<EngineUpdate> s_updates;

private:
    PlvFrameApiProc::Scoped m_frame;
    PlvEngineUpdateProc::Scoped m_update;
};
