/*
 * Recognises a native document by opening it and probing its content. PlvGetDocumentType tries the
 * package probe before the compound one and stops at the first match. Each probe opens and closes
 * the path itself, so they share no state, and a file that cannot be opened counts as not being of
 * that kind.
 */
#include "engine/files/PlvDocumentKind.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "foundation/KwzFile.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/zip/PVXMLStorage.h"

namespace {

// Opening a compound file's stream for reading.
constexpr uint32_t kStreamRead = 0x10;
// The signature at the start of a compound book's "DocumentCore": the text padded with
// zero bytes to its field's size.
constexpr size_t kSignatureSize = 32;
constexpr char kSignatureText[] = "QVT VavoDod Book";

bool IsPackage(const wchar_t* path)
{
    std::FILE* file = _IntWfopen(path, L"rb");
    if (file == nullptr)
        return false;
    unsigned char magic[4] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    static constexpr unsigned char kLocalHeader[4] = {'P', 'K', 3, 4};
    // Files shorter than four bytes or without a zip local header end here, before the package is
    // opened.
    if (got != sizeof magic || std::memcmp(magic, kLocalHeader, sizeof magic) != 0)
        return false;
    PVXMLStorage package;
    if (!package.Open(path))
        return false;
    wchar_t master[64];
    wchar_t map[64];
    std::swprintf(master, 64, L"map/maps/mapMaster%d.xml", 1);
    std::swprintf(map, 64, L"map/maps/map%d.xml", 1);
    // The header alone would accept any zip, so both parts of map 1 must be present.
    const bool holdsMap = package.HasEntry(master) && package.HasEntry(map);
    package.Close();
    return holdsMap;
}

bool IsCompoundBook(const wchar_t* path)
{
    CKwzMainStorage storage;
    if (!storage.Open(path, kStreamRead, false))
        return false;
    bool signed_ = false;
    CKwzStream stream;
    if (storage.OpenStream(L"DocumentCore", stream, kStreamRead)) {
        std::array<unsigned char, CKwzMainStorage::kDocumentCoreSize> record{};
        const int64_t got = stream.Read(record.data(), static_cast<uint32_t>(record.size()));
        std::array<unsigned char, kSignatureSize> signature{};
        std::memcpy(signature.data(), kSignatureText, sizeof kSignatureText - 1);
        // One byte read is enough to start comparing. Unread bytes stay zero, so after a short
        // read holding just the 16 text characters the record still equals the padded 32-byte
        // signature.
        signed_ = got >= 1;
        for (size_t i = 0; signed_ && i < kSignatureSize; ++i)
            signed_ = std::tolower(record[i]) == std::tolower(signature[i]);
        stream.Close();
    }
    storage.Close();
    return signed_;
}

}  // namespace

int PlvGetDocumentType(const wchar_t* path, int wanted)
{
    if (path == nullptr)
        return PLV_DOCTYPE_NONE;
    // Each test excludes only the opposite kind, so any value other than 1 or 2 behaves like 0.
    if (wanted != PLV_DOCTYPE_COMPOUND && IsPackage(path))
        return PLV_DOCTYPE_PACKAGE;
    if (wanted != PLV_DOCTYPE_PACKAGE && IsCompoundBook(path))
        return PLV_DOCTYPE_COMPOUND;
    return PLV_DOCTYPE_NONE;
}
