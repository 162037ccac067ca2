// A file through which a harness hands its input to code that reads files. It is made
// once per process in the temporary folder and unlinked at once, so a run that is
// stopped leaves nothing behind; the code under test opens it by its /proc/self/fd path.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

class FuzzScratchFile {
public:
    FuzzScratchFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "plv-fuzz-XXXXXX").string();
        m_fd = mkstemp(pattern.data());
        if (m_fd < 0)
            std::abort();
        unlink(pattern.c_str());
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~FuzzScratchFile() { close(m_fd); }
    FuzzScratchFile(const FuzzScratchFile&) = delete;
    FuzzScratchFile& operator=(const FuzzScratchFile&) = delete;

    // Makes the bytes the whole content of the file; false when they cannot be written.
    bool Hold(const uint8_t* data, size_t size) const
    {
        if (ftruncate(m_fd, 0) != 0)
            return false;
        for (size_t done = 0; done < size;) {
            const ssize_t written = pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
            if (written <= 0)
                return false;
            done += static_cast<size_t>(written);
        }
        return true;
    }

    const std::string& Path() const { return m_path; }
    std::wstring WidePath() const { return std::wstring(m_path.begin(), m_path.end()); }

private:
    int m_fd = -1;
    std::string m_path;
};
