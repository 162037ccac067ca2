// The engine's own settings store: a tree of keys holding named values, kept as
// XMLite text in a file of the "${ProgramInfo}" folder and addressed by
// backslash-separated key paths such as "PLV\Fonts\MRU".
//
// An object is made for one piece of work: opening a key reads the whole file, reads
// and writes go to that copy, and the object writes the whole tree back when it is
// destroyed, if anything changed. Objects share nothing and take no locks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CKwzStringW.h"
#include "params/xml/XMLite.h"

namespace CommonMain {

class XMLRegistry {
public:
    // Registry files, in the "${ProgramInfo}" folder.
    static constexpr int kSystem = 0;      // "XMLRegistry.xml", the one the engine uses
    static constexpr int kUser = 1;        // "XMLUserRegistry.xml"
    static constexpr int kThirdParty = 2;  // "XML3rdRegistry.xml"

    XMLRegistry();
    // Opens the key; the result of Open is dropped.
    XMLRegistry(const wchar_t* keyPath, int kind);
    // Saves (see Save), then releases the tree.
    virtual ~XMLRegistry();

    XMLRegistry(const XMLRegistry&) = delete;
    XMLRegistry& operator=(const XMLRegistry&) = delete;

    // Loads the file of kind (on the first Open only) and walks to the key, creating
    // the missing key elements. False, with no key open, for an unknown kind, a file
    // path that does not expand, or a kind naming another file than the tree already
    // loaded.
    bool Open(const wchar_t* keyPath, int kind);
    // Writes the tree when it changed. False when the file could not be written (the
    // changes stay pending) or when the file on disk did not read back whole: such a
    // file is never replaced by the part that did.
    bool Save();
    // The file on disk held text that did not read back whole, so Save never replaces it.
    bool FileProtected() const { return m_fileProtected; }

    // Queries read the first child of the open key with that exact name. False, with
    // the output untouched, without an open key or such a child.
    bool QueryInt(const wchar_t* name, int& value) const;
    bool QueryShort(const wchar_t* name, short& value) const;
    bool QueryULong(const wchar_t* name, unsigned long& value) const;
    // Also false when the text with its terminator does not fit in size characters.
    bool QueryString(const wchar_t* name, wchar_t* buffer, int size) const;
    // Also false when the text is empty.
    bool QueryString(const wchar_t* name, std::wstring& value) const;
    // Decodes the Base64 text into buffer of size bytes and stores the byte count
    // (also 0, when the text is not valid Base64 or does not fit); true when it is
    // not 0.
    bool QueryBinary(const wchar_t* name, uint8_t* buffer, int size, int& count) const;
    // The same into a new buffer of exactly the decoded size, allocated with malloc;
    // the caller frees it. *bytes must be null on entry.
    bool QueryBinary(const wchar_t* name, uint8_t** bytes, int& count) const;

    // Sets replace the text of the first child with that name that is not a key, or
    // append a new one. False without an open key.
    bool SetInt(const wchar_t* name, int value);
    bool SetShort(const wchar_t* name, short value);
    bool SetULong(const wchar_t* name, unsigned long value);
    bool SetString(const wchar_t* name, const wchar_t* value);
    bool SetBinary(const wchar_t* name, const uint8_t* bytes, int count);

    // Removes the first child of the open key with that name, key or value alike.
    bool DeleteValue(const wchar_t* name);
    // Removes a key with its subtree; nothing is created on the way.
    bool DeleteKey(const wchar_t* keyPath);
    // Removes the first child with that name of the key at keyPath.
    bool DeleteKeyValue(const wchar_t* keyPath, const wchar_t* name);

    // The element names of the key elements of a path: each is everything before a
    // backslash so far, without the backslashes ("A\B" gives "A", "AB"), at most 256
    // characters each.
    static std::vector<CKwzStringW> SplitKeyPath(const wchar_t* keyPath);

private:
    // The key reached from the root through the key elements of names; missing ones
    // are created when create is set, else the answer is null.
    XMLite::XMLNode* Walk(const std::vector<CKwzStringW>& names, bool create);
    XMLite::XMLNode* FindValue(const wchar_t* name) const;
    bool SetText(const wchar_t* name, const wchar_t* text);
    // Destroys node (a descendant of the root); forgets the open key when it goes too.
    bool Remove(XMLite::XMLNode* node);

    bool m_modified = false;
    CKwzStringW m_filePath;  // path variables expanded
    XMLite::XMLNode m_root;
    std::vector<CKwzStringW> m_keyNames;
    XMLite::XMLNode* m_openKey = nullptr;
    // The file held text that did not read back whole; it must not be replaced.
    bool m_fileProtected = false;
};

}  // namespace CommonMain
