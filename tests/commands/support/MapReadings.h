// Readings of a command world's map as short texts, for the tests that name what a step
// must change. Each reads the model itself, not through the caret or the selection, so a
// reading changes nothing; a topic is found by its title, and a reading of a topic or an
// item that is not there answers "-".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CommandWorld;

// The topics in tree order, each one's children in brackets after its title:
// "Central(A(A1) B C)"; a callout's title is marked "~", a floating topic's "^".
std::wstring PlvReadOutline(CommandWorld& world);
// The kinds of the topic's items in order: "picture note".
std::wstring PlvReadItems(CommandWorld& world, const std::wstring& title);
// The value of an item of the topic's properties (set 538); "" when the set lacks it.
std::wstring PlvReadTopicValue(CommandWorld& world, const std::wstring& title, uint32_t item);
// The value of an item of the properties of the topic's first item of the control id (in
// the control's own set), reached through the nested sets the path names before it.
std::wstring PlvReadItemValue(CommandWorld& world, const std::wstring& title, uint32_t ctrlID,
                              const std::vector<uint32_t>& path);
// The keywords of the signs that the topic's first item of the control id (a text marker
// or a resource) lists: "Done Later".
std::wstring PlvReadItemSigns(CommandWorld& world, const std::wstring& title, uint32_t ctrlID);
// The address of the topic's first hyperlink.
std::wstring PlvReadHyperlink(CommandWorld& world, const std::wstring& title);
// The fill of the topic's figure (type 0) or branch line (type 1), of the topic's first
// item of the control id, or of the sheet's background: "kind colour", the colour in
// hexadecimal.
std::wstring PlvReadTopicFill(CommandWorld& world, const std::wstring& title, int presentType);
std::wstring PlvReadItemFill(CommandWorld& world, const std::wstring& title, uint32_t ctrlID);
std::wstring PlvReadBackgroundFill(CommandWorld& world);
// A colour of the sheet's theme colour scheme (set 513), in hexadecimal.
std::wstring PlvReadThemeColor(CommandWorld& world, uint32_t item);
// The character format of the title's first cell: "b1 i0 u0 s0 h1000" (bold, italic,
// underline and strikeout kinds, height).
std::wstring PlvReadTitleFormat(CommandWorld& world, const std::wstring& title);
// The alignment of the title's first paragraph.
std::wstring PlvReadTitleAlignment(CommandWorld& world, const std::wstring& title);
// The text of the topic's first note, its paragraphs joined by '|'.
std::wstring PlvReadNoteText(CommandWorld& world, const std::wstring& title);
// The sheet's sign groups, each with the keywords of its signs: "Marks[Done Later]".
std::wstring PlvReadSigns(CommandWorld& world);

// Where the topic stands once the map is laid out (the layout's place plus the topic's
// local offset) and its size, in 1/7200 inch; nothing without such a topic.
struct PlvTopicBox {
    int64_t x;
    int64_t y;
    int64_t width;
    int64_t height;
};
std::optional<PlvTopicBox> PlvReadTopicBox(CommandWorld& world, const std::wstring& title);
