/*
 * Exports a book in stages: the options are read, the sheets are walked by m_scan, which writes
 * back through _Write into m_file, and the finished temporary file is copied over the target.
 * m_file is set only while an export is writing, and it must be finished before the host or the
 * final copy opens the file by its path. Write errors are not followed through the walk; the file
 * remembers them and Finish reports them once at the end.
 */
#include "filters/text/CTextExport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "filters/library/CFilterTempFile.h"
#include "filters/text/PlvTextFiles.h"
#include "foundation/CKwzReplaceFile.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzStringEncoding.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/options/CKwzFileArg.h"

namespace {

constexpr int64_t N = KWZ_PF_NONE;
constexpr size_t kCopyBlock = 64 * 1024;

// Copies the file's bytes into the open file; false when a byte is lost on the way.
bool CopyInto(const wchar_t* source, std::FILE* target)
{
    std::FILE* in = _IntWfopen(source, L"rb");
    if (in == nullptr || target == nullptr) {
        if (in != nullptr)
            std::fclose(in);
        return false;
    }
    std::vector<char> block(kCopyBlock);
    bool copied = true;
    size_t read = 0;
    while (copied && (read = std::fread(block.data(), 1, block.size(), in)) > 0)
        copied = std::fwrite(block.data(), 1, read, target) == read;
    // A read of zero bytes ends the loop both at the end of the file and on an error; only this
    // test tells them apart.
    copied = copied && std::ferror(in) == 0;
    std::fclose(in);
    return copied;
}

// Puts the file's content in place of the target's, whole or not at all.
bool PutInPlace(const wchar_t* written, const wchar_t* target)
{
    CKwzReplaceFile replacement(target);
    // The copy runs to its end before Commit is entered, and Commit is told whether it was
    // complete.
    return replacement.File() != nullptr && replacement.Commit(CopyInto(written, replacement.File()));
}

IKwzBinDataManager* BinData()
{
    IPlvEngine* engine = PlvGetEngineInline();
    return engine != nullptr ? engine->_GetBinDataManager() : nullptr;
}

}  // namespace

// The first four rows each tie an item to one bit of flags. Their bit numbers 0 to 3 must match
// the masks 0x1, 0x2, 0x4 and 0x8 in the class, which the getters and setters use. The last row
// ends the table.
const KWZPARAMFIELD CTextExport::s_exchange[] = {
    {PLV_TEXTEXPORT_DEFAULT_ENCODING, N, offsetof(Options, flags), N, KWZ_PF_UINT32, 0, 1, nullptr, nullptr},
    {PLV_TEXTEXPORT_ALL_SHEETS, N, offsetof(Options, flags), N, KWZ_PF_UINT32, 1, 1, nullptr, nullptr},
    {PLV_TEXTEXPORT_INDENT, N, offsetof(Options, flags), N, KWZ_PF_UINT32, 2, 1, nullptr, nullptr},
    {PLV_TEXTEXPORT_NUMBERING, N, offsetof(Options, flags), N, KWZ_PF_UINT32, 3, 1, nullptr, nullptr},
    {PLV_TEXTEXPORT_ENCODING, N, offsetof(Options, encoding), N, KWZ_PF_INT32, KWZ_PF_NOBIT, KWZ_PF_NOBIT, nullptr,
     nullptr},
    {0, N, 0, N, KWZ_PF_END, KWZ_PF_NOBIT, KWZ_PF_NOBIT, nullptr, nullptr},
};

CTextExport::CTextExport() = default;

CTextExport::~CTextExport()
{
    m_scan.End();
}

bool CTextExport::GetProperties(CKwzParameterSet& set)
{
    return KwzParamExchange(set, &m_props, s_exchange, true);
}

bool CTextExport::SetProperties(CKwzParameterSet& set)
{
    return KwzParamExchange(set, &m_props, s_exchange, false);
}

bool CTextExport::OptionsDialog(CKwzParameterSet& set)
{
    CKwzStringW xml;
    // UTF-8 is set in the set alone, after the properties were copied there, so the dialog starts
    // from it while m_props keeps its own encoding.
    if (set.IsEmpty() || !GetProperties(set) ||
        !set.SetInt(PLV_TEXTEXPORT_ENCODING, KWZ_PARAM_INT32, KWZ_STRENC_UTF8) || !PlvParameterSetToXMLString(set, xml))
        return false;
    PParamChar record;
    record.length = static_cast<uint32_t>(xml.GetLength());
    // The record points to the text held by xml, so xml must outlive the call to the host.
    record.text = xml;
    if (FrameApiDispatcher(PLV_FRAMEAPI_TEXT_EXPORT_DIALOG, &record, 0) != 0)
        return false;
    // The result is taken from the record, not from xml, as the host may have set another text
    // there.
    return PlvParameterSetFromXMLString(record.text, set, BinData());
}

