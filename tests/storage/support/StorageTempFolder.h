// A private temporary folder for one test, removed with everything in it afterwards,
// with helpers to write and read whole files in it by name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/PlvTempFolder.h"

class StorageTempFolder : public ::testing::Test {
protected:
    std::wstring Path(const std::string& name) const { return (m_folder / name).wstring(); }

    std::wstring WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        PlvWriteFile(m_folder / name, bytes);
        return Path(name);
    }

    std::vector<uint8_t> ReadFile(const std::string& name) const { return PlvReadFile(m_folder / name); }

    PlvTempFolder m_folder;
};
