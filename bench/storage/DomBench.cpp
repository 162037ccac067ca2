// Parse, full walk and print of a 10 MB document part: the DOM against TinyXML alone.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>

#include "storage/xml/CKWZXML.h"
#include "storage/xml/CKWZXMLNode.h"
#include "storage/xml/TiXmlExDocument.h"

namespace {

// A map part of about 10 MB: indented topics nested four deep, with attributes and text.
const std::string& Part()
{
    static const std::string part = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<m:map xmlns:m=\"urn:plv\">\n";
        // The size is tested before each block is added, so the text passes 10 MB by less than one
        // block. The counter doubles as the id: topic 7 gets the children 7.1 and 7.2.
        for (int i = 0; xml.size() < 10 * 1024 * 1024; ++i) {
            const std::string id = std::to_string(i);
            xml += "  <m:topic id=\"" + id +
                   "\" type=\"main\" color=\"#FF8800\">\n"
                   "    <m:title>Topic " +
                   id +
                   " &amp; notes</m:title>\n"
                   "    <m:children>\n"
                   "      <m:topic id=\"" +
                   id +
                   ".1\"><m:title>Child</m:title><m:note>a &lt; b</m:note></m:topic>\n"
                   "      <m:topic id=\"" +
                   id +
                   ".2\"><m:title>Child two</m:title></m:topic>\n"
                   "    </m:children>\n"
                   "  </m:topic>\n";
        }
        return xml + "</m:map>\n";
    }();
    return part;
}

// Reads every node's name and value and every element's id, as a serialiser would.
size_t WalkDom(IKWZXMLNode* node)
{
    // The count starts at one for the node itself and adds the totals of its children, so the
    // caller gets the size of the whole subtree.
    size_t seen = 1;
    benchmark::DoNotOptimize(node->getNodeName());
    benchmark::DoNotOptimize(node->getNodeValue());
    if (auto* element = dynamic_cast<IKWZXMLElement*>(node))
        benchmark::DoNotOptimize(element->getAttribute(L"id"));
    // Each child pointer is released once its subtree has been walked. The next sibling has to be
    // fetched first, since the child may not be used after its release.
    for (IKWZXMLNode* child = node->getFirstChild(); child;) {
        seen += WalkDom(child);
        IKWZXMLNode* next = child->getNextSibling();
        child->Release();
        child = next;
    }
    return seen;
}

// The counterpart of WalkDom for plain TinyXML. The document owns these nodes, so there is nothing
// to release, and the strings stay narrow.
size_t WalkTinyXml(const TiXmlNode* node)
{
    size_t seen = 1;
    benchmark::DoNotOptimize(node->Value());
    if (const TiXmlElement* element = node->ToElement())
        benchmark::DoNotOptimize(element->Attribute("id"));
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        seen += WalkTinyXml(child);
    return seen;
}

void BM_DomParseWalkPrint(benchmark::State& state)
{
    const std::string& part = Part();
    IKWZXMLDOMImplementation* dom = GetXMLFactory()->GetDOMImplementation();
    for (auto _ : state) {
        IKWZXMLDocument* document = dom->parseDocument(part.c_str());
        benchmark::DoNotOptimize(WalkDom(document));
        // The printer belongs to the TinyXML document behind the interface, so the wrapper is
        // unwrapped and cast to reach it. The tree is used only before the document is released
        // below.
        const auto* tree = dynamic_cast<TiXmlExDocument*>(CKWZXMLNode::FromInterface(document)->Target());
        benchmark::DoNotOptimize(tree->PrintCompact().size());
        document->Release();
    }
    // The part's bytes are counted once per pass, so the rate covers parsing, walking and printing
    // together.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * part.size()));
}

void BM_TinyXmlParseWalkPrint(benchmark::State& state)
{
    const std::string& part = Part();
    // This is a static TinyXML setting, shared by the whole process, and it stays off after this
    // benchmark. With it off, runs of white space inside text are kept as they are.
    TiXmlBase::SetCondenseWhiteSpace(false);
    for (auto _ : state) {
        TiXmlDocument document;
        document.Parse(part.c_str(), nullptr, TIXML_ENCODING_UTF8);
        benchmark::DoNotOptimize(WalkTinyXml(&document));
        TiXmlPrinter printer;
        // Empty indent and line break strings keep the printer from adding layout, to match the
        // compact print on the DOM side.
        printer.SetIndent("");
        printer.SetLineBreak("");
        document.Accept(&printer);
        benchmark::DoNotOptimize(printer.Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * part.size()));
}

BENCHMARK(BM_DomParseWalkPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyXmlParseWalkPrint)->Unit(benchmark::kMillisecond);

}  // namespace
