// Arbitrary bytes parsed as a DOM document, walked through the DOM's own operations and
// printed. A document of valid UTF-8 that parsed without error must print the same
// after a second round through parse and print. (Bytes that are not UTF-8 are copied
// as they stand, and the parser reads a stray lead byte together with whatever follows
// it, an escape included, so such text need not come back the same.) The pass that
// readies the text must also agree with TinyXML on where text runs and unknown markup
// lie: when TinyXML parses its output without error, every text run outside CDATA and
// every unknown markup it found carries the pass's mark.
#include <tinyxml.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/KwzConvert.h"
#include "storage/xml/CKWZXML.h"
#include "storage/xml/CKWZXMLNode.h"
#include "storage/xml/TiXmlExDocument.h"
#include "storage/xml/TiXmlExPrepare.h"
#include "storage/xml/TiXmlExTree.h"

namespace {

// Visits node's subtree through the DOM, reading what each object answers.
void Walk(IKWZXMLNode* node, int depth)
{
    node->getNodeName();
    node->getNodeValue();
    node->getTextContent();
    if (auto* element = dynamic_cast<IKWZXMLElement*>(node)) {
        element->getAttribute(L"id");
        element->hasAttribute(L"id");
    }
    if (auto* text = dynamic_cast<IKWZXMLText*>(node))
        text->isCDATA();
    if (depth > 64)
        return;
    IKWZXMLNodeList* children = node->getChildNodes();
    for (uint32_t i = 0; i < children->getLength(); ++i) {
        if (IKWZXMLNode* child = children->item(static_cast<int32_t>(i))) {
            Walk(child, depth + 1);
            child->Release();
        }
    }
    children->Release();
}

void CheckMarks(const std::string& text)
{
    std::string prepared, error;
    if (!TiXmlExPrepare(text, prepared, error))
        return;
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument raw;
    raw.Parse(prepared.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (raw.Error())
        return;
    for (const TiXmlNode* node = &raw; node; node = TiXmlExNextInTree(node, &raw)) {
        const TiXmlText* run = node->ToText();
        const bool marked = !node->ValueStr().empty() && node->ValueStr()[0] == TIXMLEX_RUN_MARK;
        if (((run && !run->CDATA()) || node->ToUnknown()) && !marked)
            std::abort();
    }
}

std::string Print(IKWZXMLDocument* document)
{
    return dynamic_cast<TiXmlExDocument*>(CKWZXMLNode::FromInterface(document)->Target())->PrintCompact();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::wstring wide(size + 1, L'\0');
    const bool utf8 = size == 0 || _IntMultiByteToWideChar(0, KWZ_CP_UTF8, text.data(), static_cast<int>(size),
                                                           wide.data(), static_cast<int>(wide.size())) > 0;
    IKWZXMLDOMImplementation* dom = GetXMLFactory()->GetDOMImplementation();
    IKWZXMLDocument* document = dom->parseDocument(text.c_str());
    Walk(document, 0);
    if (IKWZXMLNodeList* all = document->getElementsByTagName(L"a"))
        all->Release();
    const std::string printed = Print(document);
    const bool parsed = !dynamic_cast<TiXmlExDocument*>(CKWZXMLNode::FromInterface(document)->Target())->Error();
    document->Release();

    IKWZXMLDocument* again = dom->parseDocument(printed.c_str());
    if (utf8 && parsed && Print(again) != printed)
        std::abort();
    again->Release();
    CheckMarks(text);
    return 0;
}
