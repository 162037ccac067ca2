#include "storage/zip/ZipFormat.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <zlib.h>

#include "foundation/CKwzReplaceFile.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPlatform.h"
#include "storage/zip/AlgoDeflate.h"
#include "storage/zip/AlgoStore.h"

namespace {

constexpr uint32_t kLocalSignature = 0x04034B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kPieceSize = 65536;
constexpr uint64_t kEndSearchWindow = 65536;
constexpr uint16_t kVersion = 20;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflate = 8;
// General-purpose flag: the entry's name (and comment) are UTF-8.
constexpr uint16_t kFlagUtf8Name = 0x0800;
// The code page zip names were first written in, still read for names that are not UTF-8.
constexpr uint32_t kCodePageDos = 437;
constexpr uint64_t kMaxOffset = 0xFFFFFFFFu;
constexpr size_t kMaxEntries = 0xFFFF;
constexpr int kDeflateLevel = 5;

uint16_t Get16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Get32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void Put16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// 1980-01-01, the first day a DOS date holds: the date of an entry saved when the clock
// reads a time the date cannot hold (a date of 0 would be month 0, which is none).
constexpr uint16_t kFirstDosDate = (1 << 5) | 1;

// The current local time as the date and time words of the entry headers.
void NowAsDosDateTime(uint16_t* date, uint16_t* time)
{
    KwzSystemTime now{};
    _IntGetLocalTime(&now);
    _FILETIME fileTime{};
    if (!_IntSystemTimeToFileTime(&now, &fileTime) || !_IntFileTimeToDosDateTime(&fileTime, date, time)) {
        *date = kFirstDosDate;
        *time = 0;
    }
}

bool ReadExact(std::FILE* file, void* buffer, size_t count)
{
    return count == 0 || std::fread(buffer, 1, count, file) == count;
}

bool WriteExact(std::FILE* file, const void* data, size_t count)
{
    return count == 0 || std::fwrite(data, 1, count, file) == count;
}

bool SeekTo(std::FILE* file, uint64_t offset)
{
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

// The current offset, or false when it cannot be told or no longer fits 32 bits.
bool Tell32(std::FILE* file, uint32_t* offset)
{
    const off_t at = ftello(file);
    if (at < 0 || static_cast<uint64_t>(at) > kMaxOffset)
        return false;
    *offset = static_cast<uint32_t>(at);
    return true;
}

// Entry names as the package stores them: multibyte text of the system encoding.
// False when a character does not convert or the name is longer than the format holds.
bool NameToBytes(const CKwzStringW& name, std::string* bytes)
{
    const long length = name.GetLength();
    if (length == 0)
        return false;
    std::string buffer(static_cast<size_t>(length) * 4 + 1, '\0');
    const int written = _IntWideCharToMultiByte(0, KWZ_CP_ACP, name, static_cast<int>(length), buffer.data(),
                                                static_cast<int>(buffer.size()));
    if (written <= 0 || static_cast<uint32_t>(written) > ZipFormat::kMaxNameBytes)
        return false;
    // The conversion stops quietly at a character it cannot carry: check it went whole.
    std::wstring back(static_cast<size_t>(length) + 1, L'\0');
    const int characters =
        _IntMultiByteToWideChar(0, KWZ_CP_ACP, buffer.data(), written, back.data(), static_cast<int>(back.size()));
    if (characters != length || std::wmemcmp(back.data(), name, static_cast<size_t>(length)) != 0)
        return false;
    bytes->assign(buffer.data(), static_cast<size_t>(written));
    return true;
}

// The flags a header carries for a stored name: a name that is not plain ASCII is UTF-8
// (the system encoding), and says so, for readers that would take it for code page 437.
uint16_t NameFlags(const std::string& bytes)
{
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    return ascii ? 0 : kFlagUtf8Name;
}

// A stored name is read as UTF-8, whatever its flags say, since writers that do not set
// the flag often write UTF-8 all the same; a name that is not UTF-8 is code page 437.
CKwzStringW NameFromBytes(const char* bytes, size_t count)
{
    CKwzStringW name;
    if (count == 0)
        return name;
    std::wstring buffer(count + 1, L'\0');
    int characters = _IntMultiByteToWideChar(0, KWZ_CP_ACP, bytes, static_cast<int>(count), buffer.data(),
                                             static_cast<int>(buffer.size()));
    if (characters == 0)
        characters = _IntMultiByteToWideChar(0, kCodePageDos, bytes, static_cast<int>(count), buffer.data(),
                                             static_cast<int>(buffer.size()));
    name.Assign(buffer.data(), characters);
    return name;
}

CKwzStringW WithForwardSlashes(const wchar_t* name)
{
    CKwzStringW result(name);
    result.Replace(L'\\', L'/');
    return result;
}

// The key names compare by: the letters a to z taken as A to Z.
std::wstring FoldedName(const wchar_t* name, size_t length)
{
    std::wstring key(name, length);
    for (wchar_t& c : key)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return key;
}

// A name that stays inside any folder it is extracted under: not empty, not absolute,
// no drive letter, no ".." step.
bool NameIsSafe(const CKwzStringW& name)
{
    const long length = name.GetLength();
    auto separator = [](wchar_t c) { return c == L'/' || c == L'\\'; };
    if (length == 0 || separator(name.GetAt(0)))
        return false;
    const wchar_t first = name.GetAt(0);
    if (length >= 2 && name.GetAt(1) == L':' && ((first >= L'a' && first <= L'z') || (first >= L'A' && first <= L'Z')))
        return false;
    long start = 0;
    for (long i = 0; i <= length; ++i) {
        if (i == length || separator(name.GetAt(i))) {
            if (i - start == 2 && name.GetAt(start) == L'.' && name.GetAt(start + 1) == L'.')
                return false;
            start = i + 1;
        }
    }
    return true;
}

}  // namespace

ZipFormat::~ZipFormat()
{
    Close();
}

int32_t ZipFormat::Close()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_entries.clear();
    m_byName.clear();
    return 1;
}

