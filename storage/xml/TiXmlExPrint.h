// The compact printed form of a TinyXML tree: no line breaks, no indentation.
#pragma once

#include <string>

class TiXmlNode;

// Appends node and its subtree to out (for a document: its children), in document
// order, without recursion. Text, attribute names and values are escaped: the five
// predefined entities, and "&#xNN;" for bytes below 32. A CDATA text is written as a
// CDATA section unless it holds "]]>", which would end the section early; it is then
// written as escaped text.
void TiXmlExPrint(const TiXmlNode& node, std::string& out);
// Appends text with the escapes above.
void TiXmlExEscape(const std::string& text, std::string& out);
