/*
 * Types a node's title into its topic's text box and its note into a note item, working at the
 * marker's caret. For a title, the node's attributes, "font" and "richcontent" children and "TEXT"
 * are first gathered into a list of entries and one node format. The first link among the entries
 * is then offered to the link pass, the entries are typed over a base format, and a picture is
 * inserted last. A note shares the parsing and typing steps but starts from the caret's format.
 * Formatted typing leaves a format behind at the caret, so it is dropped after such a text and on
 * entering the next one.
 */
#include "filters/freemind/FreemindNodeText.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvParaShapeHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/styles/masters/CPlvMapMaster.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/masters/CPlvTopicMaster.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/freemind/FreemindLinks.h"
#include "filters/freemind/FreemindXml.h"
#include "filters/freemind/HTMLParser.h"
#include "filters/library/CImportPicture.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/library/PlvImportTyping.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzFsPath.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "storage/xml/IKWZXML.h"

namespace {

constexpr uint32_t kParaAlignment = 0x4007;

// The "richcontent" type, as the format writes it ("TYPE"), or in lower case.
std::wstring ContentType(IKWZXMLElement* element)
{
    // An empty "TYPE" counts as missing.
    std::wstring type = FmAttribute(element, L"TYPE");
    return type.empty() ? FmAttribute(element, L"type") : type;
}

// Parses the rich content into the entries; false when the parser refuses it.
bool ParseRich(IKWZXMLElement* element, std::vector<HTML::Contents>& entries, HTML::MainFontInfo& main)
{
    HTML::HTMLParser parser;
    if (!parser.SetElement(element) || !parser.Parse())
        return false;
    // Fetched before the next line gives up the parser as an rvalue; the parser must not be used
    // after that.
    main = parser.GetMainFontInfo();
    // Assigned, not appended: when a node has several matching "richcontent" children, the entries
    // of the last one stand.
    entries = std::move(parser).GetContentsList();
    return true;
}

// Whether a "TEXT" is written as HTML: "<html" after blanks, in any case.
bool IsHtmlText(const std::wstring& text)
{
    // For "  <HTML><body>" the start is 2 and the head "<HTML" is lowered to match. A text with
    // fewer than five characters left gives a shorter head, which cannot match.
    const size_t start = text.find_first_not_of(L" \t\r\n");
    if (start == std::wstring::npos)
        return false;
    std::wstring head = text.substr(start, 5);
    for (wchar_t& c : head)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return head == L"<html";
}

// The entries of HTML held in a text; false when it holds no element to read.
bool ParseHtmlText(const std::wstring& text, std::vector<HTML::Contents>& entries, HTML::MainFontInfo& main)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IKWZXML* xml = engine != nullptr ? engine->GetXML() : nullptr;
    std::string bytes;
    // The document parser takes a char buffer, so the wide text is turned into UTF-8 first.
    if (xml == nullptr || !_IntWideToIconv("UTF-8", text.c_str(), text.size(), true, bytes))
        return false;
    CKwzComPtr<IKWZXMLDocument> document(xml->GetDOMImplementation()->parseDocument(bytes.c_str()));
    // Without a document the root stays null and the result is false, on which the caller types
    // the markup as plain text.
    CKwzComPtr<IKWZXMLElement> root(document ? document->getDocumentElement() : nullptr);
    return root && ParseRich(root, entries, main);
}

// The list must not be empty, as back() is taken unchecked; both callers test this first. One line
// feed goes at most: "a\n\n" becomes "a\n".
void DropTrailingLineFeed(std::vector<HTML::Contents>& entries)
{
    std::wstring& last = entries.back().text;
    if (!last.empty() && last.back() == L'\n')
        last.pop_back();
}

// Expects forward slashes, which PicturePath has put in by then: "C:/a.png" matches, "C:a.png"
// does not.
bool IsDrivePath(const std::wstring& path)
{
    return path.size() >= 3 && iswalpha(path[0]) && path[1] == L':' && path[2] == L'/';
}

