/*
 * Splits a path into drive, folder, name and extension and joins such parts again; FilePath keeps
 * a full path beside its parts on top of these two operations. The first character picks the
 * separator: a path starting with "/" uses slashes and its first component serves as the drive,
 * anything else uses backslashes. In FilePath the full text leads: a change writes it first and
 * then splits it again, so the parts follow from it. Setting a path or a part also joins the
 * pieces, which drops repeated separators and repeated dots in the name.
 */
#include "foundation/KwzPath.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>

#include "foundation/KwzStrUtil.h"

using CommonMain::Util::StringUtil::Ustrlcpy;
using CommonMain::Util::StringUtil::Wcscpyz;

namespace {

struct PathParts {
    std::wstring_view drive;
    std::wstring_view dir;
    std::wstring_view name;
    std::wstring_view ext;
};

// The parts are views into path and together cover it without a gap. "/home/user/a.txt" gives
// "/home", "/user/", "a" and ".txt"; "C:\docs\a.txt" gives "C:", "\docs\", "a" and ".txt".
PathParts SplitParts(std::wstring_view path)
{
    PathParts parts;
    if (path.empty())
        return parts;
    const wchar_t sep = path[0] == L'/' ? L'/' : L'\\';
    size_t restStart = 0;
    if (sep == L'/') {
        const size_t second = path.find(L'/', 1);
        if (second == std::wstring_view::npos) {
            parts.drive = path;
            return parts;
        }
        parts.drive = path.substr(0, second);
        restStart = second;
    } else {
        const size_t first = path.find(L'\\');
        if (first != std::wstring_view::npos) {
            parts.drive = path.substr(0, first);
            restStart = first;
        }
    }
    const size_t last = path.rfind(sep);
    size_t nameStart = restStart;
    if (last != std::wstring_view::npos && last >= restStart) {
        parts.dir = path.substr(restStart, last + 1 - restStart);
        nameStart = last + 1;
    }
    const std::wstring_view rest = path.substr(nameStart);
    // Only the last dot behind the last separator counts: "a.tar.gz" gives the name "a.tar" and
    // the extension ".gz", while ".profile" gives an empty name.
    const size_t dot = rest.rfind(L'.');
    if (dot == std::wstring_view::npos) {
        parts.name = rest;
    } else {
        parts.name = rest.substr(0, dot);
        parts.ext = rest.substr(dot);
    }
    return parts;
}

// Appends text with every run of ch reduced to one, also across the join with what
// out already ends in.
void AppendReduced(std::wstring& out, std::wstring_view text, wchar_t ch)
{
    for (const wchar_t c : text) {
        if (c == ch && !out.empty() && out.back() == ch)
            continue;
        out.push_back(c);
    }
}

std::wstring JoinParts(const wchar_t* drive, const wchar_t* dir, const wchar_t* name, const wchar_t* ext)
{
    std::wstring out;
    // Without a drive the separator is a backslash, whatever dir contains.
    const wchar_t sep = drive != nullptr && drive[0] == L'/' ? L'/' : L'\\';
    if (drive != nullptr && drive[0] != 0) {
        AppendReduced(out, drive, sep);
        if (out.back() != sep)
            out.push_back(sep);
    }
    if (dir != nullptr && dir[0] != 0) {
        if (out.empty())
            out.push_back(sep);
        std::wstring_view rest(dir);
        // A dir made only of separators has no such position; min turns the npos into its whole
        // length.
        rest.remove_prefix(std::min(rest.find_first_not_of(sep), rest.size()));
        AppendReduced(out, rest, sep);
        if (out.back() != sep)
            out.push_back(sep);
    }
    if (name != nullptr && name[0] != 0)
        AppendReduced(out, name, L'.');
    if (ext != nullptr && ext[0] != 0) {
        // The dot is supplied when missing, and AppendReduced drops a second one, so "txt" and
        // ".txt" give the same result.
        if (out.empty() || out.back() != L'.')
            out.push_back(L'.');
        AppendReduced(out, ext, L'.');
    } else if (ext == nullptr) {
        // A null ext, unlike an empty one, strips trailing dots; a lone "." stays.
        while (out.size() > 1 && out.back() == L'.')
            out.pop_back();
    }
    return out;
}

// Copies part into out (when given) of size characters; false when it was cut.
bool CopyPart(std::wstring_view part, wchar_t* out, size_t size)
{
    if (out == nullptr)
        return true;
    // A size of 0 has no place for a terminator, so nothing is written and only an empty part
    // counts as whole.
    if (size == 0)
        return part.empty();
    const size_t n = std::min(part.size(), size - 1);
    std::wmemcpy(out, part.data(), n);
    out[n] = 0;
    return n == part.size();
}

// Ustrlcpy of the first n characters of text.
bool CopyPrefix(wchar_t* buffer, size_t size, const wchar_t* text, size_t n)
{
    if (size == 0)
        return false;
    const size_t copied = std::min(n, size - 1);
    std::wmemcpy(buffer, text, copied);
    buffer[copied] = 0;
    // True needs a place to spare behind the terminator: 4 characters into size 5 are copied
    // whole, yet the answer is false.
    return n + 1 < size;
}

constexpr size_t kMaxPartLength = 255;

// The part as stored by a setter: at most 255 characters.
std::wstring StoredPart(const wchar_t* part)
{
    return std::wstring(part, wcsnlen(part, kMaxPartLength));
}

}  // namespace

