#include "filters/freemind/FreemindNodeText.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvParaShapeHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/styles/masters/CPlvMapMaster.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/masters/CPlvTopicMaster.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/freemind/FreemindXml.h"
#include "filters/freemind/HTMLParser.h"
#include "filters/library/CImportPicture.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/library/PlvImportTyping.h"
#include "params/sets/CKwzParam.h"

namespace {

constexpr uint32_t kNoteSet = 554;
constexpr uint32_t kParaAlignment = 0x4007;

// The "richcontent" type, as the format writes it ("TYPE"), or in lower case.
std::wstring ContentType(IKWZXMLElement* element)
{
    std::wstring type = FmAttribute(element, L"TYPE");
    return type.empty() ? FmAttribute(element, L"type") : type;
}

// Parses the rich content into the entries; false when the parser refuses it.
bool ParseRich(IKWZXMLElement* element, std::vector<HTML::Contents>& entries, HTML::MainFontInfo& main)
{
    HTML::HTMLParser parser;
    if (!parser.SetElement(element) || !parser.Parse())
        return false;
    entries = parser.GetContentsList();
    main = parser.GetMainFontInfo();
    return true;
}

void DropTrailingLineFeed(std::vector<HTML::Contents>& entries)
{
    std::wstring& last = entries.back().text;
    if (!last.empty() && last.back() == L'\n')
        last.pop_back();
}

bool IsDrivePath(const std::wstring& path)
{
    return path.size() >= 3 && iswalpha(path[0]) && path[1] == L':' && path[2] == L'/';
}

// The run's format in the typing helper's terms. A smaller or bigger run steps one
// point from its own height, or from the base's when it has none.
PLVIMPORTFONT ImportFont(const HTML::FontInfo& font, const CKwzParameterSet& base)
{
    PLVIMPORTFONT out;
    const auto flag = [&](uint32_t bit) -> int8_t { return (font.mask & bit) != 0 ? 1 : -1; };
    out.bold = flag(HTML::kFontBold);
    out.italic = flag(HTML::kFontItalic);
    out.underline = flag(HTML::kFontUnderline);
    out.strikeout = flag(HTML::kFontStrikeout);
    out.subscript = flag(HTML::kFontSubscript);
    out.superscript = flag(HTML::kFontSuperscript);
    out.hasColor = (font.mask & HTML::kFontColour) != 0;
    out.color = font.colour;
    if ((font.mask & HTML::kFontFace) != 0)
        out.face = font.face;
    int32_t height = (font.mask & HTML::kFontHeight) != 0 ? font.height : base.GetInt(PLV_CSP_HEIGHT);
    if ((font.mask & HTML::kFontSmaller) != 0)
        height = static_cast<int32_t>((static_cast<float>(height) / 100.0f - 1.0f) * 100.0f);
    if ((font.mask & HTML::kFontBigger) != 0)
        height = static_cast<int32_t>((static_cast<float>(height) / 100.0f + 1.0f) * 100.0f);
    if ((font.mask & (HTML::kFontHeight | HTML::kFontSmaller | HTML::kFontBigger)) != 0)
        out.height = height;
    return out;
}

bool HasText(CPlvSomaComponent* item)
{
    std::wstring text;
    PlvAppendListPlainText(item->_GetFirstList(0), PlvPlainTextForm::TopicText, text);
    return !text.empty();
}

}  // namespace

FreemindNodeText::FreemindNodeText(IPlvMarker* marker, std::wstring folder, std::wstring encryptedText)
    : m_marker(marker), m_folder(std::move(folder)), m_encryptedText(std::move(encryptedText))
{
}

// ---- Topic text ------------------------------------------------------------------------------

bool FreemindNodeText::ReadNodeText(IKWZXMLElement* node, CPlvNeuron* topic, bool encrypted)
{
    std::vector<HTML::Contents> entries;
    NodeFormat format;
    if (!_ReadNodeRichText(node, entries, format))
        return false;
    if (encrypted) {
        HTML::Contents entry;
        entry.contentKinds = HTML::kContentText;
        entry.text = m_encryptedText;
        entries.push_back(std::move(entry));
    }
    return _ApplyTopicText(topic, entries, format);
}

