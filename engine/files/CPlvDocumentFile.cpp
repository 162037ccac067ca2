/*
 * Holds what loading and saving the compound form have in common: reading the shared options,
 * moving compression and encryption settings between the run's state and the file header, the
 * filler of an encrypted book record, and the order of the book-level tables. The storing state,
 * set in the loader's or saver's constructor, decides which way ExchangeHeader works. Steps that
 * report failure go through _Check, which turns it into a raised error.
 */
#include "engine/files/CPlvDocumentFile.h"

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/files/CPlvBinDataMapper.h"
#include "foundation/KwzPlatform.h"
#include "storage/stream/KwzThrowMode.h"

const uint8_t PLVDOC_SIGNATURE[PLVDOC_SIGNATURE_SIZE] = {'Q', 'V', 'T', ' ', 'V', 'a', 'v', 'o',
                                                         'D', 'o', 'd', ' ', 'B', 'o', 'o', 'k'};

namespace {

// The error a failed step of the form raises: "no such entry".
constexpr uint32_t kErrorMissing = 2;

}  // namespace

void PlvDocFiller(uint32_t seed, uint8_t (&filler)[PLVDOC_FILLER_SIZE])
{
    uint64_t state = seed;
    const auto step = [&state] {
        // Only bits 16 to 30 are taken, and carries never run downwards, so the 64-bit width of
        // the state does not change the output.
        state = state * 214013 + 2531011;
        return static_cast<uint32_t>((state >> 16) & 0x7FFF);
    };
    size_t written = 0;
    while (written < PLVDOC_FILLER_SIZE) {
        // Each run takes two steps, value first and then length. Seed 0 yields 38 and 7719, so the
        // filler starts with 7719 % 16 + 1 = 8 bytes of 38; the last run is cut at the end of the
        // array.
        const auto value = static_cast<uint8_t>(step() & 0xFF);
        const uint32_t run = step() % 16 + 1;
        for (uint32_t i = 0; i < run && written < PLVDOC_FILLER_SIZE; ++i)
            filler[written++] = value;
    }
}

CPlvDocumentFile::CPlvDocumentFile(CPlvBook* book) : CPlvNativeFile(book, true) {}

void CPlvDocumentFile::ReadOptions()
{
    const CKwzFileArg& args = _GetArgs();
    _SetFileFlag(PLVDOC_FILE_LOCK, args.GetBool(L"lock", true));
    _SetFileFlag(PLVDOC_FILE_AUTOSAVE, args.GetBool(L"autosave", false));
    _SetFileFlag(PLVDOC_FILE_FITINDEFAULT, args.GetBool(L"fitindefault", false));
    _SetStateBit(PLVFILE_CLIPBOARD, args.GetBool(L"clipboard", false));
    _SetStateBit(PLVFILE_ONLINESUBLIST, args.GetBool(L"onlinesublist", false));
    _SetStateBit(PLVFILE_ONLINECLIPBOARD, args.GetBool(L"onlineclipboard", false));
}

void CPlvDocumentFile::ExchangeHeader(PLVDOCHEADER& header)
{
    if (_IsStoring()) {
        header.flags =
            (_IsCompressing() ? PLVDOC_HEADER_COMPRESSED : 0) | (_IsEncrypting() ? PLVDOC_HEADER_ENCRYPTED : 0);
        header.encryptVersion = _IsEncrypting() ? _GetEncryptVer() : 0;
        return;
    }
    // The version counts only with the encrypted bit: flags of 1 load as compressed with version
    // 0, whatever the version field holds.
    const bool encrypted = (header.flags & PLVDOC_HEADER_ENCRYPTED) != 0;
    _SetStateBit(PLVFILE_COMPRESSING, (header.flags & PLVDOC_HEADER_COMPRESSED) != 0);
    _SetStateBit(PLVFILE_ENCRYPTING, encrypted);
    _SetStateBit(PLVFILE_HEADERBIT3, (header.flags & PLVDOC_HEADER_BIT3) != 0);
    _SetEncryptVer(encrypted ? header.encryptVersion : 0);
}

void CPlvDocumentFile::_Check(bool done)
{
    if (!done)
        KwzRaiseError(kErrorMissing);
}

void CPlvDocumentFile::_ArchiveBookTables(CPlvDataBlock& block, CPlvBook* book, bool online)
{
    // Both directions pass through here, which keeps the order of the tables the same in each.
    block.IncLevel();
    if (!online)
        _GetBinDataMapper()->_ArchiveContent(block);
    _GetShapeMapper()._ArchiveSubTables(block);
    _GetShapeMapper()._ArchiveTables(block);
    if (!online && book != nullptr)
        _Check(book->_GetBookPrintInfo()._Serialize(block));
    block.DecLevel();
}
