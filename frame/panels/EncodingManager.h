// The text encodings the text windows offer, one list for the process: the encodings of
// the host's table that this system can convert, the Unicode forms first by their
// numbers, then the others grouped by script or region, by number within a group.
#pragma once

#include <cstdint>
#include <vector>

class QComboBox;

class EncodingManager {
public:
    static EncodingManager& sharedInstance();
    // Built once, at the first call.
    static const std::vector<uint32_t>& allAvailableStringEncodings();
    const std::vector<uint32_t>& enabledEncodings() const { return allAvailableStringEncodings(); }

    // Fills the pop-up with the enabled encodings by their display names, each item's data
    // its number, and selects the requested one (the first item when it is not listed).
    void setupPopUpCell(QComboBox& cell, uint32_t selectedEncoding) const;

private:
    EncodingManager() = default;
};
