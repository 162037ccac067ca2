// A program run as a person runs it, on the X server of DISPLAY, in a home and a runtime
// folder of its own (a new home is a first launch of the built program), its output kept
// in a log. A program still running when the object goes is killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CPlvProgram {
public:
    // Starts the program with the words after its own name and the environment's
    // additions ("NAME=value"); Started() tells whether it did.
    CPlvProgram(const std::string& program, const std::filesystem::path& home, const std::filesystem::path& runtime,
                const std::vector<std::string>& arguments = {}, const std::vector<std::string>& additions = {});
    ~CPlvProgram();
    CPlvProgram(const CPlvProgram&) = delete;
    CPlvProgram& operator=(const CPlvProgram&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    // Its exit status once it ended within the time, -1 for a signal; none otherwise.
    std::optional<int> WaitForEnd(std::chrono::milliseconds limit);
    // The processor time it used so far, in user and system mode.
    std::chrono::duration<double> ProcessorTime() const;
    // What the program wrote to its output and error streams.
    std::string Log() const;

private:
    std::filesystem::path m_log;
    pid_t m_pid = -1;
    bool m_ended = false;
};

// Runs a short command to its end, with a bound on its time; true when it ended with
// status 0. Its output is the caller's to read when a file is named.
bool PlvRunToEnd(const std::vector<std::string>& words, std::chrono::milliseconds limit,
                 const std::filesystem::path& output = {});
