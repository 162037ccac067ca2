// Typing at the caret of an importer's editing controller, the way a user types: the
// characters of 32 and up in one insertion per run, a tab as a tab control, a line feed
// as a new paragraph, every other control character dropped. Formatted text is typed in
// pieces: a character format is set only where a run starts or ends, and the characters
// between two such places are one insertion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CKwzParameterSet;
class IPlvMarker;

// A character format in the terms of a foreign file; what is left unset is not written.
struct PLVIMPORTFONT {
    // -1 unset, else 0 or 1.
    int8_t bold = -1;
    int8_t italic = -1;
    int8_t underline = -1;
    int8_t strikeout = -1;
    int8_t subscript = -1;
    int8_t superscript = -1;
    // A packed text colour; unset without hasColor.
    bool hasColor = false;
    uint64_t color = 0;
    // In 1/100 point; 0 unset.
    int32_t height = 0;
    // Both face slots; empty unset.
    std::wstring face;

    bool operator==(const PLVIMPORTFONT&) const = default;
};

// One run of a formatted text: the characters from begin up to end take the format.
struct PLVIMPORTRUN {
    size_t begin = 0;
    size_t end = 0;
    PLVIMPORTFONT font;
};

// Writes the items the font sets into the character set (515).
bool PlvImportFontToSet(const PLVIMPORTFONT& font, CKwzParameterSet& set);

// Types the text at the controller's caret; false at the first insertion that fails,
// what went in before staying. The paragraph mark is the control that ends a paragraph
// (a line feed for the foreign maps, a carriage return for text files).
bool PlvImportTypeText(IPlvMarker* marker, std::wstring_view text, wchar_t paragraphMark = L'\n');

// Types the text with its runs over the base format (a character set, or empty): at the
// text's start and wherever a run starts or ends, the base with the formats of the runs
// over the next character merged over it (later runs over earlier ones) becomes the
// format of what is typed next. False when a format is refused or an insertion fails.
bool PlvImportTypeRuns(IPlvMarker* marker, std::wstring_view text, const CKwzParameterSet& base,
                       const std::vector<PLVIMPORTRUN>& runs);