void ZipFormat::AppendEntry(ZipEntryInfo&& entry)
{
    entry.index = m_entries.size();
    m_byName.try_emplace(FoldedName(entry.name, static_cast<size_t>(entry.name.GetLength())), m_entries.size());
    m_entries.push_back(std::move(entry));
}

int32_t ZipFormat::Open(const wchar_t* path)
{
    Close();
    m_extracted = 0;
    m_fileSize = 0;
    m_refusal = ZipRefusal::kNone;
    if (path == nullptr)
        return Refuse(ZipRefusal::kNoPackage);
    m_file = _IntWfopen(path, L"rb");
    if (m_file == nullptr || fseeko(m_file, 0, SEEK_END) != 0)
        return Refuse(ZipRefusal::kNoPackage);
    const off_t size = ftello(m_file);
    if (size < 0)
        return Refuse(ZipRefusal::kNoPackage);
    m_fileSize = static_cast<uint64_t>(size);
    if (m_budget != nullptr)
        m_extractLimit = m_budget(m_fileSize);

    const uint64_t windowLength = std::min(m_fileSize, kEndSearchWindow);
    if (windowLength < kEndRecordSize)
        return Refuse(ZipRefusal::kNoPackage);
    const uint64_t windowStart = m_fileSize - windowLength;
    std::vector<uint8_t> window(windowLength);
    if (!SeekTo(m_file, windowStart) || !ReadExact(m_file, window.data(), window.size()))
        return Refuse(ZipRefusal::kNoPackage);
    // The last end record is the one other readers take: when it is cut off, an earlier
    // complete one may be an old copy or lie inside a stored entry, so the package is
    // damaged rather than read with that directory.
    size_t at = window.size() - 4;
    while (Get32(&window[at]) != kEndSignature) {
        if (at == 0)
            return Refuse(ZipRefusal::kNoPackage);
        --at;
    }
    if (window.size() - at < kEndRecordSize)
        return Refuse(ZipRefusal::kDamaged);
    const uint8_t* end = &window[at];
    const uint64_t endOffset = windowStart + at;
    const uint16_t count = Get16(end + 8);
    const uint32_t directoryOffset = Get32(end + 16);
    // The directory lies before its end record and has room for every header.
    if (directoryOffset > endOffset || uint64_t{count} * kCentralHeaderSize > endOffset - directoryOffset ||
        !SeekTo(m_file, directoryOffset))
        return Refuse(ZipRefusal::kDamaged);

    std::vector<char> nameBytes;
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t header[kCentralHeaderSize];
        if (!ReadExact(m_file, header, sizeof header) || Get32(header) != kCentralSignature)
            return Refuse(ZipRefusal::kDamaged);
        const uint16_t nameLength = Get16(header + 28);
        nameBytes.resize(nameLength);
        if (!ReadExact(m_file, nameBytes.data(), nameLength))
            return Refuse(ZipRefusal::kDamaged);
        const size_t kept = std::min<size_t>(nameLength, kMaxNameBytes);
        std::replace(nameBytes.begin(), nameBytes.begin() + static_cast<long>(kept), '\\', '/');
        const long skip = long{Get16(header + 30)} + long{Get16(header + 32)};
        if (fseeko(m_file, skip, SEEK_CUR) != 0)
            return Refuse(ZipRefusal::kDamaged);
        ZipEntryInfo entry;
        entry.action = kZipActionNone;
        entry.folderFlag = static_cast<int32_t>(Get32(header + 38) & 1);
        entry.storedFlag = Get16(header + 10) != kMethodDeflate ? 1 : 0;
        entry.name = NameFromBytes(nameBytes.data(), kept);
        entry.crc32 = Get32(header + 16);
        entry.compressedSize = Get32(header + 20);
        entry.uncompressedSize = Get32(header + 24);
        entry.localHeaderOffset = Get32(header + 42);
        AppendEntry(std::move(entry));
    }
    if (!EntriesApart()) {
        Close();
        return Refuse(ZipRefusal::kEntriesOverlap);
    }
    return 1;
}

