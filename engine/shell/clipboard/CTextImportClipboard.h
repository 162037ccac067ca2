// Puts plain text from the pasteboard into the current topic of an editing controller:
// the topic's text is emptied and the text goes in one paragraph per line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/shell/clipboard/CBuffIO.h"

class IPlvMarker;

// The importer's line buffer.
using CTextStringClipboard = std::wstring;

class CTextImportClipboard {
public:
    CTextImportClipboard() = default;
    CTextImportClipboard(const CTextImportClipboard&) = delete;
    CTextImportClipboard& operator=(const CTextImportClipboard&) = delete;
    ~CTextImportClipboard();

    // Replaces the text of the controller's current topic by the text, read up to its
    // first zero character. Every LF, every CR and every CR LF pair starts a new
    // paragraph; tabs stay; other control characters and byte-order marks are dropped;
    // a value that is no character becomes U+FFFD. True when every insertion succeeded
    // (also for an empty text); false for a null controller, for a second import on the
    // same importer, and at the first insertion that fails, the text before it staying.
    bool Import(IPlvMarker* marker, const std::wstring& text);

private:
    // Empties the text of the target's caret topic; true without a caret topic.
    bool _EmptyTopicText();
    // Reads the next line, its LF included, into the line buffer as characters; answers
    // whether it stopped at an LF (false at the end of the text).
    bool _ReadLine();
    // The next character of the text, a surrogate pair joined into one; 0 at the end.
    uint32_t _ReadCodePoint();
    // Inserts the line buffer at the target's caret; false at the first failing edit.
    bool _InsertLine();

    IPlvMarker* m_target = nullptr;
    std::unique_ptr<CBuffIO> m_reader;
    CTextStringClipboard m_line;
    // A character read ahead while looking for the second half of a surrogate pair.
    uint32_t m_pending = 0;
    // The text's zero has been read.
    bool m_ended = false;
};
