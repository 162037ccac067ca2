// Runs test code on a call stack far smaller than a program's main one.
//
// A test that shows some code handles a deep structure without recursing once per level
// needs a structure deeper than the stack can follow. The main thread's stack (8 MB, and
// the sanitizers' frames are large) takes a hundred thousand levels, and building them
// is nearly all of such a test's time; this stack takes a few tens of thousands.
#pragma once

#include <cstddef>
#include <functional>

// The stack PlvOnSmallStack runs on: room for the few dozen frames of an ordinary call
// chain, with the sanitizers' padding.
inline constexpr std::size_t kPlvSmallStackBytes = 256 * 1024;

// More levels than kPlvSmallStackBytes holds when each level takes a call of its own: a
// call takes at least 16 bytes (the return address, kept aligned to 16).
inline constexpr int kPlvDeeperThanSmallStack = static_cast<int>(kPlvSmallStackBytes / 16) + 4096;

// Runs body to its end on a new thread with a stack of kPlvSmallStackBytes, and waits
// for it. An exception leaving body is thrown again here.
void PlvOnSmallStack(const std::function<void()>& body);
