#include "engine/layout/CPlvMappingTask.h"

void CPlvMappingTask::_Run()
{
    if (!m_handle || m_handle.done())
        return;
    std::vector<std::coroutine_handle<>> work{m_handle};
    m_handle.promise().work = &work;
    // The top step runs until it awaits another (pushed above it) or ends; an ended
    // step leaves the list and the one waiting below it goes on.
    while (!work.empty()) {
        const std::coroutine_handle<> step = work.back();
        if (step.done())
            work.pop_back();
        else
            step.resume();
    }
}
