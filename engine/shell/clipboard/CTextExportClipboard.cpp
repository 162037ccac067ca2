/*
 * Runs one export: a writer over the output is lent to the scan, which is stepped until it stops.
 */
#include "engine/shell/clipboard/CTextExportClipboard.h"

#include <algorithm>
#include <array>

#include "engine/shell/clipboard/CMemoryIO.h"
#include "storage/options/CKwzFileArg.h"

CTextExportClipboard::~CTextExportClipboard() = default;

bool CTextExportClipboard::Export(IPlvMarker* marker, const std::wstring& options, std::wstring& output)
{
    if (m_writer != nullptr)
        return false;
    // The option reader works in a buffer of its own size; a longer string is cut there.
    std::array<wchar_t, CKwzFileArg::kBufferSize> buffer{};
    // Copying one character less than the buffer holds keeps a zero at its end.
    std::copy_n(options.data(), std::min(options.size(), buffer.size() - 1), buffer.begin());
    const bool clipboardMode = CKwzFileArg(buffer.data()).GetBool(L"clipboard", false);

    m_writer = std::make_unique<CMemoryWriteUni>(output);
    m_scan.SetOwner(this);
    m_scan.SetWriter(m_writer.get());
    if (m_scan.Begin(marker, clipboardMode) && m_scan.Start()) {
        while (m_scan.Next(true)) {
        }
    }
    m_scan.End();
    m_writer->WriteChar(0);
    // The scan holds a bare pointer, so it lets go before the writer is destroyed.
    m_scan.SetWriter(nullptr);
    m_writer.reset();
    return true;
}