bool ZipFormat::EntriesApart()
{
    // Each entry that can be extracted spans its local header, name, extra field and data.
    std::vector<std::pair<uint64_t, uint64_t>> spans;
    spans.reserve(m_entries.size());
    for (const ZipEntryInfo& entry : m_entries) {
        uint8_t header[kLocalHeaderSize];
        if (!SeekTo(m_file, entry.localHeaderOffset) || !ReadExact(m_file, header, sizeof header) ||
            Get32(header) != kLocalSignature)
            continue;
        const uint64_t end = uint64_t{entry.localHeaderOffset} + kLocalHeaderSize + Get16(header + 26) +
                             Get16(header + 28) + entry.compressedSize;
        if (end <= m_fileSize)
            spans.emplace_back(entry.localHeaderOffset, end);
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second)
            return false;
    return true;
}

int32_t ZipFormat::AddFile(const wchar_t* name, const wchar_t* sourcePath)
{
    if (name == nullptr || sourcePath == nullptr)
        return 0;
    std::FILE* source = _IntWfopen(sourcePath, L"rb");
    if (source == nullptr)
        return 0;
    const bool measured = fseeko(source, 0, SEEK_END) == 0;
    const off_t size = measured ? ftello(source) : -1;
    std::fclose(source);
    // Sizes are 32-bit in the format: a larger file cannot be an entry.
    if (size < 0 || static_cast<uint64_t>(size) > kMaxOffset)
        return 0;
    ZipEntryInfo entry;
    entry.action = kZipActionFile;
    entry.name = WithForwardSlashes(name);
    entry.path = sourcePath;
    entry.uncompressedSize = static_cast<uint32_t>(size);
    AppendEntry(std::move(entry));
    return 1;
}

int32_t ZipFormat::AddMemory(const wchar_t* name, const uint8_t* block, uint32_t size)
{
    if (name == nullptr || block == nullptr)
        return 0;
    ZipEntryInfo entry;
    entry.action = kZipActionMemory;
    entry.name = WithForwardSlashes(name);
    entry.buffer = const_cast<uint8_t*>(block);
    entry.bufferSize = size;
    entry.uncompressedSize = size;
    AppendEntry(std::move(entry));
    return 1;
}

ZipEntryInfo* ZipFormat::FindEntry(const wchar_t* name)
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_byName.find(FoldedName(name, std::wcslen(name)));
    return found != m_byName.end() ? &m_entries[found->second] : nullptr;
}

