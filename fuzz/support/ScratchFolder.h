// A private folder for the files a harness writes and reads, made once per process
// (so parallel fuzzing jobs never share a file) and removed with the files named
// through it when the process ends.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder()
    {
        char pattern[] = "/tmp/plv_fuzz_XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        m_path = pattern;
    }
    ~ScratchFolder()
    {
        for (const std::string& name : m_names)
            std::remove((m_path + "/" + name).c_str());
        rmdir(m_path.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The path of a file in the folder.
    std::string File(const char* name)
    {
        m_names.insert(name);
        return m_path + "/" + name;
    }
    std::wstring WideFile(const char* name)
    {
        const std::string path = File(name);
        return std::wstring(path.begin(), path.end());
    }
    // Writes the bytes as the named file; false when it cannot be written whole.
    bool Write(const char* name, const uint8_t* data, size_t size)
    {
        std::FILE* file = std::fopen(File(name).c_str(), "wb");
        if (file == nullptr)
            return false;
        const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
        return std::fclose(file) == 0 && written;
    }

    // The named file's bytes; empty when it cannot be read.
    std::vector<uint8_t> Read(const char* name)
    {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string m_path;
    std::set<std::string> m_names;
};
