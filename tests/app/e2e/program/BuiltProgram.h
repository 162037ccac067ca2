// The program this build made, started as a person starts it; its leak checker leaves
// alone the buffers the system libraries of the X platform keep for the process's life.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/e2e/program/support/CPlvProgram.h"

class CPlvBuiltProgram : public CPlvProgram {
public:
    CPlvBuiltProgram(const std::filesystem::path& home, const std::filesystem::path& runtime,
                     const std::vector<std::string>& arguments = {})
        : CPlvProgram(PLV_PROGRAM, home, runtime, arguments,
                      {std::string("LSAN_OPTIONS=suppressions=") + PLV_SYSTEM_LEAKS})
    {
    }
};
