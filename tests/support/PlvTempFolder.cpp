/*
 * Gives tests a folder of their own, whole-file reads and writes, and two paths fixed when this
 * code is compiled. The folder lives exactly as long as its object. Reads and writes are binary,
 * so bytes pass unchanged, and they report no failure.
 */
#include "tests/support/PlvTempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

PlvTempFolder::PlvTempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "plv-test-XXXXXX").string();
    // mkdtemp replaces the X letters inside the string itself, so pattern holds the folder's real
    // name afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    m_path = pattern;
}

PlvTempFolder::~PlvTempFolder()
{
    // With an error code remove_all reports failures there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::vector<uint8_t> PlvReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string PlvReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PlvWriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PlvWriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

fs::path PlvSourceTree()
{
    return PLV_SOURCE_DIR;
}

fs::path PlvBuiltContents()
{
    return PLV_BUILD_CONTENTS_DIR;
}
