// Runs python3, when this machine has it, so that tests can compare what the storage
// layer writes with what Python's standard library reads.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// The exit status the shell gives when python3 is not there.
inline constexpr int kPythonAbsent = 127;

// Runs python3 with a program (which must not hold a single quote) and one file
// argument; output receives its standard output, in UTF-8. Answers its exit status.
inline int PythonRun(const std::string& program, const std::string& file, std::string& output)
{
    const std::string command = "PYTHONIOENCODING=utf-8 python3 -c '" + program + "' '" + file + "'";
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    while (const size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, got);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
