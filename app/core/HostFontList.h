// The engine's view of the fonts this host offers: the font list as the XML text of a
// parameter set, every family's base name in one string array and the names of the
// families that write Chinese, Japanese or Korean in another, each in the list's order.
#pragma once

#include <QVariantList>
#include <cstdint>
#include <string>

class HostFontList {
public:
    static constexpr uint32_t kAllNames = 16385;
    static constexpr uint32_t kCJKNames = 16386;

    // The set's XML text for a list of the configuration's font entries; empty when the
    // set cannot be made or written.
    static std::wstring text(const QVariantList& fontList);
    // Answers the text of the list through the engine's out pointers; the text stays
    // valid until the next answer. False, with nothing answered, when it is empty.
    static bool answer(const QVariantList& fontList, const wchar_t** text, uint32_t* length);
};
