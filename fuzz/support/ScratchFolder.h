// A private folder for the files a harness writes and reads: made once per process in
// the temporary folder ($TMPDIR, else /tmp), so parallel fuzzing jobs never share a
// file, reused by every input, and removed when the process ends. It is named after the
// process, and the folders that stopped runs left behind (their process is gone) are
// removed when the next one is made, so they never pile up.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder()
    {
        static int made = 0;
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        RemoveLeftovers(temp);
        m_path = temp / (kStem + std::to_string(getpid()) + "-" + std::to_string(made++));
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
        if (!std::filesystem::create_directories(m_path, error))
            std::abort();
    }
    ~ScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The path of a file in the folder.
    std::string File(const char* name) const { return (m_path / name).string(); }
    std::wstring WideFile(const char* name) const { return (m_path / name).wstring(); }
    // Writes the bytes as the named file; false when it cannot be written whole.
    bool Write(const char* name, const uint8_t* data, size_t size) const
    {
        std::FILE* file = std::fopen(File(name).c_str(), "wb");
        if (file == nullptr)
            return false;
        const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
        return std::fclose(file) == 0 && written;
    }

    // The named file's bytes; empty when it cannot be read.
    std::vector<uint8_t> Read(const char* name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    static constexpr const char* kStem = "plv-fuzz-";

    // Removes "plv-fuzz-<pid>-<n>" folders whose process no longer runs.
    static void RemoveLeftovers(const std::filesystem::path& temp)
    {
        const std::string stem = kStem;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(temp, error)) {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, stem.size(), stem) != 0)
                continue;
            char* end = nullptr;
            const long pid = std::strtol(name.c_str() + stem.size(), &end, 10);
            if (pid <= 0 || *end != '-' || !entry.is_directory(error))
                continue;
            if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), error);
        }
    }

    std::filesystem::path m_path;
};
