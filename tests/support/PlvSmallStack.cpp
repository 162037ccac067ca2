/*
 * Runs a function on a thread with a small stack and carries an exception back to the caller. Both
 * threads share one Run on the caller's stack, which stays valid because the caller joins before
 * leaving.
 */
#include "tests/support/PlvSmallStack.h"

#include <pthread.h>

#include <exception>
#include <system_error>

namespace {

struct Run {
    const std::function<void()>* body;
    std::exception_ptr thrown;
};

void* RunBody(void* arg)
{
    auto* run = static_cast<Run*>(arg);
    try {
        (*run->body)();
    } catch (...) {
        // An exception leaving a thread's start function would end the whole program.
        run->thrown = std::current_exception();
    }
    return nullptr;
}

}  // namespace

void PlvOnSmallStack(const std::function<void()>& body)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    int error = pthread_attr_setstacksize(&attr, kPlvSmallStackBytes);
    Run run{&body, nullptr};
    pthread_t thread;
    if (error == 0)
        error = pthread_create(&thread, &attr, RunBody, &run);
    pthread_attr_destroy(&attr);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "cannot start a thread with a small stack");
    pthread_join(thread, nullptr);
    if (run.thrown)
        std::rethrow_exception(run.thrown);
}
