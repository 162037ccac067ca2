/*
 * Turns a TinyXML tree into compact markup appended to a string. The walk follows child, sibling
 * and parent links in a loop, writing a node's opening part on the way down and its end tag on the
 * way back up. Nothing is cleared first, so output adds to what the string already holds.
 */
#include "storage/xml/TiXmlExPrint.h"

#include <tinyxml.h>

void TiXmlExEscape(const std::string& text, std::string& out)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 128 up could compare as
        // below 32 and index hex with a negative number.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // Two hex digits cover the range: a line feed (10) becomes "&#x0A;", with 10 >> 4
                // = 0 and 10 & 15 = 10.
                if (c < 32) {
                    out += "&#x";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                    out += ';';
                } else {
                    out += ch;
                }
        }
    }
}

namespace {

void PrintDeclarationField(const char* name, const char* value, std::string& out)
{
    // An empty field is left out whole. Each written one ends in a blank, so a version alone gives
    // <?xml version="1.0" ?>.
    if (!*value)
        return;
    out += name;
    out += "=\"";
    TiXmlExEscape(value, out);
    out += "\" ";
}

// Everything a node prints before its children.
void PrintOpening(const TiXmlNode& node, std::string& out)
{
    switch (node.Type()) {
        case TiXmlNode::TINYXML_ELEMENT: {
            out += '<';
            out += node.ValueStr();
            for (const TiXmlAttribute* a = node.ToElement()->FirstAttribute(); a; a = a->Next()) {
                // A double quote in the value switches the delimiters to single quotes, yet
                // escaping still replaces both kinds: a"b prints as 'a&quot;b'.
                const bool single = a->ValueStr().find('"') != std::string::npos;
                out += ' ';
                TiXmlExEscape(a->NameTStr(), out);
                out += single ? "='" : "=\"";
                TiXmlExEscape(a->ValueStr(), out);
                out += single ? '\'' : '"';
            }
            // PrintClosing makes the same FirstChild test, so the two must change together or tags
            // no longer pair up.
            out += node.FirstChild() ? ">" : " />";
            break;
        }
        case TiXmlNode::TINYXML_TEXT: {
            const std::string& text = node.ValueStr();
            if (node.ToText()->CDATA() && text.find("]]>") == std::string::npos) {
                out += "<![CDATA[";
                out += text;
                out += "]]>";
            } else {
                TiXmlExEscape(text, out);
            }
            break;
        }
        case TiXmlNode::TINYXML_COMMENT:
            out += "<!--";
            out += node.ValueStr();
            out += "-->";
            break;
        case TiXmlNode::TINYXML_UNKNOWN:
            out += '<';
            out += node.ValueStr();
            out += '>';
            break;
        case TiXmlNode::TINYXML_DECLARATION: {
            const TiXmlDeclaration* declaration = node.ToDeclaration();
            out += "<?xml ";
            PrintDeclarationField("version", declaration->Version(), out);
            PrintDeclarationField("encoding", declaration->Encoding(), out);
            PrintDeclarationField("standalone", declaration->Standalone(), out);
            out += "?>";
            break;
        }
        default: break;
    }
}

// The end tag of an element that has children; nothing for any other node.
void PrintClosing(const TiXmlNode& node, std::string& out)
{
    if (node.Type() == TiXmlNode::TINYXML_ELEMENT && node.FirstChild()) {
        out += "</";
        out += node.ValueStr();
        out += '>';
    }
}

}  // namespace

void TiXmlExPrint(const TiXmlNode& root, std::string& out)
{
    // Only documents and elements print their children.
    auto descends = [](const TiXmlNode& n) {
        return n.Type() == TiXmlNode::TINYXML_DOCUMENT || n.Type() == TiXmlNode::TINYXML_ELEMENT;
    };
    const TiXmlNode* node = &root;
    for (;;) {
        PrintOpening(*node, out);
        if (descends(*node) && node->FirstChild()) {
            node = node->FirstChild();
            continue;
        }
        // Close every node that is finished, then move on to the next sibling.
        while (node != &root && !node->NextSibling()) {
            // Climbing from a last child means its parent is finished too. For <a><b/><c/></a>, b
            // moves on to c, then c climbs to a, which prints </a>.
            node = node->Parent();
            PrintClosing(*node, out);
        }
        // Checked before NextSibling, so siblings of the starting node are never printed.
        if (node == &root)
            return;
        node = node->NextSibling();
    }
}
