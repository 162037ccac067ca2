/*
 * An in-memory registry with the call pattern of the Windows one. Three hives own all keys, and a
 * handle is either a root constant or the address of a key. The _InterRegistry functions do the
 * work: Resolve turns the handle into a key and its hive, Walk follows a subkey path from there,
 * and CRegistryKey does the rest. The _IntReg functions mostly wrap them, adding the enable switch
 * and answering 0 or -1. Nothing is written to disk here, so the contents last until they are
 * cleared or the process ends.
 */
#include "params/registry/KwzRegistry.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KwzConvert.h"

namespace {

// Indexed by the handle's distance from KWZ_HKEY_CLASSES_ROOT, so the order must match the root
// constants.
constexpr const wchar_t* kHiveNames[] = {L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE"};
constexpr size_t kHiveCount = 3;

// Every key of a hive, its root key first.
using Hive = std::vector<std::unique_ptr<CRegistryKey>>;

// The one store behind all functions here, built on the first call. The hives hold pointers, so a
// growing vector does not move the keys and handles made from their addresses stay valid.
Hive* Hives()
{
    static Hive hives[kHiveCount];
    return hives;
}

// The hive travels with the key because a new key must be stored in, and a deleted one erased
// from, the hive of its tree. Both are null when the handle is unknown.
struct Resolved {
    Hive* hive = nullptr;
    CRegistryKey* key = nullptr;
};

// A root constant gives its hive's root key, made on first use; any other handle
// must be a key the store holds.
Resolved Resolve(KwzRegKey handle)
{
    Hive* hives = Hives();
    if (handle >= KWZ_HKEY_CLASSES_ROOT && handle < KWZ_HKEY_CLASSES_ROOT + kHiveCount) {
        Hive& hive = hives[handle - KWZ_HKEY_CLASSES_ROOT];
        if (hive.empty()) {
            hive.push_back(std::make_unique<CRegistryKey>(kHiveNames[handle - KWZ_HKEY_CLASSES_ROOT]));
            // The root is level 1, so its direct children become level 2 in AddChild.
            hive.front()->SetKeyLevel(1);
        }
        return {&hive, hive.front().get()};
    }
    // The handle is compared as a number and not dereferenced, so a value that matches no held key
    // is simply refused. The search goes through all keys of all hives.
    for (size_t i = 0; i < kHiveCount; ++i) {
        for (const auto& key : hives[i]) {
            if (reinterpret_cast<KwzRegKey>(key.get()) == handle)
                return {&hives[i], key.get()};
        }
    }
    return {};
}

// The path's components; empty components (doubled or outer backslashes) are skipped.
std::vector<std::wstring> SplitPath(const wchar_t* path)
{
    std::vector<std::wstring> parts;
    std::wstring part;
    for (const wchar_t* p = path; *p != 0; ++p) {
        if (*p == L'\\') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += *p;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// Walks the path below the resolved key, creating missing keys when create is set.
CRegistryKey* Walk(const Resolved& start, const wchar_t* subkey, bool create)
{
    CRegistryKey* key = start.key;
    // Without a subkey the start key itself is the answer; a path of backslashes alone ends there
    // too.
    if (key == nullptr || subkey == nullptr)
        return key;
    for (const std::wstring& name : SplitPath(subkey)) {
        CRegistryKey* next = key->FindChild(name.c_str());
        if (next == nullptr) {
            if (!create)
                return nullptr;
            // The hive takes ownership first, then the key is linked into the tree. With A
            // present, creating A\B\C adds B and then C below it. A new key keeps the spelling
            // given here, while later lookups ignore case.
            start.hive->push_back(std::make_unique<CRegistryKey>(name));
            next = start.hive->back().get();
            key->AddChild(next);
        }
        key = next;
    }
    return key;
}

bool CopyName(const std::wstring& name, wchar_t* buffer, uint32_t size)
{
    // The size counts characters and must include the terminator: "abc" needs 4, and 3 is refused.
    // Nothing is copied in part.
    if (buffer == nullptr || size <= name.size())
        return false;
    std::wmemcpy(buffer, name.c_str(), name.size() + 1);
    return true;
}

// Wide text as UTF-8 bytes with their terminator.
std::vector<uint8_t> Utf8Bytes(const std::wstring& text)
{
    // Four bytes per character are enough for UTF-8. The buffer starts zeroed, so the byte after
    // the written ones serves as the terminator.
    std::vector<char> bytes(text.size() * 4 + 1);
    const int written = _IntWideCharToMultiByte(0, KWZ_CP_UTF8, text.c_str(), static_cast<int>(text.size()),
                                                bytes.data(), static_cast<int>(bytes.size()));
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + written + 1);
}

int Answer(bool ok)
{
    return ok ? 0 : -1;
}

}  // namespace

// Frees every key, so handles obtained earlier must not be used again. The roots come back empty
// on their next use.
void _InterRegistryClear()
{
    Hive* hives = Hives();
    for (size_t i = 0; i < kHiveCount; ++i)
        hives[i].clear();
}

bool _InterRegistryExistSubkey(KwzRegKey key, const wchar_t* subkey, KwzRegKey* result)
{
    CRegistryKey* found = Walk(Resolve(key), subkey, false);
    if (found == nullptr || result == nullptr)
        return false;
    *result = reinterpret_cast<KwzRegKey>(found);
    return true;
}

bool _InterRegistryCreateKey(KwzRegKey key, const wchar_t* subkey, KwzRegKey* result)
{
    // Checked before the walk, so that no keys are created when their handle could not be
    // returned.
    if (result == nullptr)
        return false;
    CRegistryKey* found = Walk(Resolve(key), subkey, true);
    if (found == nullptr)
        return false;
    *result = reinterpret_cast<KwzRegKey>(found);
    return true;
}

// Children are counted in creation order. Deleting one moves the later ones down, so a loop that
// deletes as it goes should stay at the same index.
bool _InterRegistryEnumKey(KwzRegKey key, uint32_t index, wchar_t* name, uint32_t size)
{
    const CRegistryKey* parent = Resolve(key).key;
    const CRegistryKey* child = parent != nullptr ? parent->ChildAt(index) : nullptr;
    return child != nullptr && CopyName(child->GetName(), name, size);
}

bool _InterRegistryEnumValue(KwzRegKey key, uint32_t index, wchar_t* name, uint32_t nameSize, uint32_t* type,
                             uint8_t* data, uint32_t* dataSize)
{
    const CRegistryKey* found = Resolve(key).key;
    if (found == nullptr || index >= found->GetValueCount())
        return false;
    const CRegistryItem& item = found->GetValues()[index];
    // The name is copied before the data size is checked: a false because of a short data buffer
    // leaves name and type already filled in.
    if (!CopyName(item.name, name, nameSize))
        return false;
    if (type != nullptr)
        *type = item.type;
    // With a null data pointer only the size is reported. Data without a size pointer is left
    // unfilled, since its capacity is unknown.
    if (dataSize != nullptr) {
        const auto size = static_cast<uint32_t>(item.data.size());
        if (data != nullptr) {
            if (*dataSize < size)
                return false;
            std::copy(item.data.begin(), item.data.end(), data);
        }
        *dataSize = size;
    }
    return true;
}

// The three maxima are high-water marks and do not shrink after a deletion. Name lengths leave out
// the terminator, so a buffer for _InterRegistryEnumKey needs one character more.
bool _InterRegistryQueryInfoKey(KwzRegKey key, uint32_t* subkeys, uint32_t* maxSubkeyName, uint32_t* values,
                                uint32_t* maxValueName, uint32_t* maxValueData)
{
    const CRegistryKey* found = Resolve(key).key;
    if (found == nullptr)
        return false;
    if (subkeys != nullptr)
        *subkeys = found->GetSubkeyCount();
    if (maxSubkeyName != nullptr)
        *maxSubkeyName = found->GetMaxSubkeyNameLength();
    if (values != nullptr)
        *values = found->GetValueCount();
    if (maxValueName != nullptr)
        *maxValueName = found->GetMaxValueNameLength();
    if (maxValueData != nullptr)
        *maxValueData = found->GetMaxValueDataLength();
    return true;
}

bool _InterRegistryQueryValue(KwzRegKey key, const wchar_t* subkey, wchar_t* text, uint32_t* length)
{
    const CRegistryKey* found = Walk(Resolve(key), subkey, false);
    // An empty default text counts as not set and gives false, while _InterRegistryQueryValueEx
    // with a null name reads it successfully.
    if (found == nullptr || length == nullptr || found->GetDefaultText().empty())
        return false;
    const std::wstring& value = found->GetDefaultText();
    // The length is the buffer's capacity on entry and the text length without terminator on
    // return: "abc" needs at least 4 and gives back 3.
    if (!CopyName(value, text, *length))
        return false;
    *length = static_cast<uint32_t>(value.size());
    return true;
}

bool _InterRegistryQueryValueEx(KwzRegKey key, const wchar_t* name, uint32_t* type, uint8_t* data, uint32_t* size)
{
    const CRegistryKey* found = Resolve(key).key;
    if (found == nullptr || size == nullptr)
        return false;
    // Declared outside the branch because bytes points to it until the copy below.
    std::vector<uint8_t> defaultText;
    const std::vector<uint8_t>* bytes = nullptr;
    uint32_t valueType = KWZ_REG_SZ;
    if (name == nullptr) {
        defaultText = Utf8Bytes(found->GetDefaultText());
        bytes = &defaultText;
    } else {
        const CRegistryItem* item = found->FindValue(name);
        if (item == nullptr)
            return false;
        bytes = &item->data;
        valueType = item->type;
    }
    const auto needed = static_cast<uint32_t>(bytes->size());
    // A short buffer is a failure that still reports the needed size, so the caller can enlarge it
    // and ask again. With null data the call succeeds and gives size and type only.
    if (data != nullptr && *size < needed) {
        *size = needed;
        return false;
    }
    if (data != nullptr)
        std::copy(bytes->begin(), bytes->end(), data);
    *size = needed;
    if (type != nullptr)
        *type = valueType;
    return true;
}

bool _InterRegistrySetValue(KwzRegKey key, const wchar_t* subkey, const wchar_t* text)
{
    // Missing keys are not created; the path must exist already. A null text empties the default
    // text.
    CRegistryKey* found = Walk(Resolve(key), subkey, false);
    if (found == nullptr)
        return false;
    found->SetDefaultText(text);
    return true;
}

bool _InterRegistrySetValueEx(KwzRegKey key, const wchar_t* name, uint32_t type, const uint8_t* data, uint32_t size)
{
    CRegistryKey* found = Resolve(key).key;
    // Null data is accepted only with size 0, which stores an empty value.
    if (found == nullptr || (data == nullptr && size > 0))
        return false;
    if (name != nullptr)
        return found->SetValue(name, type, data, size);
    // The default text, from UTF-8 bytes that may end with their terminator.
    const auto* chars = reinterpret_cast<const char*>(data);
    // Stops at the first zero byte or at size, so the bytes need no terminator. The type argument
    // plays no part for the default text.
    const std::string narrow = chars != nullptr ? std::string(chars, strnlen(chars, size)) : std::string();
    // UTF-8 never decodes to more characters than it has bytes, so this is large enough; the extra
    // one keeps the buffer non-empty for empty text.
    std::wstring wide(narrow.size() + 1, 0);
    const int written = _IntMultiByteToWideChar(0, KWZ_CP_UTF8, narrow.c_str(), static_cast<int>(narrow.size()),
                                                wide.data(), static_cast<int>(wide.size()));
    // Zero characters from non-empty text mean the conversion failed, and the old default text
    // stays.
    if (written == 0 && !narrow.empty())
        return false;
    wide.resize(static_cast<size_t>(written));
    found->SetDefaultText(wide.c_str());
    return true;
}

bool _InterRegistryDeleteKey(KwzRegKey key, const wchar_t* subkey)
{
    const Resolved start = Resolve(key);
    CRegistryKey* found = Walk(start, subkey, false);
    // A hive's root has no parent and cannot be deleted, and a key with children must have them
    // deleted first. With a null subkey the key of the handle itself goes.
    if (found == nullptr || found->GetParent() == nullptr || found->GetChild() != nullptr)
        return false;
    // Unlinked first, because the erase below destroys the key and its siblings would keep
    // pointing to it.
    found->GetParent()->RemoveChild(found);
    Hive& hive = *start.hive;
    // The search cannot miss: Walk stays within the tree whose keys this hive owns.
    hive.erase(std::find_if(hive.begin(), hive.end(), [found](const auto& held) { return held.get() == found; }));
    return true;
}

// A null name, which stands for the default text elsewhere, is refused here.
bool _InterRegistryDeleteValue(KwzRegKey key, const wchar_t* name)
{
    CRegistryKey* found = Resolve(key).key;
    return found != nullptr && name != nullptr && found->DeleteValue(name);
}

int _IntRegOpenKey(KwzRegKey key, const wchar_t* subkey, KwzRegKey* result, bool enable)
{
    // With enable off the store is not touched and the outputs stay as they were; the wrappers
    // below do the same.
    return Answer(enable && _InterRegistryExistSubkey(key, subkey, result));
}

int _IntRegCreateKey(KwzRegKey key, const wchar_t* subkey, KwzRegKey* result, bool enable)
{
    return Answer(enable && _InterRegistryCreateKey(key, subkey, result));
}

// Handles are plain addresses without a count, so there is nothing to release, and a closed handle
// still resolves.
int _IntRegCloseKey(KwzRegKey)
{
    return 0;
}

int _IntRegEnumKey(KwzRegKey key, uint32_t index, wchar_t* name, uint32_t size, bool enable)
{
    return Answer(enable && _InterRegistryEnumKey(key, index, name, size));
}

int _IntRegEnumValue(KwzRegKey key, uint32_t index, wchar_t* name, uint32_t nameSize, uint32_t* type, uint8_t* data,
                     uint32_t* dataSize, bool enable)
{
    return Answer(enable && _InterRegistryEnumValue(key, index, name, nameSize, type, data, dataSize));
}

int _IntRegQueryInfoKey(KwzRegKey key, uint32_t* subkeys, uint32_t* maxSubkeyName, uint32_t* values,
                        uint32_t* maxValueName, uint32_t* maxValueData, bool enable)
{
    return Answer(enable &&
                  _InterRegistryQueryInfoKey(key, subkeys, maxSubkeyName, values, maxValueName, maxValueData));
}

int _IntRegQueryValue(KwzRegKey key, const wchar_t* subkey, wchar_t* text, uint32_t* length, bool enable)
{
    return Answer(enable && _InterRegistryQueryValue(key, subkey, text, length));
}

int _IntRegQueryValueEx(KwzRegKey key, const wchar_t* name, uint32_t* type, uint8_t* data, uint32_t* size, bool enable)
{
    return Answer(enable && _InterRegistryQueryValueEx(key, name, type, data, size));
}

int _IntRegQueryString(KwzRegKey key, const wchar_t* name, wchar_t* text, uint32_t size, bool enable)
{
    if (!enable || text == nullptr || size == 0)
        return -1;
    uint32_t type = 0;
    uint32_t needed = 0;
    // The first call asks for type and size only; a value that is not text is refused before any
    // buffer is made.
    if (!_InterRegistryQueryValueEx(key, name, &type, nullptr, &needed) || type != KWZ_REG_SZ)
        return -1;
    // One zero byte more than the value needs, so the text is terminated even if its stored bytes
    // are not.
    std::vector<uint8_t> bytes(needed + 1, 0);
    if (!_InterRegistryQueryValueEx(key, name, &type, bytes.data(), &needed))
        return -1;
    const auto* narrow = reinterpret_cast<const char*>(bytes.data());
    const auto length = static_cast<int>(strnlen(narrow, needed));
    // Handled apart because the conversion below treats a result of 0 as a failure.
    if (length == 0) {
        text[0] = 0;
        return 0;
    }
    // The whole text must fit: a cut text would read as a different setting.
    std::wstring wide(static_cast<size_t>(length) + 1, 0);
    const int written =
        _IntMultiByteToWideChar(0, KWZ_CP_UTF8, narrow, length, wide.data(), static_cast<int>(wide.size()));
    // The size counts characters and must leave room for the terminator: 5 characters need a size
    // of 6.
    if (written == 0 || static_cast<uint32_t>(written) >= size)
        return -1;
    std::wmemcpy(text, wide.c_str(), static_cast<size_t>(written) + 1);
    return 0;
}

int _IntRegSetValue(KwzRegKey key, const wchar_t* subkey, const wchar_t* text, bool enable)
{
    return Answer(enable && _InterRegistrySetValue(key, subkey, text));
}

// Also -1 when the name already holds a value of another type; to change the type, the caller
// deletes the value first.
int _IntRegSetValueEx(KwzRegKey key, const wchar_t* name, uint32_t type, const uint8_t* data, uint32_t size,
                      bool enable)
{
    return Answer(enable && _InterRegistrySetValueEx(key, name, type, data, size));
}

int _IntRegDeleteKey(KwzRegKey key, const wchar_t* subkey, bool enable)
{
    return Answer(enable && _InterRegistryDeleteKey(key, subkey));
}

int _IntRegDeleteValue(KwzRegKey key, const wchar_t* name, bool enable)
{
    return Answer(enable && _InterRegistryDeleteValue(key, name));
}