int32_t ZipFormat::HasEntry(const wchar_t* name)
{
    return FindEntry(name) != nullptr ? 1 : 0;
}

int32_t ZipFormat::ExtractToFile(const wchar_t* name, const wchar_t* targetPath)
{
    m_refusal = ZipRefusal::kNone;
    ZipEntryInfo* entry = targetPath != nullptr ? FindEntry(name) : nullptr;
    if (entry == nullptr)
        return 0;
    if (!NameIsSafe(entry->name))
        return Refuse(ZipRefusal::kDamaged);
    entry->action = kZipActionFile;
    entry->path = targetPath;
    return _ExtractEntry(*entry, nullptr);
}

int32_t ZipFormat::ExtractToMemory(const wchar_t* name, uint8_t* buffer, uint32_t capacity, uint32_t* extracted)
{
    if (extracted != nullptr)
        *extracted = 0;
    m_refusal = ZipRefusal::kNone;
    ZipEntryInfo* entry = buffer != nullptr ? FindEntry(name) : nullptr;
    if (entry == nullptr)
        return 0;
    if (!NameIsSafe(entry->name))
        return Refuse(ZipRefusal::kDamaged);
    entry->action = kZipActionMemory;
    entry->buffer = buffer;
    entry->bufferSize = capacity;
    return _ExtractEntry(*entry, extracted);
}

int32_t ZipFormat::_ExtractEntry(ZipEntryInfo& entry, uint32_t* extracted)
{
    if (m_file == nullptr)
        return Refuse(ZipRefusal::kNoPackage);
    uint8_t header[kLocalHeaderSize];
    if (!SeekTo(m_file, entry.localHeaderOffset) || !ReadExact(m_file, header, sizeof header) ||
        Get32(header) != kLocalSignature)
        return Refuse(ZipRefusal::kDamaged);
    const uint16_t nameLength = Get16(header + 26);
    if (nameLength == 0)
        return Refuse(ZipRefusal::kDamaged);
    const uint64_t dataOffset = uint64_t{entry.localHeaderOffset} + kLocalHeaderSize + nameLength + Get16(header + 28);
    // The data must lie inside the file; the directory's sizes are the ones used.
    if (dataOffset > m_fileSize || entry.compressedSize > m_fileSize - dataOffset || !SeekTo(m_file, dataOffset))
        return Refuse(ZipRefusal::kDamaged);

    std::unique_ptr<AlgoBase> algorithm;
    if (entry.storedFlag != 0)
        algorithm = std::make_unique<AlgoStore>();
    else
        algorithm = std::make_unique<AlgoDeflate>();
    const AlgoParams params{entry.storedFlag != 0 ? 0 : 1, 0};
    if (algorithm->BeginDecompress(&params) != kAlgoDone)
        return 0;
    // Output is bounded by the entry's declared size and by what the package may
    // still produce in total, so a small package cannot fill the disk or memory.
    if (m_extracted + entry.uncompressedSize > m_extractLimit ||
        (entry.action == kZipActionMemory && entry.uncompressedSize > entry.bufferSize)) {
        algorithm->EndDecompress();
        return Refuse(ZipRefusal::kTooLarge);
    }
    std::FILE* target = nullptr;
    if (entry.action == kZipActionFile) {
        target = _IntWfopen(entry.path, L"wb");
        if (target == nullptr) {
            algorithm->EndDecompress();
            return 0;
        }
    }

    // Buffers as large as the entry needs, at most a piece each: none for an empty one.
    // The output keeps one byte while there is input, so that data past the declared
    // size shows (and fails) instead of stalling the step.
    std::vector<uint8_t> input(std::min<size_t>(entry.compressedSize, kPieceSize));
    std::vector<uint8_t> output(entry.compressedSize == 0 ? 0
                                                          : std::clamp<size_t>(entry.uncompressedSize, 1, kPieceSize));
    uLong crc = ::crc32(0, Z_NULL, 0);
    uint64_t produced = 0;
    uint32_t remaining = entry.compressedSize;
    int32_t status = kAlgoDone;
    bool ok = true;
    // A failure to write the target is none of the package's.
    bool written = true;
    while (ok && remaining != 0) {
        const size_t got = std::fread(input.data(), 1, std::min<size_t>(remaining, input.size()), m_file);
        if (got == 0 || algorithm->SetDecompressInput(input.data(), static_cast<uint32_t>(got)) != kAlgoDone) {
            ok = false;
            break;
        }
        remaining -= static_cast<uint32_t>(got);
        do {
            uint32_t made = 0;
            status = algorithm->DecompressStep(output.data(), static_cast<uint32_t>(output.size()), &made);
            if (status == kAlgoFailed || produced + made > entry.uncompressedSize) {
                ok = false;
                break;
            }
            if (target != nullptr) {
                ok = written = WriteExact(target, output.data(), made);
            } else if (produced + made > entry.bufferSize) {
                ok = false;
            } else if (made != 0) {
                std::memcpy(entry.buffer + produced, output.data(), made);
            }
            crc = ::crc32(crc, output.data(), made);
            produced += made;
        } while (ok && status == kAlgoMore);
    }
    ok = ok && status == kAlgoDone && crc == entry.crc32 && produced == entry.uncompressedSize;
    algorithm->EndDecompress();
    if (target != nullptr && std::fclose(target) != 0)
        ok = written = false;
    m_extracted += produced;
    if (!ok)
        return Refuse(written ? ZipRefusal::kDamaged : ZipRefusal::kNone);
    if (extracted != nullptr)
        *extracted = static_cast<uint32_t>(produced);
    return 1;
}

