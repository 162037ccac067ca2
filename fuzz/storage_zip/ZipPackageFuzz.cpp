// Arbitrary bytes opened as a zip package: every entry is looked up and extracted,
// into memory and once into a file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "storage/ZipFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string base = "/tmp/plv_fuzz_zip_" + std::to_string(getpid());
    static const std::wstring packagePath(base.begin(), base.end());
    static const std::wstring targetPath = packagePath + L".out";
    std::FILE* file = std::fopen(base.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    ZipFormat format;
    if (format.Open(packagePath.c_str()) == 1) {
        format.SetExtractLimit(64u << 20);
        std::vector<uint8_t> buffer(1u << 20);
        std::vector<CKwzStringW> names;
        for (const ZipEntryInfo& entry : format.GetEntries())
            names.push_back(entry.name);
        for (const CKwzStringW& name : names) {
            format.HasEntry(name);
            uint32_t extracted = 0;
            format.ExtractToMemory(name, buffer.data(), static_cast<uint32_t>(buffer.size()), &extracted);
        }
        if (!names.empty())
            format.ExtractToFile(names.front(), targetPath.c_str());
    }
    format.Close();
    std::remove(base.c_str());
    std::string target(targetPath.begin(), targetPath.end());
    std::remove(target.c_str());
    return 0;
}