// The run's format in the typing helper's terms. A smaller or bigger run steps one
// point from its own height, or from the base's when it has none.
PLVIMPORTFONT ImportFont(const HTML::FontInfo& font, const CKwzParameterSet& base)
{
    PLVIMPORTFONT out;
    // A bit missing from the mask gives -1, not 0, so the six flags carry a value whichever way
    // the bit stands.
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
    // Heights are hundredths of a point: 1200 becomes 1100 for a smaller run and 1300 for a bigger
    // one, and a run marked as both ends at 1200 again.
    int32_t height = (font.mask & HTML::kFontHeight) != 0 ? font.height : base.GetInt(PLV_CSP_HEIGHT);
    if ((font.mask & HTML::kFontSmaller) != 0)
        height = static_cast<int32_t>((static_cast<float>(height) / 100.0f - 1.0f) * 100.0f);
    if ((font.mask & HTML::kFontBigger) != 0)
        height = static_cast<int32_t>((static_cast<float>(height) / 100.0f + 1.0f) * 100.0f);
    // A run that says nothing of its size leaves the height unset, though one was worked out
    // above.
    if ((font.mask & (HTML::kFontHeight | HTML::kFontSmaller | HTML::kFontBigger)) != 0)
        out.height = height;
    return out;
}

// A picture side of the text as the picture item takes it.
int32_t Length(uint32_t units)
{
    // Values above 2147483647 are held there, since a plain cast could make them negative.
    return static_cast<int32_t>(std::min<uint32_t>(units, std::numeric_limits<int32_t>::max()));
}

bool HasText(CPlvSomaComponent* item)
{
    std::wstring text;
    PlvAppendListPlainText(item->_GetFirstList(0), PlvPlainTextForm::TopicText, text);
    return !text.empty();
}

}  // namespace

FreemindNodeText::FreemindNodeText(IPlvMarker* marker, std::wstring folder, std::wstring encryptedText,
                                   FreemindLinks& links)
    : m_marker(marker), m_folder(std::move(folder)), m_encryptedText(std::move(encryptedText)), m_links(links)
{
}

// ---- Topic text ------------------------------------------------------------------------------

bool FreemindNodeText::ReadNodeText(IKWZXMLElement* node, CPlvNeuron* topic, bool encrypted)
{
    std::vector<HTML::Contents> entries;
    NodeFormat format;
    if (!_ReadNodeRichText(node, entries, format))
        return false;
    // The encrypted text follows the entries the node already has, so a readable title stays in
    // front of it.
    if (encrypted) {
        HTML::Contents entry;
        entry.contentKinds = HTML::kContentText;
        entry.text = m_encryptedText;
        entries.push_back(std::move(entry));
    }
    // Offered before the typing, so a link in the text comes ahead of a picture path that
    // _InsertFirstPicture may offer for the same topic.
    _OfferLink(topic, entries);
    return _ApplyTopicText(topic, entries, format);
}

// The links of later entries are not passed on.
void FreemindNodeText::_OfferLink(CPlvNeuron* topic, const std::vector<HTML::Contents>& entries)
{
    const auto linked =
        std::find_if(entries.begin(), entries.end(), [](const HTML::Contents& entry) { return !entry.link.empty(); });
    if (linked != entries.end())
        m_links.OfferHyperlink(topic, linked->link);
}

bool FreemindNodeText::_ReadNodeRichText(IKWZXMLElement* node, std::vector<HTML::Contents>& entries, NodeFormat& format)
{
    // Later sources write over the colour of earlier ones: first the node's own attributes, then
    // its children in document order, then HTML in "TEXT". Bold and italic bits are just added, so
    // a later source cannot clear them.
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
                // A size without a number reads as 0 and is raised to 1, so "abc" gives 100 and
                // "12" gives 1200. Clamping before the multiplication keeps the product at 400000
                // or less, within int32_t.
                const long points = std::wcstol(size.c_str(), nullptr, 10);
                format.font.mask |= HTML::kFontHeight;
                format.font.height = static_cast<int32_t>(std::clamp<long>(points, 1, 4000) * 100);
            }
            // Set even when the "font" element has no attribute that is read, which is enough to
            // send the title down the formatted path.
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
    // Added after any rich content, so a node that has both shows both. A refused "richcontent"
    // skips this step and fails the read.
    if (read && FmHasAttribute(node, L"TEXT"))
        _ReadTextAttribute(node, entries, format);
    return read;
}