void _IntSplitPath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* name, wchar_t* ext)
{
    // No part is longer than the path, so this size never cuts one; each buffer given must have
    // room for its part and a terminator.
    const size_t unlimited = path != nullptr ? std::wcslen(path) + 1 : 1;
    _IntSplitPath_s(path, drive, unlimited, dir, unlimited, name, unlimited, ext, unlimited);
}

bool _IntSplitPath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir, size_t dirSize, wchar_t* name,
                     size_t nameSize, wchar_t* ext, size_t extSize)
{
    const PathParts parts = SplitParts(path != nullptr ? std::wstring_view(path) : std::wstring_view());
    bool whole = CopyPart(parts.drive, drive, driveSize);
    // The copy stands before "&& whole", so each part is written even after an earlier one was
    // cut.
    whole = CopyPart(parts.dir, dir, dirSize) && whole;
    whole = CopyPart(parts.name, name, nameSize) && whole;
    whole = CopyPart(parts.ext, ext, extSize) && whole;
    return whole;
}

void _IntMakePath(wchar_t* out, const wchar_t* drive, const wchar_t* dir, const wchar_t* name, const wchar_t* ext)
{
    if (out == nullptr)
        return;
    // Joined apart first, so out may be one of the input buffers. The caller must provide room for
    // the whole result and its terminator.
    const std::wstring joined = JoinParts(drive, dir, name, ext);
    std::wmemcpy(out, joined.c_str(), joined.size() + 1);
}

bool _IntMakePath_s(wchar_t* out, size_t size, const wchar_t* drive, const wchar_t* dir, const wchar_t* name,
                    const wchar_t* ext)
{
    if (out == nullptr || size == 0)
        return false;
    const std::wstring joined = JoinParts(drive, dir, name, ext);
    // The terminator needs a place too: size 8 takes at most 7 characters. A result that does not
    // fit leaves out empty, not cut.
    if (joined.size() >= size) {
        out[0] = 0;
        return false;
    }
    std::wmemcpy(out, joined.c_str(), joined.size() + 1);
    return true;
}

