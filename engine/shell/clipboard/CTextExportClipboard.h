// Turns the topic texts of a controller's sheet into plain text for the pasteboard:
// one line per paragraph and per laid-out line, each ending in CR, and one zero
// character after the whole text.
#pragma once

#include <memory>
#include <string>

#include "engine/shell/clipboard/CMemoryIO.h"
#include "engine/shell/clipboard/CPlvTextScanClipboard.h"

class IPlvMarker;

class CTextExportClipboard {
public:
    CTextExportClipboard() = default;
    CTextExportClipboard(const CTextExportClipboard&) = delete;
    CTextExportClipboard& operator=(const CTextExportClipboard&) = delete;
    ~CTextExportClipboard();

    // Appends the text of the controller's sheet and a zero character to the output.
    // The options are key:value tokens separated by semicolons; "clipboard" asks for the
    // copied content only. A walk that cannot start leaves just the zero character; the
    // answer is false only for an export started while another is writing.
    bool Export(IPlvMarker* marker, const std::wstring& options, std::wstring& output);

private:
    CPlvTextScanClipboard m_scan;
    std::unique_ptr<CMemoryWriteUni> m_writer;
};
