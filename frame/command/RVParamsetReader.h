// How the command table shows a parameter set the engine has filled: each member row
// takes, through its display setters, the value its kind reads from the set. A missing
// item leaves the row's value as it was.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QVariantList>
#include <cstdint>
#include <optional>

class CKwzParameterSet;
class RVAxonTableItem;

class RVParamsetReader {
public:
    // Reads the member's value from the set read for the window.
    static void read(RVAxonTableItem& row, CKwzParameterSet& set, uint64_t windowID);

    // The value readers. The row-taking ones store what they read in the row.
    static std::optional<QVariantList> uintArrayTypeFromParameterset(int64_t paramsetID, const CKwzParameterSet& set);
    static void uintValueWithAxon(RVAxonTableItem& row, const CKwzParameterSet& set);
    static void stringWithAxon(RVAxonTableItem& row, const CKwzParameterSet& set);
    static void rvufloatWithAxon(RVAxonTableItem& row, const CKwzParameterSet& set);
    static void rvfloatWithAxon(RVAxonTableItem& row, const CKwzParameterSet& set);
    static QRectF somaRectWithParamsetID(int64_t paramsetID, const CKwzParameterSet& set);
    // The selected picture's size as the engine reports it for the window, also kept
    // in the set's picture size; a zero size without a window.
    static QSizeF pictureSizeFromParameterset_(CKwzParameterSet& set, uint64_t windowID);
    static uint32_t arrowTypeFromParameterset_(const CKwzParameterSet& set, bool isBegin);

private:
    static void ReadColor(RVAxonTableItem& row, const CKwzParameterSet& set, uint64_t windowID, bool line);
    static void ReadLine(RVAxonTableItem& row, const CKwzParameterSet& set);
    static void ReadLimit(RVAxonTableItem& row);
};
