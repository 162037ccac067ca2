/*
 * Holds the path variables in one heap block that grows as records are added and, while it exists,
 * is closed by a record with an empty name. Adding keeps names unique; lookup, removal, expansion
 * and collapsing walk the block from its start, so the order of adding decides which match is
 * found first. Expansion and collapsing build their result in a string and hand it over only when
 * it fits. Making a file's directories expands the path first and then creates the missing levels
 * from the top down.
 */
#include "foundation/KwzPathVar.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "foundation/KwzFile.h"
#include "foundation/KwzPlatform.h"
#include "foundation/KwzStrUtil.h"

using CommonMain::Util::StringUtil::Ustricmp;
using CommonMain::Util::StringUtil::Ustrnicmp;

namespace {

PATHVARITEM* g_pathList = nullptr;

size_t CountPathVars()
{
    size_t count = 0;
    if (g_pathList != nullptr)
        while (g_pathList[count].name[0] != L'\0')
            ++count;
    return count;
}

wchar_t FoldAscii(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// Copies text into out when it fits with its terminator; else an empty text.
bool Deliver(const std::wstring& text, wchar_t* out)
{
    // The longest text accepted has 1023 characters, as the terminator takes the last of the 1024
    // places.
    if (text.size() >= KWZ_EXPANDED_PATH_SIZE) {
        out[0] = L'\0';
        return false;
    }
    std::wmemcpy(out, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

namespace CommonMain::Util::StringUtil {

int Ustrnicmp(const wchar_t* a, const wchar_t* b, size_t count)
{
    // The loop lowers count before testing it, so a start at 0 would wrap round and compare far
    // beyond the limit.
    if (count == 0)
        return 0;
    wchar_t left = 0;
    wchar_t right = 0;
    do {
        left = FoldAscii(*a++);
        right = FoldAscii(*b++);
    } while (--count != 0 && left != L'\0' && left == right);
    return static_cast<int>(left) - static_cast<int>(right);
}

}  // namespace CommonMain::Util::StringUtil

bool _IntAddPathVar(const wchar_t* name, const wchar_t* value)
{
    if (name == nullptr || value == nullptr || name[0] == L'\0')
        return false;
    // A record holds 15 name and 1023 value characters; a cut folder would point elsewhere.
    if (std::wcslen(name) >= KWZ_PATHVAR_NAME_SIZE || std::wcslen(value) >= KWZ_PATHVAR_VALUE_SIZE)
        return false;
    const size_t count = CountPathVars();
    for (size_t i = 0; i < count; ++i)
        if (Ustricmp(g_pathList[i].name, name) == 0)
            return false;
    // Makes room for the new record and the closing one: with 2 variables the block becomes 4
    // records long. The result goes into a separate pointer because a failed realloc leaves the
    // old list valid, and it must stay reachable. A successful one may move the block, so pointers
    // from _IntGetPathList must be fetched again after an addition.
    auto* grown = static_cast<PATHVARITEM*>(std::realloc(g_pathList, (count + 2) * sizeof(PATHVARITEM)));
    if (grown == nullptr) {
        _IntSetLastError(2);
        return false;
    }
    g_pathList = grown;
    std::memset(&g_pathList[count], 0, 2 * sizeof(PATHVARITEM));
    std::wcscpy(g_pathList[count].name, name);
    std::wcscpy(g_pathList[count].value, value);
    return true;
}

void _IntSystemInitPath(const KwzSystemPathEntry* entries, int count)
{
    _IntBindSystemPaths(entries, count);
}

void _IntBindSystemPaths(const KwzSystemPathEntry* entries, int count)
{
    if (entries == nullptr || count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        if (entries[i].path == nullptr)
            continue;
        // Works on a copy, since the separator is removed in place and the caller's text is const.
        std::wstring path = entries[i].path;
        _IntStripTrailingSeparator(path.data());
        path.resize(std::wcslen(path.c_str()));
        switch (entries[i].kind) {
            case KWZ_SYSPATH_APP: _IntAddPathVar(L"App", path.c_str()); break;
            case KWZ_SYSPATH_TEMP: _IntAddPathVar(L"Temp", path.c_str()); break;
            case KWZ_SYSPATH_PROGRAMINFO:
                _IntAddPathVar(L"ProgramInfo", path.c_str());
                _IntAddPathVar(L"UserData", path.c_str());
                break;
            case KWZ_SYSPATH_CONTENTS: _IntAddPathVar(L"Contents", path.c_str()); break;
            case KWZ_SYSPATH_PRESENT: _IntAddPathVar(L"Present", path.c_str()); break;
            default: break;
        }
    }
}

bool _IntExpandPath(const wchar_t* source, wchar_t* out)
{
    if (out == nullptr)
        return false;
    std::wstring text;
    for (const wchar_t* p = source != nullptr ? source : L""; *p != L'\0'; ++p) {
        // Stop early on runaway input, also when it comes from many variable values;
        // the result is refused below anyway.
        if (text.size() >= KWZ_EXPANDED_PATH_SIZE)
            break;
        // Before the first variable exists, "${" is copied like any other text instead of being
        // taken as a reference.
        if (g_pathList != nullptr && p[0] == L'$' && p[1] == L'{') {
            const wchar_t* name = p + 2;
            const wchar_t* close = std::wcschr(name, L'}');
            if (close == nullptr)
                break;
            const auto length = static_cast<size_t>(close - name);
            for (const PATHVARITEM* item = g_pathList; item->name[0] != L'\0'; ++item) {
                // The lengths must agree as well, or "${Te}" would match "Temp" after comparing
                // only two characters. A value is appended as it stands: references and "\" inside
                // it are not converted.
                if (std::wcslen(item->name) == length && Ustrnicmp(item->name, name, length) == 0) {
                    text += item->value;
                    break;
                }
            }
            // The loop's own ++p then steps over the "}", so with Temp as "/tmp" the source
            // "${Temp}\a" gives "/tmp/a".
            p = close;
            continue;
        }
        text += *p == L'\\' ? L'/' : *p;
    }
    // out is written only here, after source has been read, so both may be the same buffer.
    return Deliver(text, out);
}

bool _IntCreateDirectories(const wchar_t* directory)
{
    if (directory == nullptr)
        return false;
    std::wstring text(directory, std::min(std::wcslen(directory), KWZ_EXPANDED_PATH_SIZE));
    if (text.empty() || text.back() != L'/')
        text += L'/';
    // A network path "//server/..." keeps its leading pair of slashes.
    const size_t from = text.size() > 2 && text.compare(0, 2, L"//") == 0 ? 2 : 0;
    size_t slash = text.find(L'/', from);
    while (slash != std::wstring::npos) {
        // For "/a/b/" the slashes at 0, 2 and 4 give the prefixes "/a" and "/a/b", parents before
        // children. When no slash follows, the last level has been handled. After a failure the
        // directories already made stay.
        const size_t next = text.find(L'/', slash + 1);
        if (next == std::wstring::npos)
            return true;
        const std::wstring prefix = text.substr(0, next);
        if (!_IntIsDirectory(prefix.c_str()) && !_IntCreateDirectory(prefix.c_str(), nullptr))
            return false;
        slash = next;
    }
    return true;
}

bool _IntEnsureFileDirectory(const wchar_t* path)
{
    wchar_t expanded[KWZ_EXPANDED_PATH_SIZE];
    if (!_IntExpandPath(path, expanded))
        return false;
    wchar_t* last = std::wcsrchr(expanded, L'/');
    // "/tmp/x/a.txt" is cut to "/tmp/x", while "/tmp/x/" stays whole so that x is made too. A bare
    // file name has no slash and creates nothing.
    if (last != nullptr && last[1] != L'\0')
        *last = L'\0';
    return _IntCreateDirectories(expanded);
}

bool _IntFindPathVar(const wchar_t* name)
{
    if (name == nullptr)
        return false;
    const size_t count = CountPathVars();
    for (size_t i = 0; i < count; ++i)
        if (Ustricmp(g_pathList[i].name, name) == 0)
            return true;
    return false;
}

bool _IntRemovePathVar(const wchar_t* name)
{
    if (name == nullptr)
        return false;
    const size_t count = CountPathVars();
    for (size_t i = 0; i < count; ++i) {
        if (Ustricmp(g_pathList[i].name, name) == 0) {
            // The later records and the closing empty one move down by one.
            std::memmove(&g_pathList[i], &g_pathList[i + 1], (count - i) * sizeof(PATHVARITEM));
            return true;
        }
    }
    return false;
}

bool _IntCollapsePath(const wchar_t* path, wchar_t* out)
{
    if (out == nullptr)
        return false;
    // Clearing out before path is read means the two must not share a buffer.
    out[0] = L'\0';
    if (path == nullptr)
        return false;
    const size_t count = CountPathVars();
    for (size_t i = 0; i < count; ++i) {
        const size_t length = std::wcslen(g_pathList[i].value);
        if (Ustrnicmp(g_pathList[i].value, path, length) == 0) {
            // Equality over length characters proves that path is at least that long, so path +
            // length stays within it.
            const std::wstring text = std::wstring(L"${") + g_pathList[i].name + L"}" + (path + length);
            return Deliver(text, out);
        }
    }
    return false;
}

PATHVARITEM* _IntGetPathList()
{
    return g_pathList;
}

void _IntSystemReleasePath()
{
    std::free(g_pathList);
    g_pathList = nullptr;
}

void _IntStripTrailingSeparator(wchar_t* path)
{
    if (path == nullptr)
        return;
    const size_t length = std::wcslen(path);
    if (length > 1 && (path[length - 1] == L'\\' || path[length - 1] == L'/') && path[length - 2] != L':')
        path[length - 1] = L'\0';
}