int32_t ZipFormat::Refuse(ZipRefusal why)
{
    m_refusal = why;
    return 0;
}

int32_t ZipFormat::Save(const wchar_t* path)
{
    m_refusal = ZipRefusal::kNone;
    if (path == nullptr || m_entries.empty())
        return 0;
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    // The entry count field holds 16 bits.
    if (m_entries.size() > kMaxEntries)
        return 0;
    CKwzReplaceFile replacement(path);
    if (replacement.File() == nullptr)
        return 0;
    uint16_t dosDate = 0;
    uint16_t dosTime = 0;
    NowAsDosDateTime(&dosDate, &dosTime);
    bool written = WritePackage(replacement.File(), dosDate, dosTime);
    if (written && !_FitsBudget(replacement.File())) {
        m_refusal = ZipRefusal::kTooLarge;
        written = false;
    }
    return replacement.Commit(written) ? 1 : 0;
}

bool ZipFormat::_FitsBudget(std::FILE* file) const
{
    if (m_budget == nullptr)
        return true;
    const off_t size = ftello(file);
    if (size < 0)
        return false;
    uint64_t unpacked = 0;
    for (const ZipEntryInfo& entry : m_entries)
        unpacked += entry.uncompressedSize;
    return unpacked <= m_budget(static_cast<uint64_t>(size));
}

