/*
 * Reads a text file line by line and builds topics from it in a new sheet. Import takes the
 * encoding and the separators from the option set, opens a reader and hands the lines to
 * _AddLineTopics, which cuts them into tokens; _AddToken finds a token's parent in m_stack and
 * types its text through m_child. Without separators the lines gather in m_collected, and
 * _InsertAllText types them once the file is read. Setup sends the option set to the host's dialog
 * as XML and reads the answer back into the set. An object that has opened a reader refuses
 * another Import.
 */
#include "filters/text/CTextImport.h"

#include <cstddef>

#include "engine/book/CPlvBook.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/text/field/CPlvTextParser.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/library/PlvImportTyping.h"
#include "filters/text/CFileReadUni.h"
#include "filters/text/PlvTextFiles.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzStringEncoding.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr int64_t N = KWZ_PF_NONE;

// A line feed not after a carriage return gets one after it, unless it is the line's
// only character.
template <class Line>
void CloseLine(Line& line)
{
    // "a\n" becomes "a\n\r", while "a\r\n" and a lone "\n" stay as they are. The length test also
    // keeps n - 2 from wrapping below zero.
    const size_t n = line.size();
    if (n > 1 && line[n - 1] == '\n' && line[n - 2] != '\r')
        line.push_back('\r');
}

}  // namespace

// The separator rows share the options word: bit positions 0 to 6 match kLevelTab (0x01) to
// kTopicSemicolon (0x40), so a changed constant needs its row changed too. The encoding and the
// "other" separator have no row; _ReadOptions takes them straight from the set. The KWZ_PF_END row
// closes the table.
const KWZPARAMFIELD CTextImport::s_exchange[] = {
    {PLV_TEXTIMPORT_CODEPAGE, N, offsetof(Options, codePage), N, KWZ_PF_UINT32, KWZ_PF_NOBIT, KWZ_PF_NOBIT, nullptr,
     nullptr},
    {PLV_TEXTIMPORT_LEVEL_TAB, N, offsetof(Options, options), N, KWZ_PF_UINT32, 0, 1, nullptr, nullptr},
    {PLV_TEXTIMPORT_LEVEL_SEMICOLON, N, offsetof(Options, options), N, KWZ_PF_UINT32, 1, 1, nullptr, nullptr},
    {PLV_TEXTIMPORT_LEVEL_COMMA, N, offsetof(Options, options), N, KWZ_PF_UINT32, 2, 1, nullptr, nullptr},
    {PLV_TEXTIMPORT_LEVEL_SPACE, N, offsetof(Options, options), N, KWZ_PF_UINT32, 3, 1, nullptr, nullptr},
    {PLV_TEXTIMPORT_TOPIC_NEWLINE, N, offsetof(Options, options), N, KWZ_PF_UINT32, 4, 1, nullptr, nullptr},
    {PLV_TEXTIMPORT_TOPIC_COMMA, N, offsetof(Options, options), N, KWZ_PF_UINT32, 5, 1, nullptr, nullptr},
    {PLV_TEXTIMPORT_TOPIC_SEMICOLON, N, offsetof(Options, options), N, KWZ_PF_UINT32, 6, 1, nullptr, nullptr},
    {0, N, 0, N, KWZ_PF_END, KWZ_PF_NOBIT, KWZ_PF_NOBIT, nullptr, nullptr},
};

CTextImport::CTextImport() = default;

CTextImport::~CTextImport()
{
    // The child marker is given back here, before the members, m_target among them, are destroyed.
    if (m_child != nullptr)
        m_child->Release();
}

bool CTextImport::GetProperties(CKwzParameterSet& set)
{
    // The last argument gives the direction: true writes m_props into the set, false reads the set
    // into m_props.
    return KwzParamExchange(set, &m_props, s_exchange, true);
}

bool CTextImport::SetProperties(CKwzParameterSet& set)
{
    return KwzParamExchange(set, &m_props, s_exchange, false);
}

