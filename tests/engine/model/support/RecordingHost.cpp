/*
 * The dispatch functions are free functions with no instance to write to, so records go to two
 * static lists; constructing a host empties both, which keeps one test's calls out of the next.
 */
#include "tests/engine/model/support/RecordingHost.h"

#include "engine/text/list/CPlvUpdateCtx.h"

std::vector<HostCall> RecordingHost::s_calls;
std::vector<EngineUpdate> RecordingHost::s_updates;

namespace {
int64_t RecordFrame(uint32_t code, void* pointer, uint64_t word)
{
    RecordingHost::s_calls.push_back({code, pointer, word});
    return 0;
}

void RecordUpdate(const CPlvUpdateCtx& ctx)
{
    RecordingHost::s_updates.push_back({ctx._GetNerve(), ctx._GetKind(), ctx._GetFlags()});
}
}  // namespace

RecordingHost::RecordingHost() : m_frame(RecordFrame), m_update(RecordUpdate)
{
    s_calls.clear();
    s_updates.clear();
}
