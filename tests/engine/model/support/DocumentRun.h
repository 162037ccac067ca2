// A document run writing or reading a sheet of a book: a file of a version, or a
// clipboard transfer; the tests see what a save counts in the book's statistics.
#pragma once

#include <cstdint>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/files/IPlvNativeFile.h"

class DocumentRun : public IPlvNativeFile {
public:
    explicit DocumentRun(bool clipboard = false, uint32_t version = 0x10000030)
        : m_clipboard(clipboard), m_version(version)
    {
        sheet._Init(&book);
    }
    const wchar_t* _GetPathName() override { return nullptr; }
    bool _IsOnlineSubList() override { return false; }
    bool _IsClipboard() override { return m_clipboard; }
    uint32_t GetFileVersion() override { return m_version; }
    bool HasContentEntry(const wchar_t*) override { return false; }
    bool AddContentFile(const wchar_t*, const wchar_t*) override { return false; }
    bool ExtractContentEntry(const wchar_t*, const wchar_t*) override { return false; }
    // The objects of a statistics kind the run wrote.
    uint32_t Saved(int kind) { return book._GetBookStatistics()._GetStatistic(kind); }

    BaseComObject<CPlvBook> book;
    BaseComObject<CPlvSheet> sheet;

private:
    bool m_clipboard;
    uint32_t m_version;
};
