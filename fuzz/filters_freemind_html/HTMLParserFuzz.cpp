// Any bytes as the XHTML of one "richcontent" element given to the rich-text parser.
// Checks that the parse answers true, that every entry's text ends with a line feed,
// that every run starts at its key and lies inside its entry's text (an empty run right
// at its start allowed) without overlapping another, and that parsing the same element
// again gives equal entries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "filters/freemind/HTMLParser.h"
#include "foundation/CKwzComPtr.h"
#include "fuzz/support/FuzzCheck.h"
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
    if (a.contentKinds != b.contentKinds || a.text != b.text || a.para.mask != b.para.mask ||
        a.para.alignment != b.para.alignment || a.image.path != b.image.path || a.image.width != b.image.width ||
        a.image.height != b.image.height || a.para.runs.size() != b.para.runs.size())
        return false;
    for (auto x = a.para.runs.begin(), y = b.para.runs.begin(); x != a.para.runs.end(); ++x, ++y)
        if (x->first != y->first || !Same(x->second, y->second))
            return false;
    return true;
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
    return 0;
}
