// English hyphenation over the system's pattern library. A kit loads one pattern file
// and marks, for a run of lower-case letters, after which letters a word may break. A
// kit whose patterns cannot be read marks nothing: text is then never hyphenated.
#pragma once

#include <cstdint>

typedef struct _HyphenDict HyphenDict;

class CPlvHyphenKit {
public:
    // Loads the patterns of the file; a missing or unreadable file leaves the kit off
    // and says so once on the error stream.
    explicit CPlvHyphenKit(const char* patternFile);
    CPlvHyphenKit(const CPlvHyphenKit&) = delete;
    CPlvHyphenKit& operator=(const CPlvHyphenKit&) = delete;
    ~CPlvHyphenKit();

    // The English (United States) kit, loaded on first use.
    static CPlvHyphenKit& _English();

    bool _IsReady() const { return m_dict != nullptr; }
    // Writes one mark per letter of the run of length letters: '1' where the word may
    // break after that letter, '0' where it may not. Answers -1 (marks untouched) when the
    // kit is off or the run cannot be hyphenated.
    int _Mark(const char* letters, int32_t length, char* marks) const;

private:
    HyphenDict* m_dict = nullptr;
};
