// The fuzz input in the two external forms of parameter sets and arrays: as XMLite text
// and through an archive over memory; and what an archive wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "params/xml/XMLite.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"

// The bytes as XMLite text, one character per byte; false when it does not parse.
inline bool ParseXMLiteInput(const uint8_t* data, size_t size, CommonMain::XMLite::XMLNode& root)
{
    std::vector<wchar_t> text(data, data + size);
    text.push_back(L'\0');
    return root.Load(text.data(), CommonMain::XMLite::XMLDefaultParseSettings()) != nullptr;
}

// Runs read(archive) over a copy of the bytes and answers what it answered.
template <class Read>
bool ReadArchiveInput(const uint8_t* data, size_t size, Read read)
{
    void* block = std::malloc(size + 1);
    if (size)
        std::memcpy(block, data, size);
    CKwzMemFile file(block, static_cast<uint32_t>(size));
    CKwzArchive archive(&file, 256);
    return read(archive);
}

// The bytes write(archive) wrote; false when it answered false.
template <class Write>
bool WrittenArchive(Write write, std::vector<uint8_t>& bytes)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    bool written = false;
    {
        CKwzArchive archive(&file, 256);
        written = write(archive);
    }
    bytes.assign(file.GetData(), file.GetData() + file.GetLength());
    return written;
}
