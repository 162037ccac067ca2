// Turns a text file into topics: each line, or each piece of a line between topic
// separators, becomes a topic that hangs as deep as the count of level separators in
// front of it says; with no separator chosen the whole text goes into the central
// topic's text. It also runs the import's option dialog through the host and answers
// whether a file may be read as text. One object serves one call of a text item.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "filters/library/CImportLimits.h"
#include "filters/library/CImportTargetSheet.h"
#include "filters/text/CTextString.h"
#include "params/sets/KwzParamExchange.h"

class CBuffIO;
class CKwzParameterSet;
class CPlvBook;
class CPlvNeuron;
class IPlvMarker;

// Items of the import's option set (set 0x300B).
inline constexpr uint32_t PLV_TEXTIMPORT_ENCODING = 0x7001;
inline constexpr uint32_t PLV_TEXTIMPORT_CODEPAGE = 0x8003;
inline constexpr uint32_t PLV_TEXTIMPORT_LEVEL_TAB = 0x8004;
inline constexpr uint32_t PLV_TEXTIMPORT_LEVEL_SEMICOLON = 0x8005;
inline constexpr uint32_t PLV_TEXTIMPORT_LEVEL_COMMA = 0x8006;
inline constexpr uint32_t PLV_TEXTIMPORT_LEVEL_SPACE = 0x8007;
inline constexpr uint32_t PLV_TEXTIMPORT_TOPIC_NEWLINE = 0x8008;
inline constexpr uint32_t PLV_TEXTIMPORT_TOPIC_COMMA = 0x8009;
inline constexpr uint32_t PLV_TEXTIMPORT_TOPIC_SEMICOLON = 0x800A;
inline constexpr uint32_t PLV_TEXTIMPORT_LEVEL_OTHER = 0x800B;
inline constexpr uint32_t PLV_TEXTIMPORT_LEVEL_OTHER_TEXT = 0x800C;

class CTextImport {
public:
    // The longest line the discovery test reads, in bytes.
    static constexpr size_t kDiscoveryLine = 1000;

    CTextImport();
    CTextImport(const CTextImport&) = delete;
    CTextImport& operator=(const CTextImport&) = delete;
    ~CTextImport();

    // The option dialog on the set: false when the host cancels it or the set cannot go
    // to the host or come back.
    bool Setup(const wchar_t* path, CKwzParameterSet& set);
    // Whether the file may be read as text.
    static bool Discovery(const wchar_t* path);
    // Reads the file into a new sheet of the book with the options of the set (empty:
    // none, which puts the whole text into the central topic); unicode reads it as a
    // Unicode file. True when the file was read and every line went in.
    bool Import(CPlvBook* book, const wchar_t* path, const CKwzParameterSet& options, bool unicode);

    bool GetProperties(CKwzParameterSet& set);
    bool SetProperties(CKwzParameterSet& set);
    void _SetTextCodepage(uint32_t codePage) { m_props.codePage = codePage; }
    void _SetLevelSeparatorTab(bool on) { _SetOption(kLevelTab, on); }
    void _SetLevelSeparatorSpace(bool on) { _SetOption(kLevelSpace, on); }
    void _SetTopicSeparatorNewline(bool on) { _SetOption(kTopicNewline, on); }

    // Reads a narrow line into the buffer: bytes up to a line feed (kept) or the end of
    // the file, at most limit of them; a zero byte becomes a space unless it is the
    // file's last byte; a line feed not after a carriage return gets one after it unless
    // it is the line's only byte. False when the end of the file was met.
    static bool _ReadAnsiLine(CBuffIO& reader, std::string& line, size_t limit);
    // Reads a Unicode line: characters up to a line feed (kept), a zero character (which
    // ends the file) or the end of the file, the line feed rule of narrow lines. At the
    // start of a file whose reader has not read past a mark, a byte-order mark as the
    // first character is dropped; a U+FEFF later in the text is a character of it. False
    // when the end of the file was met.
    static bool _ReadUnicodeLine(CBuffIO& reader, std::wstring& line, bool fileStart = false);
    // The narrow line as wide text in the encoding: by the foundation's table, else by
    // the host, else one byte one character.
    static std::wstring _AnsiToWide(const std::string& bytes, uint32_t encoding);

private:
    // Bits of the option word.
    static constexpr uint32_t kLevelTab = 0x01;
    static constexpr uint32_t kLevelSemicolon = 0x02;
    static constexpr uint32_t kLevelComma = 0x04;
    static constexpr uint32_t kLevelSpace = 0x08;
    static constexpr uint32_t kTopicNewline = 0x10;
    static constexpr uint32_t kTopicComma = 0x20;
    static constexpr uint32_t kTopicSemicolon = 0x40;
    static const KWZPARAMFIELD s_exchange[];

    void _SetOption(uint32_t bit, bool on)
    {
        m_props.options = on ? (m_props.options | bit) : (m_props.options & ~bit);
    }
    // The encoding and the separator lists from the import's option set.
    void _ReadOptions(const CKwzParameterSet& options);
    bool _OpenReader(const wchar_t* path);
    bool _ReadLines();
    bool _AddLineTopics(const std::wstring& line);
    bool _AddToken(const std::wstring& token, int32_t level);
    // A new last child of the parent; null when it could not be made.
    CPlvNeuron* _InsertChild(CPlvNeuron* parent);
    // Puts the sub-controller's caret at the end of the topic's text; false without one.
    bool _EnterTopicText(CPlvNeuron* topic);
    // The text less its trailing blanks and controls, typed at the sub-controller's
    // caret; tabs are tab controls, carriage returns paragraph ends.
    void _InsertText(const std::wstring& text);
    // The collected text at the end of the central topic's text, without a last empty
    // paragraph.
    bool _InsertAllText();

    // The options as the dialog exchanges them.
    struct Options {
        uint32_t codePage = 0;
        uint32_t options = kLevelTab | kTopicNewline;
    };
    Options m_props;

    // The state of one import.
    uint32_t m_encoding = 0;
    bool m_unicode = false;
    CImportTargetSheet m_target;
    IPlvMarker* m_child = nullptr;
    std::unique_ptr<CBuffIO> m_reader;
    CTextString m_line;
    std::wstring m_wideLine;
    std::vector<CPlvNeuron*> m_stack;
    std::wstring m_collected;
    std::wstring m_levelSeparators;
    std::wstring m_topicSeparators;
    bool m_levelOffset = false;
    std::optional<CImportLimits> m_limits;
};