// ---- The option dialog ----------------------------------------------------------------------

bool CTextImport::Setup(const wchar_t* path, CKwzParameterSet& set)
{
    if (set.IsEmpty() || !set.SetInt(PLV_TEXTIMPORT_ENCODING, KWZ_PARAM_INT32, 0))
        return false;
    // With the newline bit from the initial value of Options, a new object offers tab levels and
    // newline topics, an options word of 0x11.
    _SetTextCodepage(0);
    _SetLevelSeparatorTab(true);
    _SetLevelSeparatorSpace(false);
    CKwzStringW xml;
    if (!GetProperties(set) || !PlvParameterSetToXMLString(set, xml))
        return false;
    PParamChar record;
    record.length = static_cast<uint32_t>(xml.GetLength());
    // The record points into xml, which therefore has to live until the host call returns. The
    // answer is read from the same text field afterwards.
    record.text = xml;
    // The host call takes its last argument as a number, so the path goes over as its address.
    const auto word = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(path));
    if (FrameApiDispatcher(PLV_FRAMEAPI_TEXT_IMPORT_DIALOG, &record, word) != 0)
        return false;
    IPlvEngine* engine = PlvGetEngineInline();
    if (!PlvParameterSetFromXMLString(record.text, set, engine != nullptr ? engine->_GetBinDataManager() : nullptr))
        return false;
    // Import reads the option set, not m_props, so this only brings the members in line with the
    // answer.
    SetProperties(set);
    return true;
}

// ---- Discovery ------------------------------------------------------------------------------

bool CTextImport::Discovery(const wchar_t* path)
{
    // No narrow reader means that the file could not be opened or starts with the bytes FF FE; the
    // wide opener then tells the two apart.
    std::unique_ptr<CFileReadAscii> narrow = _OpenCFileAscii(path);
    if (narrow == nullptr) {
        std::unique_ptr<CFileReadUni> wide = _OpenCFileUni(path, 0);
        return wide != nullptr && wide->IsUnicode();
    }
    CTextString line;
    int answer = -1;
    for (;;) {
        // Reading stops after a line feed or 1000 bytes, so a longer file is judged by its
        // beginning alone.
        const bool more = _ReadAnsiLine(*narrow, line.Bytes(), kDiscoveryLine);
        answer = line._TestEncoding();
        // Only a whole file read as one line goes on, to an empty line.
        if (more || line.Bytes().empty())
            break;
    }
    // Only 0, no candidate left, refuses the file. An empty file gives -1 and is accepted.
    return answer != 0;
}

// ---- Reading lines --------------------------------------------------------------------------

bool CTextImport::_ReadAnsiLine(CBuffIO& reader, std::string& line, size_t limit)
{
    // On false the line may still hold the file's last bytes, so callers look at the line as well
    // as at the result.
    line.clear();
    uint32_t byte = 0;
    // Set while byte holds a character read ahead of its turn. For 'a', 0, 'b' the zero makes the
    // loop fetch 'b', append a blank and come round again with 'b' unread by the line, giving "a
    // b". In a run of zeros the byte read ahead is itself a zero and goes through the same step.
    bool held = false;
    while (line.size() < limit) {
        if (!held && !reader.ReadChar(&byte))
            return false;
        held = false;
        if (byte == 0) {
            // A zero byte ends the line at the end of the file, else stands for a blank.
            if (!reader.ReadChar(&byte))
                return false;
            line.push_back(' ');
            held = true;
            continue;
        }
        line.push_back(static_cast<char>(byte));
        if (byte == '\n')
            break;
    }
    // If the limit ends the loop just after a zero byte, the byte read ahead is already gone from
    // the file. It is appended here, one past the limit, so that it is not lost.
    if (held)
        line.push_back(static_cast<char>(byte));
    CloseLine(line);
    return true;
}

