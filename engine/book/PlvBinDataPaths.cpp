/*
 * Works out paths for files that a document links to, mostly by comparing text.
 * PlvMakeRelativePath cuts both paths into parts and writes the way from one folder to the other;
 * PlvResolveLinkPath asks PlvIsRegularFile first about the stored path and then about the same
 * file name beside the document. PlvNormalPath reduces a path to one spelling without touching the
 * disk, and PlvIsSamePath compares two such spellings. No state is kept between calls.
 */
#include "engine/book/PlvBinDataPaths.h"

#include <sys/stat.h>

#include <cwchar>
#include <vector>

#include "foundation/KwzFile.h"
#include "foundation/KwzPath.h"

namespace {

// A path's parts, each as wide as the whole path.
struct PathParts {
    // Every buffer has the length of the whole path plus its terminator, so no part can outgrow
    // its buffer whichever way the path splits.
    explicit PathParts(const wchar_t* path) : size(std::wcslen(path) + 1), drive(size), dir(size), name(size), ext(size)
    {
        _IntSplitPath(path, drive.data(), dir.data(), name.data(), ext.data());
    }
    // Drive and folder together, with the folder's trailing separator.
    std::wstring Folder() const { return std::wstring(drive.data()) + dir.data(); }

    // Must stay declared before the vectors: members are initialised in declaration order, and
    // each vector takes its length from size.
    size_t size;
    std::vector<wchar_t> drive;
    std::vector<wchar_t> dir;
    std::vector<wchar_t> name;
    std::vector<wchar_t> ext;
};

bool IsSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

// Parts shorter than this together are tried in the document's folder.
constexpr size_t kMaxResolvedPath = 1021;

}  // namespace

bool PlvIsRegularFile(const wchar_t* path, int64_t* seconds)
{
    struct stat status {};
    if (path == nullptr || path[0] == 0 || _IntWstat(path, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // Reached only for a regular file; on a false answer *seconds keeps what the caller had in it.
    if (seconds != nullptr)
        *seconds = static_cast<int64_t>(status.st_mtime);
    return true;
}

CKwzStringW PlvMakeRelativePath(const wchar_t* document, const wchar_t* target)
{
    if (document == nullptr || target == nullptr || document[0] == 0 || document[0] != target[0])
        return CKwzStringW();
    const PathParts doc(document);
    const PathParts to(target);
    const std::wstring docFolder = doc.Folder();
    const std::wstring toFolder = to.Folder();
    size_t common = 0;
    size_t lastSeparator = std::wstring::npos;
    // Remembers the last separator inside the common beginning, because the match can end in the
    // middle of a folder name: /a/docs/ and /a/down/ agree up to "/a/do", yet only "/a/" is a
    // shared folder.
    while (common < docFolder.size() && common < toFolder.size() && docFolder[common] == toFolder[common]) {
        if (IsSeparator(toFolder[common]))
            lastSeparator = common;
        ++common;
    }
    std::wstring relative;
    // Each separator left in the document's folder is one folder to climb. For /Users/a/docs/
    // against /Users/a/pics/ the match ends at 9, "docs/" is left, and one step up is written.
    for (size_t i = common; i < docFolder.size(); ++i)
        if (IsSeparator(docFolder[i]))
            relative += L"..\\";
    // Cuts after the shared separator, not at the end of the match, so the target's folder name
    // stays whole: index 8 in that example, leaving "pics/".
    relative += toFolder.substr(lastSeparator == std::wstring::npos ? 0 : lastSeparator + 1);
    relative += to.name.data();
    relative += to.ext.data();
    return CKwzStringW(relative.c_str());
}

bool PlvResolveLinkPath(const wchar_t* document, CKwzStringW& path)
{
    if (PlvIsRegularFile(path))
        return true;
    if (document == nullptr || document[0] == 0 || path.IsEmpty())
        return false;
    const PathParts doc(document);
    const PathParts stored(path);
    // Only the name and extension of the stored path are used; its own folders are dropped.
    const std::wstring moved = doc.Folder() + stored.name.data() + stored.ext.data();
    // On failure path keeps its stored text, so the link is not lost when its target is missing.
    if (moved.size() >= kMaxResolvedPath || !PlvIsRegularFile(moved.c_str()))
        return false;
    return path = moved.c_str();
}

std::wstring PlvNormalPath(const wchar_t* path)
{
    const std::wstring text(path != nullptr ? path : L"");
    const bool absolute = !text.empty() && IsSeparator(text[0]);
    std::vector<std::wstring> parts;
    size_t begin = 0;
    // The bound includes text.size(), which gives an empty last part for an empty path or a
    // trailing separator; empty parts are dropped below. "/a/./b/../c//" becomes "/a/c".
    while (begin <= text.size()) {
        size_t end = begin;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        const std::wstring part = text.substr(begin, end - begin);
        if (part == L"..") {
            // A relative path keeps the ".." parts it cannot resolve: "a/../../b" becomes "../b".
            // A ".." already kept is not taken away by the next one.
            if (!parts.empty() && parts.back() != L"..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else if (!part.empty() && part != L".") {
            parts.push_back(part);
        }
        begin = end + 1;
    }
    std::wstring plain(absolute ? L"/" : L"");
    for (size_t i = 0; i < parts.size(); ++i)
        plain += (i == 0 ? L"" : L"/") + parts[i];
    return plain;
}

// Links are not followed and no current folder is added, so a relative and an absolute path to one
// file compare as different. Null equals an empty path.
bool PlvIsSamePath(const wchar_t* first, const wchar_t* second)
{
    return PlvNormalPath(first) == PlvNormalPath(second);
}