void FreemindNodeText::_ReadTextAttribute(IKWZXMLElement* node, std::vector<HTML::Contents>& entries,
                                          NodeFormat& format)
{
    const std::wstring text = FmAttribute(node, L"TEXT");
    // A list and font of their own, so that a failed parse leaves the caller's entries and format
    // as they were.
    std::vector<HTML::Contents> rich;
    HTML::MainFontInfo main;
    // A title written as HTML is the node's rich content; HTML that holds no element
    // to read shows as it is written.
    if (IsHtmlText(text) && ParseHtmlText(text, rich, main)) {
        entries.insert(entries.end(), rich.begin(), rich.end());
        if ((main.mask & HTML::kFontColour) != 0) {
            format.font.mask |= HTML::kFontColour;
            format.font.colour = main.colour;
        }
        format.any = true;
        return;
    }
    HTML::Contents entry;
    entry.contentKinds = HTML::kContentText;
    entry.text = text;
    entries.push_back(std::move(entry));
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
    // No entries is a success and leaves the text the topic came with.
    if (entries.empty())
        return true;
    DropTrailingLineFeed(entries);
    CPlvSomaComponent* textBox = topic->_GetMainSoma();
    if (textBox == nullptr || textBox->_GetCtrlID() != PLVCTRLID_TEXTBOX)
        return false;
    // Must be asked before the typing, as the new text would make it true in any case.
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
        // Set before the typing, whatever its outcome, and not set back here: later plain titles
        // are then typed with the full format of their master.
        m_formatted = true;
        CKwzParameterSet base = _MasterFormat(topic);
        HTML::FontInfo font = format.font;
        if ((font.mask & HTML::kFontFace) != 0)
            font.face = m_faces.Resolve(font.face);
        // The node's format is folded into the base before the runs are typed, so with a "SIZE" of
        // 18 a bigger run without a height of its own comes out at 1900, whatever the master's
        // height is.
        typed = !base.IsEmpty() && PlvImportFontToSet(ImportFont(font, base), base) && _TypeEntries(entries, base);
        _ForgetTypingFormat();
    }
    // The text the topic had goes once the new text is in before it.
    if (typed && replacing)
        typed = _DeleteToEnd();
    // The picture comes last because placing it moves the caret out of the text; it is not tried
    // when the typing failed.
    return typed && _InsertFirstPicture(topic, entries);
}

// The old typing format is dropped after the move, so the text about to be typed here does not
// start with the format of the previous one.
bool FreemindNodeText::_EnterText(CPlvSomaComponent* item)
{
    if (!m_marker->_MoveToList(false, item, 0))
        return false;
    _ForgetTypingFormat();
    return true;
}

// Expects the caret right behind the new text: the selection is stretched from there to the end of
// the list and deleted, which leaves the new text alone.
bool FreemindNodeText::_DeleteToEnd()
{
    IPlvRange* range = m_marker->_GetRange();
    return range != nullptr && range->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END) &&
           m_marker->_DeleteInText(false, true);
}

// When the marker is not a CPlvMarker the cast gives null and nothing is dropped.
void FreemindNodeText::_ForgetTypingFormat()
{
    // The format the last typing set at the caret stays the controller's candidate for
    // the next characters wherever the caret goes, and a topic inserted next takes it:
    // it is dropped once a text is typed.
    if (auto* controller = dynamic_cast<CPlvMarker*>(m_marker))
        controller->_ClearShapeCandidate();
}