bool CTextImport::_ReadUnicodeLine(CBuffIO& reader, std::wstring& line, bool fileStart)
{
    line.clear();
    uint32_t c = 0;
    for (bool first = fileStart;; first = false) {
        // Characters gathered before the end stay in the line although the result is false;
        // _ReadLines still adds them.
        if (!reader.ReadChar(&c) || c == 0)
            return false;
        if (!first || !KwzIsByteOrderMark(c))
            line.push_back(static_cast<wchar_t>(c));
        if (c == '\n')
            break;
    }
    CloseLine(line);
    return true;
}

std::wstring CTextImport::_AnsiToWide(const std::string& bytes, uint32_t encoding)
{
    // Text after a zero byte is dropped. Without one, find gives npos and substr takes the whole
    // line.
    const size_t end = bytes.find('\0');
    const std::string text = bytes.substr(0, end);
    std::wstring wide;
    // An encoding with a name in the foundation's table is decoded there and does not go to the
    // host; if that decoding fails, the plain widening below is used.
    if (KwzStringEncodingName(encoding) != nullptr) {
        if (KwzStringEncodingDecode(encoding, text.data(), text.size(), wide))
            return wide;
    } else {
        PParamChar record;
        record.bytes = text.c_str();
        FrameApiDispatcher(PLV_FRAMEAPI_NARROW_TO_WIDE, &record, encoding);
        if (record.text != nullptr)
            return record.text;
    }
    // A failed decoding may have left part of its output behind.
    wide.clear();
    // The step through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes U+00E9
    // instead of a sign-extended value.
    for (const char c : text)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

// ---- The import -----------------------------------------------------------------------------

void CTextImport::_ReadOptions(const CKwzParameterSet& options)
{
    const bool given = !options.IsEmpty();
    // Zero stands when the set is empty, lacks the item or holds -1.
    m_encoding = 0;
    if (given && options.ItemExist(PLV_TEXTIMPORT_ENCODING) && options.GetInt(PLV_TEXTIMPORT_ENCODING) != -1)
        m_encoding = static_cast<uint32_t>(options.GetInt(PLV_TEXTIMPORT_ENCODING));
    // A missing item counts as off, so an empty set leaves both separator lists empty, which is
    // what sends the whole text to the central topic.
    const auto on = [&](uint32_t id) { return given && options.ItemExist(id) && options.GetUInt(id) != 0; };
    m_levelSeparators.clear();
    m_topicSeparators.clear();
    if (on(PLV_TEXTIMPORT_LEVEL_TAB))
        m_levelSeparators += L'\t';
    if (on(PLV_TEXTIMPORT_LEVEL_SEMICOLON))
        m_levelSeparators += L';';
    if (on(PLV_TEXTIMPORT_LEVEL_COMMA))
        m_levelSeparators += L',';
    if (on(PLV_TEXTIMPORT_LEVEL_SPACE))
        m_levelSeparators += L' ';
    const wchar_t* other = given ? options.GetString(PLV_TEXTIMPORT_LEVEL_OTHER_TEXT) : nullptr;
    // Only the first character of the user's text becomes a separator.
    if (on(PLV_TEXTIMPORT_LEVEL_OTHER) && other != nullptr && other[0] != L'\0')
        m_levelSeparators += other[0];
    // Both characters are listed because a line can end in "\r\n" or, after CloseLine, in "\n\r".
    if (on(PLV_TEXTIMPORT_TOPIC_NEWLINE))
        m_topicSeparators += L"\r\n";
    if (on(PLV_TEXTIMPORT_TOPIC_COMMA))
        m_topicSeparators += L',';
    if (on(PLV_TEXTIMPORT_TOPIC_SEMICOLON))
        m_topicSeparators += L';';
}

bool CTextImport::_OpenReader(const wchar_t* path)
{
    // A chosen UTF-8 encoding is passed on so that a file without a mark is read as UTF-8 too;
    // otherwise the opener's own detection decides.
    if (m_unicode)
        m_reader = _OpenCFileUni(path, m_encoding == KWZ_STRENC_UTF8 ? PLV_CODEPAGE_UTF8 : 0);
    else
        m_reader = _OpenCFileAscii(path);
    return m_reader != nullptr;
}

bool CTextImport::Import(CPlvBook* book, const wchar_t* path, const CKwzParameterSet& options, bool unicode)
{
    if (m_reader != nullptr || !m_target.Make(book, PlvDocGroupSheetTitle()))
        return false;
    // This has to come before m_unicode is worked out, which depends on m_encoding.
    _ReadOptions(options);
    m_unicode = unicode || m_encoding == KWZ_STRENC_UTF8 || m_encoding == KWZ_STRENC_UNICODE ||
                m_encoding == KWZ_STRENC_UTF16BE;
    if (!_OpenReader(path))
        return false;
    // A line holds at least a byte for each topic it makes.
    m_limits.emplace(path, 1);
    m_stack.clear();
    m_levelOffset = false;
    // _AddToken and _InsertAllText type through this marker and fail without it. The destructor
    // releases it.
    m_child = m_target.GetMarker()->_CreateChildMarker();
    if (!_ReadLines()) {
        m_limits->Exceeded();
        return false;
    }
    // m_collected is filled only when both lists are empty; in that case no topic has been made
    // yet.
    if (m_levelSeparators.empty() && m_topicSeparators.empty() && !m_collected.empty())
        return _InsertAllText();
    return true;
}

bool CTextImport::_ReadLines()
{
    // The UTF-16 reader starts past the file's mark; the UTF-8 one reads it as U+FEFF.
    const auto* unicode = dynamic_cast<const CFileReadUni*>(m_reader.get());
    bool fileStart = unicode != nullptr && unicode->GetUnits() == CFileReadUni::Units::Utf8;
    for (;; fileStart = false) {
        bool more = false;
        bool added = false;
        if (m_unicode) {
            // The line is added before the end of the file is acted on, so a last line without a
            // line feed still goes in. An empty line counts as added.
            more = _ReadUnicodeLine(*m_reader, m_wideLine, fileStart);
            added = m_wideLine.empty() || _AddLineTopics(m_wideLine);
        } else {
            more = _ReadAnsiLine(*m_reader, m_line.Bytes(), std::string::npos);
            added = m_line.Bytes().empty() || _AddLineTopics(_AnsiToWide(m_line.Bytes(), m_encoding));
        }
        if (!added || !more)
            return added;
    }
}

bool CTextImport::_AddLineTopics(const std::wstring& line)
{
    if (m_levelSeparators.empty() && m_topicSeparators.empty()) {
        m_collected += line;
        return true;
    }
    // The position carries the parser through the line from token to token; zero ends the walk.
    int32_t position = CPlvTextParser::_Initialize();
    CKwzStringW token;
    int32_t level = 0;
    while (position != 0 && CPlvTextParser::_GetToken(position, token, level, line, m_levelSeparators.c_str(),
                                                      m_topicSeparators.c_str())) {
        // Empty tokens make no topic.
        if (token.GetLength() > 0 && !_AddToken(static_cast<const wchar_t*>(token), level))
            return false;
    }
    return true;
}

bool CTextImport::_AddToken(const std::wstring& token, int32_t level)
{
    if (m_child == nullptr)
        return false;
    // A second token at level 0 shows that the file has several top lines. From then on they hang
    // below the central topic, and deeper levels move down by one.
    if (level == 0 && !m_stack.empty())
        m_levelOffset = true;
    if (m_levelOffset)
        ++level;
    // For "A", "\tB", "C", "\tD" with tab levels, A becomes the central topic and B, level 1, gets
    // depth 0 below it. C sets the offset: 0 goes up to 1 and back to 0, again below A. D goes
    // from 1 to 2 and back to 1, below C.
    if (level > 0)
        --level;
    const auto depth = static_cast<size_t>(level);
    CPlvNeuron* topic = nullptr;
    // The first token fills the sheet's existing central topic, whatever its level.
    if (m_stack.empty()) {
        topic = m_target.GetMarker()->_GetHeadNeuron();
        if (topic == nullptr || !PlvImportPlaceCaret(m_target.GetMarker(), topic))
            return false;
        // m_stack[d] is the parent for a token of depth d, with the central topic at 0. A new
        // topic is stored at depth + 1 to receive the tokens one level deeper.
        m_stack.push_back(topic);
    } else if (depth < m_stack.size()) {
        topic = _InsertChild(m_stack[depth]);
        if (topic == nullptr)
            return false;
        if (depth + 1 < m_stack.size())
            m_stack[depth + 1] = topic;
        else
            m_stack.push_back(topic);
    } else {
        // A token that skips levels goes below the last entry: with only the central topic in the
        // stack, depth 4 still makes its child.
        topic = _InsertChild(m_stack.back());
        if (topic == nullptr)
            return false;
        m_stack.push_back(topic);
    }
    // If the text cannot be entered, the topic stays without it and the token still counts as
    // added.
    if (_EnterTopicText(topic))
        _InsertText(token);
    return true;
}

CPlvNeuron* CTextImport::_InsertChild(CPlvNeuron* parent)
{
    IPlvMarker* marker = m_target.GetMarker();
    // The limit is asked first, so a refused topic changes neither the caret nor the sheet.
    if (!m_limits->AllowTopicBelow(parent) || !PlvImportPlaceCaret(marker, parent) ||
        !marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr))
        return nullptr;
    // The new topic is taken from where the insertion left the marker's range. A range still on
    // the parent means that nothing was made.
    CPlvNeuron* made = marker->_GetRange()->_GetNeuron();
    return made != parent ? made : nullptr;
}

