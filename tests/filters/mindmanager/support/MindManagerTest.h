// The fixture of the importer's tests: an import world with the sheet title the host
// gives, an open of a package through the real filter manager as a new book, and what
// the imports left in the temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/shell/services/PlvBookServices.h"
#include "tests/filters/mindmanager/support/MindManagerPackages.h"

class MindManagerTest : public ::testing::Test {
protected:
    MindManagerTest() { world.host.strings["PV_DOCGROUP_IDS_EMPTY_SHEET_NAME"] = L"Imported"; }
    CPlvBook* Book(uint32_t book) { return dynamic_cast<CPlvBook*>(world.world.books.GetBook(book)); }
    // Opens the package as a new book; null when the open fails.
    CPlvBook* Open(const std::vector<PackagePart>& parts, const std::string& name = "map.mmap")
    {
        const std::wstring path = MmPackage(world, name, parts);
        if (PlvOpenBook(path.c_str(), &id, L"MINDMANAGER", false) != KWZ_S_OK)
            return nullptr;
        return Book(id);
    }
    ~MindManagerTest() override
    {
        if (id != 0)
            PlvCloseBook(id);
    }
    // What imports left below the temporary folder.
    size_t LeftInTemp() const
    {
        const std::filesystem::path folder = world.File("PloraVine1/XML");
        std::error_code error;
        size_t count = 0;
        for (auto it = std::filesystem::directory_iterator(folder, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error))
            ++count;
        return count;
    }

    ImportWorld world;
    uint32_t id = 0;
};
