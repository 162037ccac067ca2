// Child processes of the tests (an X server, a window manager, the built program, short
// commands): started with the test's environment and a few variables of their own, ended
// and reaped within a bound.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Starts the words (the program found on PATH) with the variables ("NAME=value") in place
// of the environment's own of those names; output and errors to the file when one is
// named. The process id, or -1 with errno's value in *error when the start failed.
pid_t PlvSpawn(std::vector<std::string> words, const std::vector<std::string>& variables,
               const std::filesystem::path& output = {}, int* error = nullptr);

// The exit status once the process ended within the limit, -1 for a signal; none when it
// did not end in time (then killed and reaped when asked).
std::optional<int> PlvReap(pid_t pid, std::chrono::milliseconds limit, bool killLate);

// Asks the process to end, kills it when it has not ended within the wait, and reaps it.
void PlvStop(pid_t pid, std::chrono::milliseconds wait);
