// What every test program may use: a private temporary folder, whole-file reads and
// writes, and the source tree's own files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A new folder under the temporary folder ($TMPDIR, else /tmp), removed with everything
// in it when the object goes. Throws when the folder cannot be made.
class PlvTempFolder {
public:
    PlvTempFolder();
    ~PlvTempFolder();
    PlvTempFolder(const PlvTempFolder&) = delete;
    PlvTempFolder& operator=(const PlvTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// The whole file; empty when it cannot be read.
std::vector<uint8_t> PlvReadFile(const std::filesystem::path& path);
std::string PlvReadText(const std::filesystem::path& path);
// Writes the file anew with exactly these bytes.
void PlvWriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void PlvWriteText(const std::filesystem::path& path, const std::string& text);

// The top of the source tree (the shipped resources are below it). Only the support
// library is compiled with the checkout's path, so that the test sources compile alike in
// every checkout and the compiler cache serves them to a fresh clone.
std::filesystem::path PlvSourceTree();
// The contents folder the build assembles (resources/Contents and the templates written
// at build time); a test program that reads it depends on the target plv_contents.
std::filesystem::path PlvBuiltContents();