bool CTextImport::_EnterTopicText(CPlvNeuron* topic)
{
    CPlvSomaComponent* textBox = topic != nullptr ? topic->_GetMainSoma() : nullptr;
    IPlvRange* range = m_child != nullptr ? m_child->_GetRange() : nullptr;
    return textBox != nullptr && range != nullptr && m_child->_MoveToList(false, textBox, 0) &&
           range->_MoveTextCaret(0, PLV_TEXTCARET_LIST_END);
}

void CTextImport::_InsertText(const std::wstring& text)
{
    size_t end = text.size();
    // Values below 33 cover the blank, tab and line ends, so "Plan \r\n" is typed as "Plan".
    while (end > 0 && static_cast<uint32_t>(text[end - 1]) < 33)
        --end;
    PlvImportTypeText(m_child, std::wstring_view(text).substr(0, end), L'\r');
}

bool CTextImport::_InsertAllText()
{
    IPlvMarker* marker = m_target.GetMarker();
    CPlvNeuron* topic = marker->_GetRange() != nullptr ? marker->_GetRange()->_GetNeuron() : nullptr;
    if (topic == nullptr)
        topic = marker->_GetHeadNeuron();
    if (m_child == nullptr || !_EnterTopicText(topic))
        return false;
    if (!PlvImportTypeText(m_child, m_collected, L'\r'))
        return false;
    // The text's last paragraph end leaves an empty paragraph behind it.
    size_t last = m_collected.size();
    // Skips trailing controls to find the last paragraph end: in "a\r\n" the line feed is passed
    // over and the carriage return found. A tab or a blank stops the search, and nothing is
    // deleted then.
    while (last > 0 && static_cast<uint32_t>(m_collected[last - 1]) < 32 && m_collected[last - 1] != L'\r' &&
           m_collected[last - 1] != L'\t')
        --last;
    if (last > 0 && m_collected[last - 1] == L'\r' && m_child->_DeleteInText(true, true))
        m_child->_DeleteInText(false, true);
    return true;
}
