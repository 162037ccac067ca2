// The compound-storage form of a book: an OLE-style compound file whose "DocumentCore"
// holds the header, "BookData" the book-level records, the storage "BookMain" one
// stream "Sheet%d" per sheet and the summary its property set. The same records can go
// to a caller's byte stream instead (a run that carries part of a book).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/files/CPlvNativeFile.h"

inline constexpr uint32_t PLVDOC_FORMAT_VERSION = 0x10000033;
// "QVT VavoDod Book" padded with zero bytes.
inline constexpr size_t PLVDOC_SIGNATURE_SIZE = 32;
extern const uint8_t PLVDOC_SIGNATURE[PLVDOC_SIGNATURE_SIZE];

// Record tags of "BookData".
inline constexpr uint32_t PLVDOC_RECORD_BOOK = 16;
inline constexpr uint32_t PLVDOC_RECORD_PARAMETERS = 29;
// Bytes of filler before the counts of record 16 when the file is encrypted.
inline constexpr size_t PLVDOC_FILLER_SIZE = 264;

// Document flags.
inline constexpr uint8_t PLVDOC_FILE_LOCK = 0x1;
inline constexpr uint8_t PLVDOC_FILE_AUTOSAVE = 0x2;
inline constexpr uint8_t PLVDOC_FILE_FITINDEFAULT = 0x4;

// Header flags.
inline constexpr uint32_t PLVDOC_HEADER_COMPRESSED = 0x1;
inline constexpr uint32_t PLVDOC_HEADER_ENCRYPTED = 0x2;
inline constexpr uint32_t PLVDOC_HEADER_BIT3 = 0x8;

// The filler of record 16 for a seed: runs of one byte value, each 1 to 16 long, from a
// linear congruential sequence; the same seed gives the same bytes.
void PlvDocFiller(uint32_t seed, uint8_t (&filler)[PLVDOC_FILLER_SIZE]);

class CPlvDocumentFile : public CPlvNativeFile {
public:
    explicit CPlvDocumentFile(CPlvBook* book);

    uint32_t GetFormatVersion() override { return PLVDOC_FORMAT_VERSION; }
    uint32_t GetMaxEncryptVersion() override { return 0; }
    const uint8_t* GetSignature() override { return PLVDOC_SIGNATURE; }
    void ReadOptions() override;
    // Saving: bit 0 when compressing, bit 1 with the encrypt version when encrypting.
    // Loading: the file's bits decide compression, encryption and state bit 4, so a
    // file always reads the way it was written.
    void ExchangeHeader(PLVDOCHEADER& header) override;

    bool HasContentEntry(const wchar_t* /*name*/) override { return false; }
    bool AddContentFile(const wchar_t* /*name*/, const wchar_t* /*path*/) override { return false; }
    bool ExtractContentEntry(const wchar_t* /*name*/, const wchar_t* /*path*/) override { return false; }

    uint8_t _GetFileFlags() const { return m_fileFlags; }
    bool _IsLocking() const { return (m_fileFlags & PLVDOC_FILE_LOCK) != 0; }

protected:
    void _SetFileFlag(uint8_t flag, bool on) { m_fileFlags = on ? (m_fileFlags | flag) : (m_fileFlags & ~flag); }
    // Throws the archive error when a step of the form failed: a stream or storage that
    // cannot be had must not let the run go on as if it had been written or read.
    static void _Check(bool done);
    // The book-level tables of "BookData", written or read as the block goes: the
    // payloads (not in a run that carries part of a book), the shape tables and the
    // book's print settings.
    void _ArchiveBookTables(CPlvDataBlock& block, CPlvBook* book, bool online);

private:
    uint8_t m_fileFlags = 0;
};
