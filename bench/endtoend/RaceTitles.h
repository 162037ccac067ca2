// Titles as a generated book's topics have them: one to six words from a small
// vocabulary (accented letters among them), and about one topic in thirty with a note;
// the same sequence on every run.
#pragma once

#include <iterator>
#include <random>
#include <string>

class RaceTitles {
public:
    std::wstring Title()
    {
        static const wchar_t* const vocabulary[] = {L"plan",    L"budget",      L"review",       L"market", L"design",
                                                    L"launch",  L"team",        L"goals",        L"risk",   L"client",
                                                    L"quality", L"report",      L"travel",       L"ideas",  L"school",
                                                    L"garden",  L"Z\u00FCrich", L"\u00E9t\u00E9"};
        std::wstring title;
        const int count = 1 + static_cast<int>(m_random() % 6);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                title += L' ';
            title += vocabulary[m_random() % std::size(vocabulary)];
        }
        return title;
    }
    bool WithNote() { return m_random() % 100 < 3; }

private:
    std::mt19937 m_random{20};
};
