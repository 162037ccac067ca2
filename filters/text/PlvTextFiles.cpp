/*
 * Opens text files for the readers and writers and finds out how their bytes are coded. Detect
 * looks at the first bytes and, without a mark, at the whole content; _OpenCFileUni turns its
 * findings into the reader's settings. OwnedFile closes the file on an early return, and release
 * hands it to the reader or writer on success.
 */
#include "filters/text/PlvTextFiles.h"

#include "filters/text/PlvUtf8Tests.h"
#include "foundation/KwzFile.h"

namespace {

// How the Unicode opener found the file.
struct Detected {
    bool unicode = false;
    bool bigEndian = false;
    bool utf8 = false;
    // Reading goes on after the mark (UTF-16) instead of from the start.
    bool afterMark = false;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

OwnedFile Open(const wchar_t* path, const wchar_t* mode)
{
    return OwnedFile(path != nullptr ? _IntWfopen(path, mode) : nullptr);
}

// Both UTF-8 tests over the whole file.
bool PassesUtf8Tests(std::FILE* file)
{
    uint8_t first[PLV_UTF8_MAX_SEQUENCE] = {};
    if (fseeko(file, 0, SEEK_SET) != 0)
        return false;
    const size_t count = std::fread(first, 1, sizeof(first), file);
    // The first test has moved the position, so the file is rewound for the second one, which
    // reads it from the start.
    if (!_TestFirstUtf8Sequence(first, count) || fseeko(file, 0, SEEK_SET) != 0)
        return false;
    return _TestUtf8Pairs(file);
}

// Reads the marks; false when the file cannot be measured.
bool Detect(std::FILE* file, Detected& found)
{
    uint8_t mark[3] = {};
    const size_t count = std::fread(mark, 1, 2, file);
    if (count == 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
        found = {true, false, false, true};
        return true;
    }
    if (count == 2 && mark[0] == 0xFE && mark[1] == 0xFF) {
        found = {true, true, false, true};
        return true;
    }
    // The third byte is read only when the first two fit. afterMark stays false here, so the
    // reader meets the mark again as U+FEFF, which _ReadUnicodeLine drops.
    if (count == 2 && mark[0] == 0xEF && mark[1] == 0xBB && std::fread(mark + 2, 1, 1, file) == 1 && mark[2] == 0xBF) {
        found.utf8 = true;
        return true;
    }
    if (fseeko(file, 0, SEEK_END) != 0 || ftello(file) < 0)
        return false;
    found.utf8 = PassesUtf8Tests(file);
    return true;
}

}  // namespace

std::unique_ptr<CFileReadAscii> _OpenCFileAscii(const wchar_t* path)
{
    OwnedFile file = Open(path, L"rb");
    if (!file)
        return nullptr;
    uint8_t mark[2] = {};
    // Only FF FE is refused; a file shorter than two bytes goes on to the narrow reader.
    if (std::fread(mark, 1, 2, file.get()) == 2 && mark[0] == 0xFF && mark[1] == 0xFE)
        return nullptr;
    if (fseeko(file.get(), 0, SEEK_SET) != 0)
        return nullptr;
    return std::make_unique<CFileReadAscii>(file.release());
}

std::unique_ptr<CFileReadUni> _OpenCFileUni(const wchar_t* path, uint32_t codePage)
{
    OwnedFile file = Open(path, L"rb");
    Detected found;
    if (!file || !Detect(file.get(), found))
        return nullptr;
    // Detection leaves the position anywhere in the file. It is right only after a UTF-16 mark,
    // where the text begins.
    if (!found.afterMark && fseeko(file.get(), 0, SEEK_SET) != 0)
        return nullptr;
    // The caller's UTF-8 wish counts only when detection found nothing, so a UTF-16 mark wins over
    // it.
    if (!found.utf8 && !found.afterMark && codePage == PLV_CODEPAGE_UTF8)
        found.utf8 = true;
    // A file with neither finding still gets a reader, in UTF-16 units but with unicode false.
    // Callers that need to know ask IsUnicode, as PlvIsUnicodeTextFile does.
    const bool unicode = found.unicode || found.utf8;
    const auto units = found.utf8 ? CFileReadUni::Units::Utf8 : CFileReadUni::Units::Utf16;
    return std::make_unique<CFileReadUni>(file.release(), unicode, found.bigEndian, units);
}

std::unique_ptr<CFileWriteUni> _CreateCFileUni(const wchar_t* path, bool noMark)
{
    OwnedFile file = Open(path, L"wb");
    if (!file)
        return nullptr;
    auto writer = std::make_unique<CFileWriteUni>(file.release());
    // The mark has to be the first character written, so it goes out before the caller gets the
    // writer.
    if (!noMark)
        writer->WriteChar(0xFEFF);
    return writer;
}

std::unique_ptr<CFileWriteAscii> _CreateCFileAscii(const wchar_t* path)
{
    OwnedFile file = Open(path, L"wb");
    return file ? std::make_unique<CFileWriteAscii>(file.release()) : nullptr;
}

bool PlvIsUnicodeTextFile(const wchar_t* path)
{
    std::unique_ptr<CFileReadUni> reader = _OpenCFileUni(path, 0);
    return reader != nullptr && reader->IsUnicode();
}
