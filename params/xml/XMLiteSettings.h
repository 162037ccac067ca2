// Settings of the XMLite parser and writer: the entity table, the parse settings with
// the record of the first parse error, the write options, and the process-wide
// default instances every parse and write of the engine uses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/CKwzStringW.h"

namespace CommonMain::XMLite {

// One entity: the character and its reference text ("&amp;"), NUL-padded.
struct XmlEntiry {
    wchar_t entity;
    wchar_t ref[10];
    int32_t ref_len;
};

// An ordered list of entity rows.
struct XmlEntityTable {
    const XmlEntiry* rows;
    size_t count;
};

// The five references of XML, in the order they are tried.
const XmlEntityTable& XMLDefaultEntities();

// Parse error codes.
inline constexpr unsigned XML_ERROR_NONE = 0;
inline constexpr unsigned XML_ERROR_NOT_CLOSED = 1;       // "/" in a start tag without ">"
inline constexpr unsigned XML_ERROR_END_TAG_OPEN = 2;     // an end tag's name runs to the end
inline constexpr unsigned XML_ERROR_NOT_WELL_FORMED = 3;  // end tag of another element
inline constexpr unsigned XML_ERROR_ATTRIBUTE = 4;        // an attribute name runs to the end
inline constexpr unsigned XML_ERROR_TOO_DEEP = 5;         // nesting beyond XML_MAX_DEPTH

// Deepest element nesting the parser follows; deeper input fails with
// XML_ERROR_TOO_DEEP instead of exhausting the stack.
inline constexpr int XML_MAX_DEPTH = 512;

struct XMLParseSettings {
    bool trimText = false;                                   // strip white space around text and attribute values
    bool decodeEntities = true;                              // decode entity references
    const XmlEntityTable* entities = &XMLDefaultEntities();  // null: no decoding
    bool tolerateMismatch = false;                           // drop end tags of other elements instead of failing

    // The first error wins: these are written only while errorSeen is false.
    bool errorSeen = false;
    const wchar_t* errorPosition = nullptr;
    unsigned errorCode = XML_ERROR_NONE;
    CKwzStringW errorText;

    // Records an error unless one is recorded already. The text is formatted with the
    // foundation's wide formatter and limited to 1024 characters.
    void SetError(const wchar_t* position, unsigned code, const wchar_t* format, ...);
    // Forgets the recorded error.
    void ClearError();
};

struct XMLWriteOptions {
    bool indent = true;                                      // each node on a new line, indented with TABs
    bool encodeEntities = true;                              // encode entity characters in text and attribute values
    char quote = '"';                                        // written around attribute values
    const XmlEntityTable* entities = &XMLDefaultEntities();  // null: no encoding
    int depth = 0;                                           // current indentation; restored when a write returns
};

// The shared instances; built on first use, never destroyed before exit.
XMLParseSettings& XMLDefaultParseSettings();
XMLWriteOptions& XMLDefaultWriteOptions();

// Entity decoding: each reference of the table is replaced by its character, other
// text (numeric references too) is copied.
CKwzStringW XMLDecodeEntities(const wchar_t* text, long length, const XmlEntityTable& table);
// Entity encoding: each character with a row is replaced by its reference.
CKwzStringW XMLEncodeEntities(const wchar_t* text, const XmlEntityTable& table);

}  // namespace CommonMain::XMLite
