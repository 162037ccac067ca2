// Splitting paths into drive, directory, name and extension, joining them again,
// and the path object that keeps a path both whole and in parts.
//
// A path that begins with "/" uses "/" as its separator; any other path uses "\".
// With "/" the drive is the first component with its leading slash ("/Users" of
// "/Users/a/b.txt"); with "\" it is everything before the first "\" ("C:").
#pragma once

#include <cstddef>

inline constexpr size_t KWZ_MAX_PATH = 1024;

// Splits path; every given output (null ones are skipped) is set to the empty string
// first. Each output must hold as many characters as the path plus a terminator.
void _IntSplitPath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* name, wchar_t* ext);
// The same with a size for each output. A part that does not fit is cut to
// size - 1 characters and the answer is false.
bool _IntSplitPath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir, size_t dirSize, wchar_t* name,
                     size_t nameSize, wchar_t* ext, size_t extSize);

// Joins the parts (each may be null): runs of separators in the drive and directory
// and runs of "." in the name and extension are reduced to one; a separator follows
// the drive and the directory; a "." goes before the extension. With a null
// extension trailing "." characters are removed. Nothing happens for a null output,
// which must hold the parts' lengths together plus 4 characters.
void _IntMakePath(wchar_t* out, const wchar_t* drive, const wchar_t* dir, const wchar_t* name, const wchar_t* ext);
// The same into size characters: false, with an empty string written, when the
// joined path does not fit (or out is null or size 0).
bool _IntMakePath_s(wchar_t* out, size_t size, const wchar_t* drive, const wchar_t* dir, const wchar_t* name,
                    const wchar_t* ext);

namespace CommonMain::Util {

// A path kept whole (at most 1023 characters) and in parts. After every change the
// full path is rebuilt from the parts and split again, so the parts always read
// back as the split of the full path.
class FilePath {
public:
    FilePath();
    explicit FilePath(const wchar_t* path);
    FilePath(const FilePath& other);
    FilePath& operator=(const FilePath& other);
    virtual ~FilePath();

    // Null changes nothing; at most 1023 characters are taken.
    void _SetFullPath(const wchar_t* path);
    FilePath& operator=(const wchar_t* path);
    const wchar_t* _GetFullPath() const;

    // Copy a part into buffer with Wcscpyz and answer its result.
    bool _GetDrive(wchar_t* buffer, size_t size) const;
    bool _GetDir(wchar_t* buffer, size_t size) const;
    bool _GetExt(wchar_t* buffer, size_t size) const;
    // Without withExt the name part; with it the full path behind drive and directory.
    bool _GetName(wchar_t* buffer, size_t size, bool withExt) const;
    // The beginning of the full path as long as drive and directory together.
    bool _GetFolder(wchar_t* buffer, size_t size) const;

    // Null changes nothing, empty clears the part; at most 255 characters of a part
    // are stored. False, with the path unchanged, when the joined path would pass
    // 1023 characters.
    bool _SetDrive(const wchar_t* drive);
    bool _SetDir(const wchar_t* dir);
    bool _SetName(const wchar_t* name);
    bool _SetExt(const wchar_t* ext);
    bool _SetParts(const wchar_t* drive, const wchar_t* dir, const wchar_t* name, const wchar_t* ext);

    // Appends "/" unless the full path already ends in one (an empty path becomes "/").
    bool _AddSlash();
    // Removes one final "/", if there is one.
    void _RemoveSlash();

private:
    void Clear();
    void SplitFull();

    // The parts are as wide as the full path, so splitting a long path never cuts one.
    wchar_t m_drive[KWZ_MAX_PATH];
    wchar_t m_dir[KWZ_MAX_PATH];
    wchar_t m_name[KWZ_MAX_PATH];
    wchar_t m_ext[KWZ_MAX_PATH];
    wchar_t m_full[KWZ_MAX_PATH];
};

}  // namespace CommonMain::Util
