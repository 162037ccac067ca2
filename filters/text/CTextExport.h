// Writes the maps of a book as indented, numbered text: the selected sheet, or every
// sheet, into a narrow file (UTF-8, no mark) or a Unicode file (UTF-16 after the mark
// FF FE). The file is written below the engine's temporary folder, re-encoded there by
// the host when the options ask for another encoding, and only then put in place of the
// target: a failed or interrupted export leaves the target as it was. It also runs the
// export's option dialog through the host. One object serves one export or one dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "filters/text/CFileIO.h"
#include "filters/text/CPlvTextScan.h"
#include "params/sets/KwzParamExchange.h"

class CKwzParameterSet;
class CPlvBook;
class IPlvSheet;

// Items of the export's option set.
inline constexpr uint32_t PLV_TEXTEXPORT_DEFAULT_ENCODING = 0x8000;
inline constexpr uint32_t PLV_TEXTEXPORT_ALL_SHEETS = 0x8001;
inline constexpr uint32_t PLV_TEXTEXPORT_INDENT = 0x8002;
inline constexpr uint32_t PLV_TEXTEXPORT_NUMBERING = 0x8003;
inline constexpr uint32_t PLV_TEXTEXPORT_ENCODING = 0x8004;

class CTextExport {
public:
    CTextExport();
    CTextExport(const CTextExport&) = delete;
    CTextExport& operator=(const CTextExport&) = delete;
    ~CTextExport();

    // Exports the book to the path with the caller's options ("clipboard" writes the
    // texts of the first sheet only) and the option set (empty: the defaults). False
    // when the file cannot be written whole or put in place; the target is then as it
    // was.
    bool Export(CPlvBook* book, const wchar_t* path, const wchar_t* options, CKwzParameterSet& set, bool unicode);
    // The option dialog on the set: false when the host cancels it or the set cannot go
    // to the host or come back.
    bool OptionsDialog(CKwzParameterSet& set);

    bool GetProperties(CKwzParameterSet& set);
    bool SetProperties(CKwzParameterSet& set);
    void _SetUseDefaultEncoding(signed char on) { _SetFlag(kDefaultEncoding, on); }
    void _SetExportAllSheets(signed char on) { _SetFlag(kAllSheets, on); }
    void _SetUseIndent(signed char on) { _SetFlag(kIndent, on); }
    void _SetUseNumbering(signed char on) { _SetFlag(kNumbering, on); }
    bool _GetExportAllSheets() const { return (m_props.flags & kAllSheets) != 0; }
    bool _GetUseIndent() const { return (m_props.flags & kIndent) != 0; }
    bool _GetUseNumbering() const { return (m_props.flags & kNumbering) != 0; }

    // Writes the text into the file: UTF-8 into a narrow file, UTF-16 into a Unicode
    // one. An empty text writes nothing and answers false.
    bool _Write(std::wstring_view text);

private:
    static constexpr uint32_t kDefaultEncoding = 0x1;
    static constexpr uint32_t kAllSheets = 0x2;
    static constexpr uint32_t kIndent = 0x4;
    static constexpr uint32_t kNumbering = 0x8;
    static const KWZPARAMFIELD s_exchange[];

    void _SetFlag(uint32_t bit, signed char on)
    {
        m_props.flags = (on & 1) != 0 ? (m_props.flags | bit) : (m_props.flags & ~bit);
    }
    // Writes the selected sheet, or every sheet, into the file.
    void _WriteSheets(CPlvBook* book, bool clipboard);
    // One sheet's topics; false when the sheet gives no controller or walk.
    bool _ExportSheet(IPlvSheet* sheet, bool clipboard);

    struct Options {
        uint32_t flags = kDefaultEncoding | kAllSheets | kIndent | kNumbering;
        // The encoding the options ask the file to be in.
        int32_t encoding = 0;
    };
    Options m_props;
    bool m_unicode = false;
    std::unique_ptr<CFileIO> m_file;
    std::string m_bytes;
    CPlvTextScan m_scan{*this};
};
