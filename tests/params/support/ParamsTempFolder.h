// A private temporary folder for one test, removed with everything in it afterwards,
// and the UTF-16LE texts and the saved inputs (tests/params/data) of the stored-file
// tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/PlvTempFolder.h"

// UTF-16LE bytes of a text whose characters all lie below U+10000.
inline std::vector<uint8_t> Utf16(const std::wstring& text)
{
    std::vector<uint8_t> bytes;
    for (wchar_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>((c >> 8) & 0xFF));
    }
    return bytes;
}

// The bytes of a saved input of tests/params/data.
inline std::vector<uint8_t> ParamsData(const char* name)
{
    return PlvReadFile(PlvSourceTree() / "tests" / "params" / "data" / name);
}

class ParamsTempFolder : public ::testing::Test {
protected:
    PlvTempFolder m_temp;
};