bool ZipFormat::WritePackage(std::FILE* file, uint16_t dosDate, uint16_t dosTime)
{
    std::vector<std::string> names(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        ZipEntryInfo& entry = m_entries[i];
        std::string& name = names[i];
        if (!NameToBytes(entry.name, &name))
            return false;
        if (!Tell32(file, &entry.localHeaderOffset))
            return false;
        entry.crcFieldPosition = entry.localHeaderOffset + 14;
        uint8_t header[kLocalHeaderSize] = {};
        Put32(header, kLocalSignature);
        Put16(header + 4, kVersion);
        Put16(header + 6, NameFlags(name));
        Put16(header + 8, entry.uncompressedSize != 0 ? kMethodDeflate : kMethodStored);
        Put16(header + 10, dosTime);
        Put16(header + 12, dosDate);
        Put32(header + 22, entry.uncompressedSize);
        Put16(header + 26, static_cast<uint16_t>(name.size()));
        if (!WriteExact(file, header, sizeof header) || !WriteExact(file, name.data(), name.size()))
            return false;
        if (!_WriteEntryData(file, entry))
            return false;
        uint32_t dataEnd = 0;
        if (!Tell32(file, &dataEnd))
            return false;
        uint8_t sizes[8];
        Put32(sizes, entry.crc32);
        Put32(sizes + 4, entry.compressedSize);
        if (!SeekTo(file, entry.crcFieldPosition) || !WriteExact(file, sizes, sizeof sizes) || !SeekTo(file, dataEnd))
            return false;
    }

    uint32_t directoryStart = 0;
    if (!Tell32(file, &directoryStart))
        return false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const ZipEntryInfo& entry = m_entries[i];
        uint8_t header[kCentralHeaderSize] = {};
        Put32(header, kCentralSignature);
        Put16(header + 4, kVersion);
        Put16(header + 6, kVersion);
        Put16(header + 8, NameFlags(names[i]));
        Put16(header + 10, entry.uncompressedSize != 0 ? kMethodDeflate : kMethodStored);
        Put16(header + 12, dosTime);
        Put16(header + 14, dosDate);
        Put32(header + 16, entry.crc32);
        Put32(header + 20, entry.compressedSize);
        Put32(header + 24, entry.uncompressedSize);
        Put16(header + 28, static_cast<uint16_t>(names[i].size()));
        Put32(header + 42, entry.localHeaderOffset);
        if (!WriteExact(file, header, sizeof header) || !WriteExact(file, names[i].data(), names[i].size()))
            return false;
    }
    uint32_t directoryEnd = 0;
    if (!Tell32(file, &directoryEnd))
        return false;
    uint8_t end[kEndRecordSize] = {};
    Put32(end, kEndSignature);
    Put16(end + 8, static_cast<uint16_t>(m_entries.size()));
    Put16(end + 10, static_cast<uint16_t>(m_entries.size()));
    Put32(end + 12, directoryEnd - directoryStart);
    Put32(end + 16, directoryStart);
    return WriteExact(file, end, sizeof end);
}

bool ZipFormat::_WriteEntryData(std::FILE* file, ZipEntryInfo& entry)
{
    entry.crc32 = 0;
    entry.compressedSize = 0;
    if (entry.uncompressedSize == 0)
        return true;
    // A block must hold the whole entry: an entry of an opened package that was given a
    // smaller extraction buffer still declares its larger size.
    const bool blockHoldsEntry =
        entry.action == kZipActionMemory && entry.buffer != nullptr && entry.bufferSize >= entry.uncompressedSize;
    if (entry.action != kZipActionFile && !blockHoldsEntry)
        return false;

    AlgoDeflate algorithm;
    const AlgoParams params{1, kDeflateLevel};
    if (algorithm.BeginCompress(&params) != kAlgoDone)
        return false;
    std::FILE* source = nullptr;
    if (entry.action == kZipActionFile) {
        source = _IntWfopen(entry.path, L"rb");
        if (source == nullptr) {
            algorithm.EndCompress();
            return false;
        }
    }
    std::vector<uint8_t> input(source != nullptr ? kPieceSize : 0);
    std::vector<uint8_t> output(kPieceSize);
    uLong crc = ::crc32(0, Z_NULL, 0);
    uint64_t taken = 0;
    uint64_t written = 0;
    bool ok = true;
    // Exactly the size measured when the entry was added is read, so the headers
    // always describe the data; a file that shrank since then fails the entry.
    while (ok && taken < entry.uncompressedSize) {
        const auto count = static_cast<uint32_t>(std::min<uint64_t>(kPieceSize, entry.uncompressedSize - taken));
        // An entry from a file has no buffer: the offset applies to the memory form only.
        const uint8_t* piece = input.data();
        if (source == nullptr) {
            piece = entry.buffer + taken;
        } else if (!ReadExact(source, input.data(), count)) {
            ok = false;
            break;
        }
        crc = ::crc32(crc, piece, count);
        taken += count;
        algorithm.SetCompressInput(piece, count);
        if (taken == entry.uncompressedSize)
            algorithm.FinishCompress();
        int32_t status = kAlgoMore;
        while (ok && status == kAlgoMore) {
            uint32_t made = 0;
            status = algorithm.CompressStep(output.data(), kPieceSize, &made);
            ok = status != kAlgoFailed && WriteExact(file, output.data(), made);
            written += made;
        }
    }
    algorithm.EndCompress();
    if (source != nullptr)
        std::fclose(source);
    if (!ok || written > kMaxOffset)
        return false;
    entry.crc32 = static_cast<uint32_t>(crc);
    entry.compressedSize = static_cast<uint32_t>(written);
    return true;
}
