// Runs a function on a thread with a small stack, so that a walk which recursed once per
// topic level over a deep map would overflow it.
#pragma once

#include <pthread.h>

#include <functional>

inline bool RunOnSmallStack(const std::function<void()>& work, std::size_t bytes = 256 * 1024)
{
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, bytes) != 0)
        return false;
    pthread_t thread;
    auto body = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attr);
    return started && pthread_join(thread, nullptr) == 0;
}
