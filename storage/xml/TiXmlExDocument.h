// TinyXML documents made by the engine's DOM.
#pragma once

#include <tinyxml.h>

#include <string>
#include <string_view>
#include <unordered_set>

// A TinyXML document read and printed the DOM's way: every non-empty run of character
// data inside an element is kept as a text node, processing instructions and document
// type declarations are kept whole as unknown markup, the nesting depth is limited, and
// the printed form is compact. It also keeps the nodes made for it (elements, texts and
// copies) while they are detached, and destroys those never linked into a tree.
class TiXmlExDocument : public TiXmlDocument {
public:
    TiXmlExDocument() = default;
    explicit TiXmlExDocument(const char* name) : TiXmlDocument(name) {}
    ~TiXmlExDocument() override;

    TiXmlExDocument(const TiXmlExDocument&) = delete;
    TiXmlExDocument& operator=(const TiXmlExDocument&) = delete;

    // Parses UTF-8 text (read up to its first NUL byte) into this new, empty document,
    // its line ends read as LoadPath reads them. Answers false on an error: the document
    // then holds what was parsed before it.
    bool ParseText(std::string_view text);
    // Reads the whole file (binary; CR LF and lone CR become LF) and parses it.
    bool LoadPath(const char* path);
    // Parses the bytes of a file as LoadPath parses the file's, letting them go before
    // the tree is built.
    bool LoadBytes(std::string content);
    // Why the last parse or load failed; empty after success.
    std::string LoadError() const;

    // The compact text of the whole document.
    std::string PrintCompact() const;
    // The compact text after the UTF-8 byte-order mark when the parsed input began with
    // one: what SaveCompact writes.
    std::string FileBytes() const;
    // Writes FileBytes; false when the file cannot be created or a write fails.
    bool SaveCompact(const char* path) const;

    // Keeps a detached node until Unhold; destroyed with the document if still held.
    void Hold(TiXmlNode* node);
    // The node is being linked into a tree (or destroyed): it is no longer kept by the
    // document that held it, if any.
    static void Unhold(TiXmlNode* node);

    bool HasByteOrderMark() const { return m_byteOrderMark; }
    void SetByteOrderMark(bool mark) { m_byteOrderMark = mark; }

private:
    // Marks the text for the parser; false, with the refusal kept, when it is refused.
    bool Prepare(std::string_view text, std::string& prepared);
    void ParsePrepared(const std::string& prepared);

    std::unordered_set<TiXmlNode*> m_held;
    bool m_byteOrderMark = false;
    std::string m_refusal;  // why the text was refused before parsing
};

// Makes the documents of the DOM.
class TiXmlExImplementation {
public:
    virtual ~TiXmlExImplementation() = default;
    // A new document named name (UTF-8), unnamed when name is null.
    virtual TiXmlExDocument* NewDocument(const char* name);
};
