// The tooltip of a note under the pointer: the first lines of its text.
#pragma once

#include <string>

class CPlvSomaNote;

// The note's text from its start, its paragraphs on lines of their own (empty paragraphs
// at the start or between others are passed over), other controls left out: at most 100
// characters and 5 lines, with "..." when the text goes on past them. False for an empty
// text.
bool PlvBuildNoteToolTip(const CPlvSomaNote& note, std::wstring& text);
