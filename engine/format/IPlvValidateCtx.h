// What the text formatter tells the objects it lays out about the page and column it is
// working in: the page body's size, the page margins, the current column's width and
// whether the text runs vertically.
#pragma once

#include <cstdint>

class IPlvValidateCtx {
public:
    virtual ~IPlvValidateCtx() = default;

    // The page inside its margins.
    virtual int32_t _GetPageWidth() const = 0;
    virtual int32_t _GetPageHeight() const = 0;
    // The page margins: 0 left, 1 right, 2 top, 3 bottom.
    virtual int32_t _GetPageMargin(int side) const = 0;
    virtual int32_t _GetColumnWidth() const = 0;
    virtual bool _GetIsVertText() const = 0;
};
