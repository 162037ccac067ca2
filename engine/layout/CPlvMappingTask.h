// One growth pass as a resumable step. The passes nest once per sub-branch and floating
// topic, as deep as a document nests its branches (a text import can make a chain of
// 100,000 levels), so a pass never calls the pass of a sub-branch on the call stack: it
// awaits it, and the steps waiting on each other are held on a work list that _Run
// drives, each step's state in its own heap frame.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

class [[nodiscard]] CPlvMappingTask {
public:
    struct promise_type {
        // The work list of the run the step belongs to; set when it is started or awaited.
        std::vector<std::coroutine_handle<>>* work = nullptr;

        // A layout run makes and ends several steps for every topic: their frames are
        // recycled by size instead of going back to the allocator each time.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        CPlvMappingTask get_return_object()
        {
            return CPlvMappingTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    CPlvMappingTask(CPlvMappingTask&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    CPlvMappingTask(const CPlvMappingTask&) = delete;
    CPlvMappingTask& operator=(const CPlvMappingTask&) = delete;
    CPlvMappingTask& operator=(CPlvMappingTask&&) = delete;
    ~CPlvMappingTask()
    {
        if (m_handle)
            m_handle.destroy();
    }

    // Awaited by another step: the step goes on top of the awaiting step's work list,
    // and the awaiting step goes on when it has ended.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    void await_suspend(std::coroutine_handle<promise_type> waiting) noexcept
    {
        m_handle.promise().work = waiting.promise().work;
        m_handle.promise().work->push_back(m_handle);
    }
    void await_resume() const noexcept {}

    // Runs the step, and every step it awaits, to its end.
    void _Run();

private:
    explicit CPlvMappingTask(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    std::coroutine_handle<promise_type> m_handle;
};
