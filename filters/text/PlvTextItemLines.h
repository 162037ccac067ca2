// The lines the text export writes for a topic's items of the kinds other than the text
// box and the note: a picture's file, an icon's or a text marker's keywords, the
// resources, a label, a bookmark, the comments, a hyperlink, the attached files and the
// topics a relationship leads to. Each line begins with the topic's indentation.
#pragma once

#include <string>

class CPlvSomaComponent;
class IPlvMarker;

// The item's lines, each ending in a line feed (the bookmark's in CR LF); empty for a
// kind without lines or an item that gives none. The marker's sheet names the signs.
std::wstring PlvTextItemLines(CPlvSomaComponent* item, IPlvMarker* marker, const std::wstring& indent);
// The hyperlink's description as the export writes it: "Link : ..., Subject : ...,
// Text : ..., Type : URL " and the like; empty when it cannot be read.
std::wstring PlvTextHyperlink(const wchar_t* description);
