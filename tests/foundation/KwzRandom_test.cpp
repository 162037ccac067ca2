/*
 * Draws 16-byte blocks from KwzRandomBytes in a forked child and in parallel threads, and expects
 * no block to turn up twice.
 */
#include "foundation/KwzRandom.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <set>
#include <thread>
#include <vector>

namespace {

using RandomBlock = std::array<uint8_t, 16>;

RandomBlock Draw()
{
    RandomBlock bytes{};
    KwzRandomBytes(bytes.data(), bytes.size());
    return bytes;
}

// A child that went on with its parent's generator would draw the parent's next bytes.
TEST(KwzRandom, AChildAfterForkDrawsItsOwnSequence)
{
    // Sets the generator going before the fork, so that the child inherits a state it could
    // wrongly continue.
    Draw();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const RandomBlock drawn = Draw();
        const bool sent = write(pipeEnds[1], drawn.data(), drawn.size()) == static_cast<ssize_t>(drawn.size());
        // Leaves without the parent's exit handlers or the rest of the test run, and hands the
        // outcome over as the exit status.
        _exit(sent ? 0 : 1);
    }
    // With the parent's write end closed, read meets the end of the pipe instead of waiting
    // forever if the child dies early.
    close(pipeEnds[1]);
    const RandomBlock mine = Draw();
    RandomBlock theirs{};
    EXPECT_EQ(read(pipeEnds[0], theirs.data(), theirs.size()), static_cast<ssize_t>(theirs.size()));
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(mine, theirs);
}

TEST(KwzRandom, ThreadsDrawingAtOnceNeverRepeatEachOther)
{
    constexpr int kThreads = 4;
    constexpr int kDraws = 5000;
    // Sized before the threads start, so each one appends to its own list without a lock.
    std::vector<std::vector<RandomBlock>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&drawn, t] {
            for (int i = 0; i < kDraws; ++i)
                drawn[static_cast<size_t>(t)].push_back(Draw());
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<RandomBlock> distinct;
    for (const auto& list : drawn)
        distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), size_t{kThreads} * kDraws);
}

}  // namespace