// Falls back to the format at the caret when the manager, the master or its character set cannot
// be had, so the caret must already be in the topic's text.
CKwzParameterSet FreemindNodeText::_MasterFormat(CPlvNeuron* topic)
{
    auto* manager = dynamic_cast<CPlvMapMasterManager*>(m_marker->_GetMapMasterManager());
    // The type is in the upper 16 bits and the level in the lower: 0x00010002 is type 1, level 2.
    // The value 0xFFFF in either half is read as 0, so 0xFFFF0002 asks for type 0, level 2.
    const uint32_t info = topic->_GetTopicMasterInfo();
    const uint32_t type = info >> 16;
    const uint32_t level = info & 0xFFFF;
    const CPlvTopicMaster* master =
        manager != nullptr
            ? manager->_GetMapMaster()._GetTopicMaster(type == 0xFFFF ? 0 : type, level == 0xFFFF ? 0 : level, true)
            : nullptr;
    CKwzParameterSet chars(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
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
    // The callers write into the set they get, so they are given a clone and the handler's own set
    // stays unchanged. When there is nothing to clone, a newly created set takes its place.
    CKwzParameterSet held(shapes != nullptr ? shapes->_GetProperties(false) : nullptr, true);
    CKwzParameterSet copy;
    if (held.IsEmpty() || !held.Clone(copy))
        return CKwzParameterSet(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    return copy;
}

bool FreemindNodeText::_TypeEntries(const std::vector<HTML::Contents>& entries, const CKwzParameterSet& base)
{
    bool aligned = false;
    for (const HTML::Contents& entry : entries) {
        // Entries without text, such as a lone picture, are left to _InsertFirstPicture.
        if ((entry.contentKinds & HTML::kContentText) == 0)
            continue;
        // A new paragraph keeps the alignment of the one it was split from: an entry
        // without its own goes back to the default.
        const bool own = (entry.para.mask & 0x01) != 0;
        // With a centred entry followed by two without alignment, the first sets its own, the
        // second is put back to 0 because aligned is still true, and the third sets nothing.
        if ((own || aligned) && !_Align(own ? entry.para.alignment : 0))
            return false;
        aligned = own;
        if (!_TypeEntry(entry, base))
            return false;
    }
    return true;
}

// Works on the paragraph at the caret, so it has to run before the entry's text is typed.
bool FreemindNodeText::_Align(uint32_t alignment)
{
    IPlvParaShapeHandler* paragraphs = m_marker->_GetParaShapeHandler();
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
    return paragraphs != nullptr && !set.IsEmpty() && set.SetUInt(kParaAlignment, KWZ_PARAM_UINT8, alignment) &&
           paragraphs->_SetProperties(set.GetInterface());
}

bool FreemindNodeText::_TypeEntry(const HTML::Contents& entry, const CKwzParameterSet& base)
{
    std::vector<PLVIMPORTRUN> runs;
    runs.reserve(entry.para.runs.size());
    for (const auto& [start, run] : entry.para.runs) {
        // Checked before the casts below, where a negative start would become a huge offset.
        if (start < 0 || run.end < start)
            continue;
        HTML::FontInfo font = run;
        if ((font.mask & HTML::kFontFace) != 0)
            font.face = m_faces.Resolve(font.face);
        // The parser's end is the last character of the run, the typing helper's is one past it: a
        // run from 0 to 4 covers five characters and is passed as 0 and 5.
        runs.push_back({static_cast<size_t>(start), static_cast<size_t>(run.end) + 1, ImportFont(font, base)});
    }
    return PlvImportTypeRuns(m_marker, entry.text, base, runs);
}

// ---- Pictures --------------------------------------------------------------------------------

std::wstring FreemindNodeText::PicturePath(const std::wstring& path) const
{
    // With the folder "maps/", "pics\a.png" becomes "maps/pics/a.png", while "C:\a.png" just
    // becomes "C:/a.png". An empty path stays empty, as it would otherwise name the folder itself.
    std::wstring file = path;
    for (wchar_t& c : file)
        if (c == L'\\')
            c = L'/';
    if (file.empty() || IsDrivePath(file) || file[0] == L'/')
        return file;
    // The two are joined without a separator, so a folder that is not empty must end in one.
    return m_folder + file;
}

// Gives the file's canonical path when it lies below the map's folder, otherwise an empty text.
// Links and ".." are resolved on both sides first, so a path that starts in the folder but leads
// out of it does not pass. A path that cannot be resolved gives an empty text too.
std::wstring FreemindNodeText::InsideMapFolder(const std::wstring& file) const
{
    namespace fs = std::filesystem;
    const std::optional<fs::path> path = KwzFsPath(file);
    const std::optional<fs::path> base = KwzFsPath(m_folder.empty() ? L"." : m_folder);
    if (!path || !base)
        return {};
    std::error_code error;
    const fs::path real = fs::canonical(*path, error);
    if (error)
        return {};
    const fs::path folder = fs::canonical(*base, error);
    if (error)
        return {};
    // Compared by path components, not characters: for the folder /a/b, /a/b/c.png uses up the
    // folder's components and is inside, while /a/bc/c.png differs at the second one. The folder
    // itself leaves no component over and is refused.
    const auto [inFolder, inFile] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
    return inFolder == folder.end() && inFile != real.end() ? KwzWidePath(real) : std::wstring();
}

bool FreemindNodeText::_InsertFirstPicture(CPlvNeuron* topic, const std::vector<HTML::Contents>& entries)
{
    for (const HTML::Contents& entry : entries) {
        if ((entry.contentKinds & HTML::kContentPicture) == 0)
            continue;
        const std::wstring file = PicturePath(entry.image.path);
        const std::optional<std::filesystem::path> path = KwzFsPath(file);
        // The error_code overload reports a failed lookup as "not a regular file" instead of
        // throwing, and the entry is passed over.
        std::error_code error;
        if (file.empty() || !path || !std::filesystem::is_regular_file(*path, error))
            continue;
        const std::wstring inside = InsideMapFolder(file);
        if (inside.empty()) {
            // A picture outside the folder is not inserted but offered as a link, with the path as
            // the text wrote it. The search goes on, so a later picture inside the folder can
            // still be inserted.
            m_links.OfferHyperlink(topic, entry.image.path);
            continue;
        }
        // A file the picture decoder does not read is no picture: the next one is tried.
        // The picture takes the size the text gives it when it gives both sides.
        if (PlvImportPlaceCaret(m_marker, topic) &&
            CImportPicture::Insert(m_marker, inside.c_str(), Length(entry.image.width), Length(entry.image.height),
                                   false))
            return true;
    }
    // Finding no usable picture is not a failure of the title.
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
    // A node without a note succeeds and gets no note item.
    if (entries.empty())
        return true;
    _OfferLink(topic, entries);
    DropTrailingLineFeed(entries);
    CKwzParameterSet empty(KwzCreateParameterSet(PLVSET_NOTE), false);
    // The note is inserted on the topic, so the caret is first taken out of whatever text it
    // stands in.
    if (!PlvImportPlaceCaret(m_marker, topic) || !m_marker->_InsertSoma(0, PLVCTRLID_NOTE, empty.GetInterface(), 0))
        return false;
    CPlvSomaComponent* note = topic->_GetSoma(PLVCTRLID_NOTE);
    if (note == nullptr || !_EnterText(note))
        return false;
    // Taken after the caret has entered the note, so it is the note's format and not the title's.
    // The colour of the rich content, if it has one, is then laid over it.
    CKwzParameterSet base = _CaretFormat();
    if (base.IsEmpty() ||
        ((main.mask & HTML::kFontColour) != 0 && !base.SetUInt64(PLV_CSP_TEXTCOLOR, KWZ_PARAM_UINT64, main.colour)))
        return false;
    // Pictures in a note are not inserted, since just the text entries are typed here.
    const bool typed = _TypeEntries(entries, base);
    _ForgetTypingFormat();
    return typed;
}
