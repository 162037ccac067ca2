// Readies XML text for TinyXML's parser.
//
// TinyXML drops a run of character data that holds nothing but white space, while the
// DOM keeps every non-empty run between tags as a text node. The text handed to the
// parser therefore carries TIXMLEX_RUN_MARK in front of every non-empty run of character
// data inside an element (never inside markup, comments, CDATA sections or attribute
// values), so that no run is blank; TiXmlExDocument removes the mark from every text
// node after parsing. Every run is marked, so the mark is always the first byte of the
// parsed text and whatever the text itself holds, the mark included, comes through.
//
// TinyXML also reads every markup it does not know (processing instructions, document
// type declarations) up to its first ">", and takes any "<?xml" for the XML declaration.
// Such markup is therefore read here by XML's own rules (a processing instruction ends
// at "?>"; a document type declaration may hold an internal subset, whose declarations,
// comments and quoted literals hold ">" of their own) and handed over as "<", the mark,
// the markup's text with the mark and ">" escaped, and ">": TinyXML keeps it as unknown
// markup, and TiXmlExRestoreMarkup gives back its text. Only "<?xml" followed by a blank
// is the declaration.
//
// The scan follows TinyXML's own reading rules (its white space, names, entity
// references and UTF-8 lead bytes) so that it finds the same runs the parser finds. It
// also counts element nesting: TinyXML parses, prints and destroys a tree recursively,
// so a document nested deeper than TIXMLEX_MAX_DEPTH is refused before it is parsed. It
// counts the elements too: each costs the tree a node some fifty times the size of
// "<a/>", so a document of more elements than TiXmlExMaxElements is refused before a
// node is made.
// Entities declared in a document type are not expanded: a document that refers to one
// is refused too, rather than read with the reference left as text.
#pragma once

#include <string>
#include <string_view>

inline constexpr char TIXMLEX_RUN_MARK = '\x01';
inline constexpr int TIXMLEX_MAX_DEPTH = 1024;
// Why a document nested deeper than TIXMLEX_MAX_DEPTH is refused.
inline constexpr char TIXMLEX_TOO_DEEP[] = "Elements nested deeper than 1024 levels.";
// The most elements a document may hold: a map the program writes takes fifteen per
// topic and three per paragraph of a note, so a map of 100,000 topics holds 1.5
// million; the tree of a document at the limit takes some 1.9 GB.
inline constexpr size_t TIXMLEX_MAX_ELEMENTS = size_t{1} << 23;
// Why a document of more elements than TiXmlExMaxElements is refused.
inline constexpr char TIXMLEX_TOO_MANY[] = "More elements than the reader takes.";

// Fills out with the marked text, read up to the first NUL byte of text, followed by a
// few NUL bytes: TinyXML may step up to three bytes past the end of a truncated UTF-8
// sequence or closing delimiter. Answers false, with out unspecified and error telling
// why, when the document is refused: elements nested deeper than TIXMLEX_MAX_DEPTH, more
// elements than TiXmlExMaxElements, a document type declaration that is not closed, or
// a reference to a declared entity.
bool TiXmlExPrepare(std::string_view text, std::string& out, std::string& error);

// The limit of the reader the text exceeds: TIXMLEX_TOO_DEEP or TIXMLEX_TOO_MANY when
// TiXmlExPrepare would refuse it for its nesting or its elements, null when it fits
// them (whatever else may be wrong with it). Nothing is copied: a writer asks it of what
// it wrote, so that it writes nothing the reader refuses.
const char* TiXmlExLimitExceeded(std::string_view text);

// The most elements a document may hold: TIXMLEX_MAX_ELEMENTS unless a test has set a
// smaller number, to reach the limit with a small document.
size_t TiXmlExMaxElements();
void TiXmlExSetMaxElements(size_t count);

// The text of the markup an unknown node was parsed from (without its "<" and ">"),
// given the node's value; values the scan did not hand over are kept as they are.
std::string TiXmlExRestoreMarkup(std::string_view value);
