// The character classes the line breaker tests: spaces that justification may widen,
// white space that ends a word run, and the characters that belong to a Latin word (a
// line never breaks between two of them unless hyphenation or the paragraph allows it).
#pragma once

#include <cstdint>

class CKwzFormattingData {
public:
    // The two spaces justification widens: U+0020 and the ideographic space U+3000.
    static bool _AL_IS_SPACE(uint32_t ch) { return ch == 0x20 || ch == 0x3000; }
    // The spaces, the sized spaces U+2000 to U+200B, the tab, the line and paragraph
    // ends and the fixed-width space control.
    static bool _AL_IS_WHITE_SPACE(uint32_t ch);
    // A character of the Latin script (digits, punctuation and the C1 controls of the
    // first block included), or one that joins a Latin word without a break: the soft
    // hyphen and no-break space controls, U+00A0, U+FEFF and the non-breaking hyphen.
    static bool _AL_IS_LATIN(uint32_t ch);
    // The CJK flag of a language class for letter spacing and measuring: 1 for the
    // classes 0, 2 and 3.
    static uint32_t __LangType2Def(uint32_t lang) { return lang == 0 || lang == 2 || lang == 3 ? 1 : 0; }
};