bool FreemindNodeText::_ReadNodeRichText(IKWZXMLElement* node, std::vector<HTML::Contents>& entries, NodeFormat& format)
{
    _ReadFontElement(node, format);
    const bool read = FmEachChildElement(node, [&](IKWZXMLElement* child) {
        if (FmTagIs(child, L"font", true)) {
            _ReadFontElement(child, format);
            const std::wstring name = FmAttribute(child, L"NAME");
            if (!name.empty()) {
                format.font.mask |= HTML::kFontFace;
                format.font.face = name;
            }
            const std::wstring size = FmAttribute(child, L"SIZE");
            if (!size.empty()) {
                const long points = std::wcstol(size.c_str(), nullptr, 10);
                format.font.mask |= HTML::kFontHeight;
                format.font.height = static_cast<int32_t>(std::clamp<long>(points, 1, 4000) * 100);
            }
            format.any = true;
        } else if (FmTagIs(child, L"richcontent", true) && ContentType(child) == L"NODE") {
            HTML::MainFontInfo main;
            if (!ParseRich(child, entries, main))
                return false;
            if ((main.mask & HTML::kFontColour) != 0) {
                format.font.mask |= HTML::kFontColour;
                format.font.colour = main.colour;
            }
            format.any = true;
        }
        return true;
    });
    if (read && FmHasAttribute(node, L"TEXT")) {
        HTML::Contents entry;
        entry.contentKinds = HTML::kContentText;
        entry.text = FmAttribute(node, L"TEXT");
        entries.push_back(std::move(entry));
    }
    return read;
}

void FreemindNodeText::_ReadFontElement(IKWZXMLElement* element, NodeFormat& format)
{
    // Only the presence of "BOLD" and "ITALIC" counts, whatever they say.
    if (FmHasAttribute(element, L"BOLD"))
        format.font.mask |= HTML::kFontBold;
    if (FmHasAttribute(element, L"ITALIC"))
        format.font.mask |= HTML::kFontItalic;
    const std::wstring colour = FmAttribute(element, L"COLOR");
    if (!colour.empty()) {
        format.font.mask |= HTML::kFontColour;
        format.font.colour = FmPackedColor(FmColorValue(colour));
    }
    format.any = format.any || format.font.mask != 0;
}

bool FreemindNodeText::_ApplyTopicText(CPlvNeuron* topic, std::vector<HTML::Contents>& entries,
                                       const NodeFormat& format)
{
    if (entries.empty())
        return true;
    DropTrailingLineFeed(entries);
    CPlvSomaComponent* textBox = topic->_GetMainSoma();
    if (textBox == nullptr || textBox->_GetCtrlID() != PLVCTRLID_TEXTBOX)
        return false;
    const bool replacing = HasText(textBox);
    if (!_EnterText(textBox))
        return false;
    bool typed = false;
    // A plain "TEXT" without format is one insertion in the text box's own format, as
    // long as no formatted text could have left its format to the topics made after it.
    if (!format.any && !m_formatted && entries.size() == 1 && entries[0].contentKinds == HTML::kContentText &&
        entries[0].para.runs.empty()) {
        typed = PlvImportTypeText(m_marker, entries[0].text);
    } else {
        m_formatted = true;
        CKwzParameterSet base = _MasterFormat(topic);
        HTML::FontInfo font = format.font;
        if ((font.mask & HTML::kFontFace) != 0)
            font.face = m_faces.Resolve(font.face);
        typed = !base.IsEmpty() && PlvImportFontToSet(ImportFont(font, base), base) && _TypeEntries(entries, base);
        _ForgetTypingFormat();
    }
    // The text the topic had goes once the new text is in before it.
    if (typed && replacing)
        typed = _DeleteToEnd();
    return typed && _InsertFirstPicture(topic, entries);
}

bool FreemindNodeText::_EnterText(CPlvSomaComponent* item)
{
    if (!m_marker->_MoveToList(false, item, 0))
        return false;
    _ForgetTypingFormat();
    return true;
}

bool FreemindNodeText::_DeleteToEnd()
{
    IPlvRange* range = m_marker->_GetRange();
    return range != nullptr && range->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END) &&
           m_marker->_DeleteInText(false, true);
}

void FreemindNodeText::_ForgetTypingFormat()
{
    // The format the last typing set at the caret stays the controller's candidate for
    // the next characters wherever the caret goes, and a topic inserted next takes it:
    // it is dropped once a text is typed.
    if (auto* controller = dynamic_cast<CPlvMarker*>(m_marker))
        controller->_ClearShapeCandidate();
}

CKwzParameterSet FreemindNodeText::_MasterFormat(CPlvNeuron* topic)
{
    auto* manager = dynamic_cast<CPlvMapMasterManager*>(m_marker->_GetMapMasterManager());
    const uint32_t info = topic->_GetTopicMasterInfo();
    const uint32_t type = info >> 16;
    const uint32_t level = info & 0xFFFF;
    const CPlvTopicMaster* master =
        manager != nullptr
            ? manager->_GetMapMaster()._GetTopicMaster(type == 0xFFFF ? 0 : type, level == 0xFFFF ? 0 : level, true)
            : nullptr;
    CKwzParameterSet chars(KwzCreateParameterSet(PLV_CHARSHAPE_SET), false);
    if (master != nullptr && !chars.IsEmpty() && master->_GetCharShapeSet(chars))
        return chars;
    return _CaretFormat();
}

