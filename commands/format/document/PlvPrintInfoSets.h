// The print panel's set and the book's print information speak different item numbers:
// these two steps translate between them and keep the last panel set in the command data
// store, so that the panel's own choices (page range, background, border, notes) last
// from one use to the next.
#pragma once

#include <cstdint>

class CKwzParameterSet;
class IPlvBook;
class IPlvMarker;

// Fills the panel set: the kept panel set (or the panel defaults), then every value the
// book holds over it; the result is kept. False without a book or when the book's values
// cannot be read.
bool PlvGetPrintInfoSet(IPlvMarker* marker, CKwzParameterSet& panel);
// The same for the book itself.
bool PlvGetBookPrintInfoSet(IPlvBook* book, CKwzParameterSet& panel);
// Keeps the panel set and gives its values to the book's print information. A value out
// of bounds (a paper side of 0 or less, a negative margin, margins that leave no paper,
// pages across or down outside 1 to 255, a zoom of 0) refuses the whole set: false, with
// the book and the kept set unchanged.
bool PlvApplyPrintInfoSet(IPlvBook* book, const CKwzParameterSet& panel);
