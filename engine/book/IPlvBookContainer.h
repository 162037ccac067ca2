// The engine's lists of open books and of their sheets: they make books and sheets, give
// them their engine-wide ids and find them by id.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPlvBook;
class IPlvSheet;

class IPlvBookContainer : public IUnknown {
public:
    virtual uint32_t GetBookCount() = 0;
    // The 1-based cursor: 1 when there is a book, else 0.
    virtual uint32_t EnumBook() = 0;
    // The book at the cursor, which moves on (0 after the last); null and 0 out of range.
    virtual IPlvBook* NextBook(uint32_t& cursor) = 0;
    virtual IPlvBook* GetBook(uint32_t bookID) = 0;
    // A new book holding one reference, listed with the next book id; null when it
    // cannot be made (no id used).
    virtual IPlvBook* NewBook() = 0;

    virtual ~IPlvBookContainer() = default;
};

class IPlvSheetContainer : public IUnknown {
public:
    virtual uint32_t GetSheetCount() = 0;
    virtual uint32_t EnumSheet() = 0;
    virtual IPlvSheet* NextSheet(uint32_t& cursor) = 0;
    virtual IPlvSheet* GetSheet(uint32_t sheetID) = 0;
    // A new sheet set up for the book, holding one reference, listed with the next sheet
    // id and a new UUID; the book's NewSheet appends it to the book. Null when it cannot
    // be made (no id used).
    virtual IPlvSheet* NewSheet(IPlvBook* book) = 0;
    // Passes the idle code to every sheet's views: 0 refreshes carets, 1 scroll bars.
    virtual void OnIdle(int32_t code) = 0;

    virtual ~IPlvSheetContainer() = default;
};
