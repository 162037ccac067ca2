/*
 * Keeps named settings in an XML tree in memory, loaded from one of three files and written back
 * whole. Open reads the file once and sets the open key, on which queries and sets by name work;
 * deletes by path start at the root instead. Keys and values are both child elements, told apart
 * by an attribute, and values are kept as text. Sets and deletes change the tree and raise
 * m_modified; Save, called at the latest by the destructor, does the writing.
 */
#include "params/registry/XMLRegistry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "foundation/KwzConvert.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPathVar.h"

namespace CommonMain {

using XMLite::XMLNode;

namespace {

constexpr size_t kMaxKeyNameLength = 256;

constexpr const wchar_t* kFiles[] = {
    L"${ProgramInfo}/XMLRegistry.xml",
    L"${ProgramInfo}/XMLUserRegistry.xml",
    L"${ProgramInfo}/XML3rdRegistry.xml",
};

// A key is an element carrying this attribute with exactly the text TRUE; an element without it,
// or with "true", counts as a value.
bool IsKey(const XMLNode* node)
{
    const wchar_t* flag = node->GetAttrValue(L"IsKey");
    return flag != nullptr && std::wcscmp(flag, L"TRUE") == 0;
}

// True when path names something that may hold data: a file with bytes in it, or
// anything the process cannot even look at.
bool MayHoldData(const wchar_t* path)
{
    struct stat status {};
    if (_IntWstat(path, &status) == 0)
        return status.st_size > 0;
    // Only a file known to be missing counts as no data; a refused lookup, for one, must not let
    // Save overwrite what is there.
    return errno != ENOENT;
}

}  // namespace

XMLRegistry::XMLRegistry() = default;

XMLRegistry::XMLRegistry(const wchar_t* keyPath, int kind)
{
    Open(keyPath, kind);
}

XMLRegistry::~XMLRegistry()
{
    // The destructor has nobody to answer to; a lost change must not pass unseen.
    if (!Save())
        std::fprintf(stderr, "XMLRegistry: changed settings could not be written to %ls\n",
                     static_cast<const wchar_t*>(m_filePath));
}

// The accumulated text is not reset at a backslash, so "PLV\Fonts\MRU" gives "PLV", "PLVFonts" and
// "PLVFontsMRU". A null or empty path gives no names, which Walk takes as the root. Characters
// past the length limit are dropped without an error.
std::vector<CKwzStringW> XMLRegistry::SplitKeyPath(const wchar_t* keyPath)
{
    std::vector<CKwzStringW> names;
    std::wstring accumulated;
    for (const wchar_t* p = keyPath; p != nullptr && *p != 0; ++p) {
        if (*p == L'\\')
            names.emplace_back(accumulated.c_str());
        else if (accumulated.size() < kMaxKeyNameLength)
            accumulated += *p;
    }
    if (!accumulated.empty())
        names.emplace_back(accumulated.c_str());
    return names;
}

bool XMLRegistry::Open(const wchar_t* keyPath, int kind)
{
    m_openKey = nullptr;
    if (kind < kSystem || kind > kThirdParty)
        return false;
    // Unbound, "${ProgramInfo}" would expand to nothing and put the file at the root
    // of the file system.
    if (!_IntFindPathVar(L"ProgramInfo"))
        return false;
    wchar_t expanded[KWZ_EXPANDED_PATH_SIZE];
    if (!_IntExpandPath(kFiles[kind], expanded) || expanded[0] == 0)
        return false;
    // The tree in memory belongs to the file it was read from.
    if (!m_root.name.IsEmpty() && m_filePath != expanded)
        return false;
    m_filePath = expanded;
    m_keyNames = SplitKeyPath(keyPath);
    // A root with a name marks a loaded tree. A second Open of the same file therefore skips the
    // read and keeps changes not yet saved.
    if (m_root.name.IsEmpty()) {
        // A failed load is normal for a missing or empty file, which starts a new tree; any other
        // failure bars Save from replacing the file.
        if (!m_root.LoadFile(m_filePath))
            m_fileProtected = MayHoldData(m_filePath);
        if (m_root.name.IsEmpty())
            m_root.name = L"XMLRegistry";
    }
    // Key elements created here do not raise m_modified, so opening a missing key and setting
    // nothing writes no file.
    m_openKey = Walk(m_keyNames, true);
    return true;
}

bool XMLRegistry::Save()
{
    if (!m_modified)
        return true;
    // On failure m_modified stays set, so a later Save, or the destructor, tries again.
    if (m_fileProtected || !m_root.SaveFile(m_filePath))
        return false;
    m_modified = false;
    return true;
}

XMLNode* XMLRegistry::Walk(const std::vector<CKwzStringW>& names, bool create)
{
    XMLNode* node = &m_root;
    for (const CKwzStringW& name : names) {
        XMLNode* next = nullptr;
        for (XMLNode* child : node->childs) {
            if (child->name.Compare(name) == 0 && IsKey(child)) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            if (!create)
                return nullptr;
            next = node->AppendChild(name, nullptr);
            // Without this mark the next Walk would not recognise the element as a key and would
            // append a second one.
            next->AppendAttr(L"IsKey", L"TRUE");
        }
        node = next;
    }
    return node;
}

XMLNode* XMLRegistry::FindValue(const wchar_t* name) const
{
    return m_openKey != nullptr ? m_openKey->GetChild(name) : nullptr;
}

bool XMLRegistry::QueryInt(const wchar_t* name, int& value) const
{
    const XMLNode* node = FindValue(name);
    if (node == nullptr)
        return false;
    value = _IntWtoi(node->value);
    return true;
}

bool XMLRegistry::QueryShort(const wchar_t* name, short& value) const
{
    const XMLNode* node = FindValue(name);
    if (node == nullptr)
        return false;
    // SetShort stores the unsigned reading, so -1 is kept as "65535"; the cast turns it back into
    // -1.
    value = static_cast<short>(_IntWtoi(node->value));
    return true;
}

bool XMLRegistry::QueryULong(const wchar_t* name, unsigned long& value) const
{
    const XMLNode* node = FindValue(name);
    if (node == nullptr)
        return false;
    value = static_cast<unsigned long>(_IntWcstoul(node->value));
    return true;
}

bool XMLRegistry::QueryString(const wchar_t* name, wchar_t* buffer, int size) const
{
    const XMLNode* node = FindValue(name);
    // The length leaves out the terminator: a text of 5 characters needs a size of at least 6.
    if (node == nullptr || buffer == nullptr || size <= node->value.GetLength())
        return false;
    std::wmemcpy(buffer, node->value, static_cast<size_t>(node->value.GetLength()) + 1);
    return true;
}

bool XMLRegistry::QueryString(const wchar_t* name, std::wstring& value) const
{
    const XMLNode* node = FindValue(name);
    if (node == nullptr || node->value.IsEmpty())
        return false;
    value.assign(node->value, static_cast<size_t>(node->value.GetLength()));
    return true;
}

namespace {

// Base64 text is ASCII; any other character is made one the decoder rejects.
std::string NarrowBase64(const CKwzStringW& text)
{
    std::string narrow;
    narrow.reserve(static_cast<size_t>(text.GetLength()));
    for (long i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text.GetAt(i);
        // A zero character is replaced as well, since it would end the text early when c_str is
        // handed to the decoder.
        narrow += c > 0 && c < 0x80 ? static_cast<char>(c) : '*';
    }
    return narrow;
}

}  // namespace

bool XMLRegistry::QueryBinary(const wchar_t* name, uint8_t* buffer, int size, int& count) const
{
    const XMLNode* node = FindValue(name);
    if (node == nullptr || buffer == nullptr || size < 0)
        return false;
    const std::string text = NarrowBase64(node->value);
    count = static_cast<int>(_IntBase64Decode(text.c_str(), &buffer, static_cast<size_t>(size)));
    return count != 0;
}

bool XMLRegistry::QueryBinary(const wchar_t* name, uint8_t** bytes, int& count) const
{
    const XMLNode* node = FindValue(name);
    if (node == nullptr || bytes == nullptr || *bytes != nullptr)
        return false;
    const std::string text = NarrowBase64(node->value);
    count = static_cast<int>(_IntBase64Decode(text.c_str(), bytes));
    return count != 0;
}

bool XMLRegistry::SetText(const wchar_t* name, const wchar_t* text)
{
    if (m_openKey == nullptr)
        return false;
    XMLNode* target = nullptr;
    for (XMLNode* child : m_openKey->childs) {
        // A key of that name is passed over, so its element does not have its text replaced; a
        // null name is compared as empty text.
        if (std::wcscmp(child->name, name != nullptr ? name : L"") == 0 && !IsKey(child)) {
            target = child;
            break;
        }
    }
    if (target != nullptr)
        target->value = text;
    else
        m_openKey->AppendChild(name, text);
    // Raised even when the new text equals the old, so any successful set leads to a write.
    m_modified = true;
    return true;
}

bool XMLRegistry::SetInt(const wchar_t* name, int value)
{
    wchar_t digits[66];
    return SetText(name, _IntItow(value, digits, 10));
}

bool XMLRegistry::SetShort(const wchar_t* name, short value)
{
    wchar_t digits[66];
    return SetText(name, _IntItow(static_cast<uint16_t>(value), digits, 10));
}

bool XMLRegistry::SetULong(const wchar_t* name, unsigned long value)
{
    wchar_t digits[66];
    return SetText(name, _IntUi64tow(value, digits, 10));
}

bool XMLRegistry::SetString(const wchar_t* name, const wchar_t* value)
{
    return SetText(name, value);
}

bool XMLRegistry::SetBinary(const wchar_t* name, const uint8_t* bytes, int count)
{
    if (m_openKey == nullptr || count < 0)
        return false;
    char* text = nullptr;
    if (_IntBase64Encode(bytes, static_cast<size_t>(count), &text) < 0)
        return false;
    CKwzStringW wide;
    const bool widened = (wide = text);  // ASCII, so the UTF-8 reading is exact
    std::free(text);
    return widened && SetText(name, wide);
}

bool XMLRegistry::Remove(XMLNode* node)
{
    // The open key is lost when node is that key or one of its ancestors: with "PLV\Fonts" open,
    // deleting "PLV" must clear m_openKey. The check comes before the removal because it follows
    // parent links inside the subtree about to be destroyed.
    for (const XMLNode* up = m_openKey; up != nullptr; up = up->parent) {
        if (up == node) {
            m_openKey = nullptr;
            break;
        }
    }
    node->parent->RemoveChild(node);
    m_modified = true;
    return true;
}

bool XMLRegistry::DeleteValue(const wchar_t* name)
{
    XMLNode* node = FindValue(name);
    return node != nullptr && Remove(node);
}

bool XMLRegistry::DeleteKey(const wchar_t* keyPath)
{
    XMLNode* key = Walk(SplitKeyPath(keyPath), false);
    // An empty path walks to the root, which has no parent and cannot be removed.
    return key != nullptr && key->parent != nullptr && Remove(key);
}

bool XMLRegistry::DeleteKeyValue(const wchar_t* keyPath, const wchar_t* name)
{
    XMLNode* key = Walk(SplitKeyPath(keyPath), false);
    XMLNode* node = key != nullptr ? key->GetChild(name) : nullptr;
    return node != nullptr && Remove(node);
}

}  // namespace CommonMain