bool CTextExport::_Write(std::wstring_view text)
{
    if (text.empty() || m_file == nullptr)
        return false;
    // The wide text goes out directly; the narrow path first encodes it into m_bytes, a buffer
    // kept between calls.
    if (m_unicode)
        return m_file->WriteBlock(text.data(), static_cast<int32_t>(text.size()));
    return KwzStringEncodingEncode(KWZ_STRENC_UTF8, text, true, m_bytes) &&
           m_file->WriteBlock(m_bytes.data(), static_cast<int32_t>(m_bytes.size()));
}

bool CTextExport::_ExportSheet(IPlvSheet* sheet, bool clipboard)
{
    IPlvMarker* marker = sheet->CreateMarker();
    if (marker == nullptr)
        return false;
    const bool walked = m_scan.Begin(marker, clipboard) && m_scan.Start();
    if (walked) {
        // The mode is set for the topic the walk stands on before each step, hence the test at the
        // end of the loop.
        do {
            m_scan.SetExportMode(FloatingTopicExportMode::All);
        } while (m_scan.Next(true));
    }
    // Reached even when Begin or Start failed, and the destructor calls End once more, so End must
    // bear repeated calls. The walk is ended before its marker is released.
    m_scan.End();
    marker->Release();
    return walked;
}

void CTextExport::_WriteSheets(CPlvBook* book, bool clipboard)
{
    uint32_t cursor = book->EnumSheet();
    while (IPlvSheet* sheet = book->NextSheet(cursor)) {
        const bool selected = sheet->IsActive() != 0;
        if (selected || _GetExportAllSheets())
            _ExportSheet(sheet, clipboard);
        // Without the all-sheets option the loop passes over sheets until the active one is
        // written, then stops. A clipboard export ends after the first sheet in any case.
        if ((selected && !_GetExportAllSheets()) || clipboard)
            break;
    }
}

bool CTextExport::Export(CPlvBook* book, const wchar_t* path, const wchar_t* options, CKwzParameterSet& set,
                         bool unicode)
{
    // An object whose file is still open refuses a second export.
    if (book == nullptr || path == nullptr || m_file != nullptr)
        return false;
    if (!set.IsEmpty())
        SetProperties(set);
    std::array<wchar_t, CKwzFileArg::kBufferSize> buffer{};
    // The buffer starts zeroed and its last element is never copied into, so overlong options are
    // cut but stay terminated.
    if (options != nullptr)
        std::copy_n(options, std::min(std::wcslen(options), buffer.size() - 1), buffer.begin());
    const bool clipboard = CKwzFileArg(buffer.data()).GetBool(L"clipboard", false);
    m_unicode = unicode;
    // The host re-encodes a narrow file from UTF-8 only when the options ask for another
    // encoding; a Unicode file is never re-encoded.
    const bool reencode = !unicode && !set.IsEmpty() && set.ItemExist(PLV_TEXTEXPORT_ENCODING) &&
                          m_props.encoding != static_cast<int32_t>(KWZ_STRENC_UTF8);
    // Must live until PutInPlace returns, because its path is used up to there.
    CFilterTempFile written;
    if (!written.Make(L"txt"))
        return false;
    if (unicode)
        m_file = _CreateCFileUni(written.Path(), false);
    else
        m_file = _CreateCFileAscii(written.Path());
    if (m_file == nullptr)
        return false;
    _WriteSheets(book, clipboard);
    // Brings the buffered bytes to disk; re-encoding or copying any earlier could see a shortened
    // file.
    const bool whole = m_file->Finish();
    m_file.reset();
    if (!whole)
        return false;
    if (reencode) {
        PParamChar record;
        record.length = static_cast<uint32_t>(std::wcslen(written.Path()));
        record.text = written.Path();
        FrameApiDispatcher(PLV_FRAMEAPI_REENCODE_FILE, &record, static_cast<uint32_t>(m_props.encoding));
    }
    return PutInPlace(written.Path(), path);
}