CKwzParameterSet FreemindNodeText::_CaretFormat()
{
    IPlvCharShapeHandler* shapes = m_marker->_GetCharShapeHandler();
    // The handler keeps its last answer while nothing tells it of the caret's move into
    // another text: it is asked afresh.
    if (auto* handler = dynamic_cast<CPlvCharShapeHandler*>(shapes))
        handler->_SetStale();
    CKwzParameterSet held(shapes != nullptr ? shapes->_GetProperties(false) : nullptr, true);
    CKwzParameterSet copy;
    if (held.IsEmpty() || !held.Clone(copy))
        return CKwzParameterSet(KwzCreateParameterSet(PLV_CHARSHAPE_SET), false);
    return copy;
}

bool FreemindNodeText::_TypeEntries(const std::vector<HTML::Contents>& entries, const CKwzParameterSet& base)
{
    bool aligned = false;
    for (const HTML::Contents& entry : entries) {
        if ((entry.contentKinds & HTML::kContentText) == 0)
            continue;
        // A new paragraph keeps the alignment of the one it was split from: an entry
        // without its own goes back to the default.
        const bool own = (entry.para.mask & 0x01) != 0;
        if ((own || aligned) && !_Align(own ? entry.para.alignment : 0))
            return false;
        aligned = own;
        if (!_TypeEntry(entry, base))
            return false;
    }
    return true;
}

bool FreemindNodeText::_Align(uint32_t alignment)
{
    IPlvParaShapeHandler* paragraphs = m_marker->_GetParaShapeHandler();
    CKwzParameterSet set(KwzCreateParameterSet(PLV_PARASHAPE_SET), false);
    return paragraphs != nullptr && !set.IsEmpty() && set.SetUInt(kParaAlignment, KWZ_PARAM_UINT8, alignment) &&
           paragraphs->_SetProperties(set.GetInterface());
}

bool FreemindNodeText::_TypeEntry(const HTML::Contents& entry, const CKwzParameterSet& base)
{
    std::vector<PLVIMPORTRUN> runs;
    for (const auto& [start, run] : entry.para.runs) {
        if (start < 0 || run.end < start)
            continue;
        HTML::FontInfo font = run;
        if ((font.mask & HTML::kFontFace) != 0)
            font.face = m_faces.Resolve(font.face);
        runs.push_back({static_cast<size_t>(start), static_cast<size_t>(run.end) + 1, ImportFont(font, base)});
    }
    return PlvImportTypeRuns(m_marker, entry.text, base, runs);
}

// ---- Pictures --------------------------------------------------------------------------------

std::wstring FreemindNodeText::PicturePath(const std::wstring& path) const
{
    std::wstring file = path;
    for (wchar_t& c : file)
        if (c == L'\\')
            c = L'/';
    if (file.empty() || IsDrivePath(file) || file[0] == L'/')
        return file;
    return m_folder + file;
}

bool FreemindNodeText::_InsertFirstPicture(CPlvNeuron* topic, const std::vector<HTML::Contents>& entries)
{
    for (const HTML::Contents& entry : entries) {
        if ((entry.contentKinds & HTML::kContentPicture) == 0)
            continue;
        const std::wstring file = PicturePath(entry.image.path);
        std::error_code error;
        if (file.empty() || !std::filesystem::is_regular_file(std::filesystem::path(file), error))
            continue;
        // A file the picture decoder does not read is no picture: the next one is tried.
        if (PlvImportPlaceCaret(m_marker, topic) && CImportPicture::Insert(m_marker, file.c_str(), false))
            return true;
    }
    return true;
}

// ---- Notes -----------------------------------------------------------------------------------

bool FreemindNodeText::ReadNote(IKWZXMLElement* node, CPlvNeuron* topic)
{
    std::vector<HTML::Contents> entries;
    HTML::MainFontInfo main;
    const bool read = FmEachChildElement(node, [&](IKWZXMLElement* child) {
        if (FmTagIs(child, L"richcontent", true) && ContentType(child) == L"NOTE")
            return ParseRich(child, entries, main);
        return true;
    });
    if (!read)
        return false;
    if (entries.empty())
        return true;
    DropTrailingLineFeed(entries);
    CKwzParameterSet empty(KwzCreateParameterSet(kNoteSet), false);
    if (!PlvImportPlaceCaret(m_marker, topic) || !m_marker->_InsertSoma(0, PLVCTRLID_NOTE, empty.GetInterface(), 0))
        return false;
    CPlvSomaComponent* note = topic->_GetSoma(PLVCTRLID_NOTE);
    if (note == nullptr || !_EnterText(note))
        return false;
    CKwzParameterSet base = _CaretFormat();
    if (base.IsEmpty() ||
        ((main.mask & HTML::kFontColour) != 0 && !base.SetUInt64(PLV_CSP_TEXTCOLOR, KWZ_PARAM_UINT64, main.colour)))
        return false;
    const bool typed = _TypeEntries(entries, base);
    _ForgetTypingFormat();
    return typed;
}
