// Any bytes as the XHTML of one "richcontent" element given to the rich-text parser.
// Checks that the parse answers true, that every entry's text ends with a line feed,
// that every run starts at its key and lies inside its entry's text (an empty run right
// at its start allowed) without overlapping another, and that parsing the same element
// again gives equal entries. Then the element is the rich text of a map's only node,
// imported as a map: when the import answers true, the topic's text (or note) holds
// exactly the words the parser read, a line feed starting a paragraph.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/freemind/CFreeMindItem.h"
#include "filters/freemind/HTMLParser.h"
#include "foundation/CKwzComPtr.h"
#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ImportFuzzWorld.h"
#include "storage/xml/IKWZXML.h"
#include "storage/xml/IKWZXMLDocument.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {

std::vector<HTML::Contents> Parse(IKWZXMLElement* element, HTML::MainFontInfo& main)
{
    HTML::HTMLParser parser;
    FuzzCheck(parser.SetElement(element) && parser.Parse());
    main = parser.GetMainFontInfo();
    return parser.GetContentsList();
}

void CheckEntry(const HTML::Contents& entry)
{
    FuzzCheck(!entry.text.empty() && entry.text.back() == L'\n');
    const auto length = static_cast<int64_t>(entry.text.size());
    int64_t covered = -1;
    for (const auto& [key, run] : entry.para.runs) {
        FuzzCheck(key == run.start && run.start >= 0 && run.start <= length);
        FuzzCheck(run.end >= run.start - 1 && run.end < length);
        FuzzCheck(run.start > covered);
        covered = std::max<int64_t>(covered, run.end);
    }
}

bool Same(const HTML::FontInfo& a, const HTML::FontInfo& b)
{
    return a.mask == b.mask && a.colour == b.colour && a.face == b.face && a.height == b.height && a.start == b.start &&
           a.end == b.end;
}

bool Same(const HTML::Contents& a, const HTML::Contents& b)
{
    if (a.contentKinds != b.contentKinds || a.text != b.text || a.link != b.link || a.para.mask != b.para.mask ||
        a.para.alignment != b.para.alignment || a.image.path != b.image.path || a.image.width != b.image.width ||
        a.image.height != b.image.height || a.para.runs.size() != b.para.runs.size())
        return false;
    for (auto x = a.para.runs.begin(), y = b.para.runs.begin(); x != a.para.runs.end(); ++x, ++y)
        if (x->first != y->first || !Same(x->second, y->second))
            return false;
    return true;
}

// What typing the entries leaves in a text, as its plain text reads: the last entry's
// final line feed dropped, the text of the entries that have text, a line feed as a
// paragraph end (CR), a tab kept and every other control character dropped.
std::wstring Typed(std::vector<HTML::Contents> entries)
{
    std::wstring& last = entries.back().text;
    if (!last.empty() && last.back() == L'\n')
        last.pop_back();
    std::wstring out;
    for (const HTML::Contents& entry : entries) {
        if ((entry.contentKinds & HTML::kContentText) == 0)
            continue;
        for (const wchar_t c : entry.text) {
            if (c == L'\n')
                out += L'\r';
            else if (c == L'\t' || static_cast<uint32_t>(c) >= 32)
                out += c;
        }
    }
    return out;
}

std::wstring WithoutFinalBreaks(std::wstring text)
{
    while (!text.empty() && text.back() == L'\r')
        text.pop_back();
    return text;
}

std::wstring PlainText(const CPlvList* list)
{
    std::wstring text;
    if (list != nullptr)
        PlvAppendListPlainText(list, PlvPlainTextForm::TopicText, text);
    return WithoutFinalBreaks(text);
}

// The child elements of the element, in order.
std::vector<CKwzComPtr<IKWZXMLElement>> ChildElements(IKWZXMLElement* element)
{
    std::vector<CKwzComPtr<IKWZXMLElement>> children;
    CKwzComPtr<IKWZXMLNodeList> nodes(element->getChildNodes());
    for (uint32_t i = 0; nodes && i < nodes->getLength(); ++i) {
        CKwzComPtr<IKWZXMLNode> node(nodes->item(static_cast<int32_t>(i)));
        if (node && node->getNodeType() == KWZXML_ELEMENT_NODE)
            children.emplace_back(dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node)), true);
    }
    return children;
}

std::wstring Attribute(IKWZXMLElement* element, const wchar_t* name)
{
    const wchar_t* text = element->getAttribute(name);
    return text != nullptr ? text : L"";
}

// The element as the rich text of the only node of a map, imported through the filter.
void CheckTyped(const std::string& element)
{
    const std::string map = "<map version=\"1\"><node>" + element + "</node></map>";
    CKwzComPtr<IKWZXMLDocument> document(GetXMLFactory()->GetDOMImplementation()->parseDocument(map.c_str()));
    CKwzComPtr<IKWZXMLElement> root(document->getDocumentElement());
    const auto nodes = root ? ChildElements(root) : std::vector<CKwzComPtr<IKWZXMLElement>>();
    const auto parts = nodes.size() == 1 ? ChildElements(nodes[0]) : std::vector<CKwzComPtr<IKWZXMLElement>>();
    const wchar_t* tag = parts.size() == 1 ? parts[0]->getTagName() : nullptr;
    if (tag == nullptr || std::wstring(tag) != L"richcontent")
        return;
    std::wstring kind = Attribute(parts[0], L"TYPE");
    if (kind.empty())
        kind = Attribute(parts[0], L"type");
    if (kind != L"NODE" && kind != L"NOTE")
        return;
    HTML::MainFontInfo main;
    const std::vector<HTML::Contents> entries = Parse(parts[0], main);
    ImportFuzzWorld::Get();
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    FuzzCheck(world.folder.Write("input.mm", reinterpret_cast<const uint8_t*>(map.data()), map.size()));
    const std::wstring input = world.folder.WideFile("input.mm");
    CFreeMindItem item;
    CPlvBook* book = world.NewBook();
    book->DeleteSheet(-1);
    if (item.ImportDirect(book, input.c_str(), L"") && !entries.empty()) {
        uint32_t cursor = book->_EnumSheet();
        CPlvNeuron* topic = book->_NextSheet(cursor)->_GetRootNerve()->_GetHeadNeuron();
        CPlvSomaComponent* note = topic->_GetSoma(PLVCTRLID_NOTE);
        const CPlvList* typed = kind == L"NODE"   ? topic->_GetMainTextList()
                                : note != nullptr ? note->_GetFirstList(0)
                                                  : nullptr;
        FuzzCheck(typed != nullptr && PlainText(typed) == WithoutFinalBreaks(Typed(entries)));
    }
    DocumentFuzzWorld::Release(book);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CKwzComPtr<IKWZXMLDocument> document(GetXMLFactory()->GetDOMImplementation()->parseDocument(text.c_str()));
    CKwzComPtr<IKWZXMLElement> element(document ? document->getDocumentElement() : nullptr);
    if (!element)
        return 0;
    HTML::MainFontInfo main;
    HTML::MainFontInfo mainAgain;
    const std::vector<HTML::Contents> entries = Parse(element, main);
    const std::vector<HTML::Contents> again = Parse(element, mainAgain);
    FuzzCheck(entries.size() == again.size() && main.mask == mainAgain.mask && main.colour == mainAgain.colour);
    for (size_t i = 0; i < entries.size(); ++i) {
        CheckEntry(entries[i]);
        FuzzCheck(Same(entries[i], again[i]));
    }
    CheckTyped(text.substr(0, text.find('\0')));
    return 0;
}
