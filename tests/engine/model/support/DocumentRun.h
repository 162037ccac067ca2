// A document run writing a sheet of a book, for the tests of what a save counts in the
// book's statistics.
#pragma once

#include <cstdint>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/files/IPlvNativeFile.h"

class DocumentRun : public IPlvNativeFile {
public:
    DocumentRun() { book._AddSheet(&sheet); }
    const wchar_t* _GetPathName() override { return nullptr; }
    bool _IsOnlineSubList() override { return false; }
    bool HasContentEntry(const wchar_t*) override { return false; }
    bool AddContentFile(const wchar_t*, const wchar_t*) override { return false; }
    bool ExtractContentEntry(const wchar_t*, const wchar_t*) override { return false; }
    // The objects of a statistics kind the run wrote.
    uint32_t Saved(int kind) { return book._GetBookStatistics()._GetStatistic(kind); }

    CPlvBook book;
    CPlvSheet sheet;
};
