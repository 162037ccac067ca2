#include "engine/layout/CPlvMappingTask.h"

#include <array>
#include <new>

namespace {

// Frames are kept in size classes of 64 bytes up to 4 KB, a few dozen of each: enough
// for the steps a run has open at once on an ordinary map, while a very deep one gives
// what it made beyond that back to the allocator.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 64;
constexpr std::size_t kFramesKept = 32;

struct FrameClass {
    std::array<void*, kFramesKept> frames{};
    std::size_t count = 0;
};

// Each thread recycles its own frames; what is kept goes back when the thread ends.
struct FramePool {
    FramePool() = default;
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool()
    {
        for (FrameClass& kept : classes) {
            for (std::size_t i = 0; i < kept.count; ++i)
                ::operator delete(kept.frames[i]);
            kept.count = 0;
        }
    }

    std::array<FrameClass, kFrameClasses> classes;
};

thread_local FramePool t_frames;

std::size_t FrameClassOf(std::size_t size)
{
    return (size + kFrameGrain - 1) / kFrameGrain;
}

}  // namespace

void* CPlvMappingTask::promise_type::operator new(std::size_t size)
{
    const std::size_t index = FrameClassOf(size);
    if (index >= kFrameClasses)
        return ::operator new(size);
    FrameClass& kept = t_frames.classes[index];
    if (kept.count > 0)
        return kept.frames[--kept.count];
    const std::size_t rounded = index * kFrameGrain;
    return ::operator new(rounded);
}

void CPlvMappingTask::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    const std::size_t index = FrameClassOf(size);
    if (index < kFrameClasses && t_frames.classes[index].count < kFramesKept) {
        FrameClass& kept = t_frames.classes[index];
        kept.frames[kept.count++] = frame;
        return;
    }
    ::operator delete(frame);
}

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