namespace CommonMain::Util {

FilePath::FilePath()
{
    Clear();
}

FilePath::FilePath(const wchar_t* path)
{
    Clear();
    _SetFullPath(path);
}

FilePath::FilePath(const FilePath& other)
{
    Clear();
    _SetFullPath(other._GetFullPath());
}

FilePath& FilePath::operator=(const FilePath& other)
{
    // If both were the same object, Clear would empty the source before it is read.
    if (this != &other) {
        Clear();
        _SetFullPath(other._GetFullPath());
    }
    return *this;
}

FilePath::~FilePath() = default;

void FilePath::Clear()
{
    m_drive[0] = 0;
    m_dir[0] = 0;
    m_name[0] = 0;
    m_ext[0] = 0;
    m_full[0] = 0;
}

void FilePath::SplitFull()
{
    if (m_full[0] == 0) {
        Clear();
        return;
    }
    // Each part is no longer than the full path, so none is cut.
    _IntSplitPath_s(m_full, m_drive, KWZ_MAX_PATH, m_dir, KWZ_MAX_PATH, m_name, KWZ_MAX_PATH, m_ext, KWZ_MAX_PATH);
}

void FilePath::_SetFullPath(const wchar_t* path)
{
    if (path == nullptr)
        return;
    Ustrlcpy(m_full, path, KWZ_MAX_PATH);
    SplitFull();
    // Joining the parts tidies the text: "/home//user/a..txt" becomes "/home/user/a.txt". The
    // joined text can also be longer, as "/home" becomes "/home/"; when it does not fit, the text
    // and parts from the first split stay.
    wchar_t rebuilt[KWZ_MAX_PATH];
    if (_IntMakePath_s(rebuilt, KWZ_MAX_PATH, m_drive, m_dir, m_name, m_ext)) {
        std::wmemcpy(m_full, rebuilt, std::wcslen(rebuilt) + 1);
        SplitFull();
    }
}

FilePath& FilePath::operator=(const wchar_t* path)
{
    // Cleared first, so a null path leaves the object empty, where _SetFullPath alone would leave
    // it unchanged. The path must not point into this object's own buffers.
    Clear();
    _SetFullPath(path);
    return *this;
}

const wchar_t* FilePath::_GetFullPath() const
{
    return m_full;
}

bool FilePath::_GetDrive(wchar_t* buffer, size_t size) const
{
    return Wcscpyz(buffer, size, m_drive);
}
bool FilePath::_GetDir(wchar_t* buffer, size_t size) const
{
    return Wcscpyz(buffer, size, m_dir);
}
bool FilePath::_GetExt(wchar_t* buffer, size_t size) const
{
    return Wcscpyz(buffer, size, m_ext);
}

bool FilePath::_GetName(wchar_t* buffer, size_t size, bool withExt) const
{
    if (!withExt)
        return Wcscpyz(buffer, size, m_name);
    // Drive and dir are the leading part of m_full, so name and extension start behind them: in
    // "/home/user/a.txt" at 5 + 6 = 11.
    const size_t folder = std::min(std::wcslen(m_drive) + std::wcslen(m_dir), std::wcslen(m_full));
    return Wcscpyz(buffer, size, m_full + folder);
}

bool FilePath::_GetFolder(wchar_t* buffer, size_t size) const
{
    const size_t folder = std::min(std::wcslen(m_drive) + std::wcslen(m_dir), std::wcslen(m_full));
    return CopyPrefix(buffer, size, m_full, folder);
}

// A null part keeps the current one, while an empty text removes it: an empty ext turns
// "/home/user/a.txt" into "/home/user/a".
bool FilePath::_SetParts(const wchar_t* drive, const wchar_t* dir, const wchar_t* name, const wchar_t* ext)
{
    if (drive == nullptr && dir == nullptr && name == nullptr && ext == nullptr)
        return true;
    const std::wstring newDrive = drive != nullptr ? StoredPart(drive) : std::wstring(m_drive);
    const std::wstring newDir = dir != nullptr ? StoredPart(dir) : std::wstring(m_dir);
    const std::wstring newName = name != nullptr ? StoredPart(name) : std::wstring(m_name);
    const std::wstring newExt = ext != nullptr ? StoredPart(ext) : std::wstring(m_ext);
    // Built aside, so a result that is too long leaves the object as it was.
    wchar_t rebuilt[KWZ_MAX_PATH];
    if (!_IntMakePath_s(rebuilt, KWZ_MAX_PATH, newDrive.c_str(), newDir.c_str(), newName.c_str(), newExt.c_str()))
        return false;
    std::wmemcpy(m_full, rebuilt, std::wcslen(rebuilt) + 1);
    // The new text can divide differently from the parts given: the name "b.c" with an empty
    // extension becomes name "b" and extension ".c".
    SplitFull();
    return true;
}

bool FilePath::_SetDrive(const wchar_t* drive)
{
    return _SetParts(drive, nullptr, nullptr, nullptr);
}
bool FilePath::_SetDir(const wchar_t* dir)
{
    return _SetParts(nullptr, dir, nullptr, nullptr);
}
bool FilePath::_SetName(const wchar_t* name)
{
    return _SetParts(nullptr, nullptr, name, nullptr);
}
bool FilePath::_SetExt(const wchar_t* ext)
{
    return _SetParts(nullptr, nullptr, nullptr, ext);
}

bool FilePath::_AddSlash()
{
    const size_t length = std::wcslen(m_full);
    if (length > 0 && m_full[length - 1] == L'/')
        return true;
    if (length + 1 >= KWZ_MAX_PATH)
        return false;
    // The last component moves from the name into the folder: "/home/user" has the name "user",
    // "/home/user/" the dir "/user/" and no name.
    m_full[length] = L'/';
    m_full[length + 1] = 0;
    SplitFull();
    return true;
}

void FilePath::_RemoveSlash()
{
    const size_t length = std::wcslen(m_full);
    if (length == 0 || m_full[length - 1] != L'/')
        return;
    // The text is split but not joined again, since joining would put the separator back behind a
    // path such as "/home".
    m_full[length - 1] = 0;
    SplitFull();
}

}  // namespace CommonMain::Util
