/*
 * Writes attachment copies into numbered folders, keeps a list of them and compares their file
 * status later to find edits. WriteAttachmentFile adds an entry holding the status the new copy
 * has on disk, and UpdateChangedFiles measures against that status and renews it once a change is
 * accepted. A detected change travels through the engine to the sheet container and the binary
 * data manager. RemoveSheetFiles and DeleteAllFiles drop entries, which also ends the life of the
 * path pointers WriteAttachmentFile handed out.
 */
#include "engine/view/attach/CPlvOpenAttachmentFileManager.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/book/CPlvBinDataItem.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPathVar.h"
#include "foundation/KwzStrUtil.h"

namespace {

// A UTF-8 character takes at most four bytes, so a path of 1023 characters needs up to 4092 bytes
// plus the terminator and fits these 4096.
constexpr size_t kNarrowSize = 4 * CPlvOpenAttachmentFileManager::kPathSize;
// Open folders of the clean-up walk.
constexpr int kWalkFolders = 64;

// The UTF-8 form of a wide path; empty when it cannot be converted.
std::string Narrow(const std::wstring& path)
{
    char buffer[kNarrowSize];
    return KwzPathToMultiByte(path.c_str(), buffer, sizeof(buffer)) ? std::string(buffer) : std::string();
}

std::wstring WithoutTrailingSlash(const std::wstring& path)
{
    // Without the slash, lstat looks at a link itself instead of the folder it names, and the text
    // after the last slash is the folder's own name.
    return !path.empty() && path.back() == L'/' ? path.substr(0, path.size() - 1) : path;
}

// The canonical form of an existing folder; empty when it cannot be resolved.
std::string Resolved(const std::string& path)
{
    char buffer[PATH_MAX];
    return !path.empty() && realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

bool SameStatus(const struct stat& status, const timespec& modified, int64_t size)
{
    // The size is compared as well, so a rewrite that leaves the same time stamp but another
    // length still counts as a change.
    return status.st_mtim.tv_sec == modified.tv_sec && status.st_mtim.tv_nsec == modified.tv_nsec &&
           static_cast<int64_t>(status.st_size) == size;
}

// Removes a walked entry: made writable for its owner first (a link is never followed
// to change what it names). -1 stops the walk when it is gone or cannot be removed.
int RemoveWalkEntry(const char* path, const struct stat*, int type, FTW*)
{
    struct stat status {};
    if (lstat(path, &status) != 0)
        return -1;
    // chmod follows links, so both the walk's type and the fresh lstat mode must rule a link out
    // before permissions are touched.
    if (type != FTW_SL && type != FTW_SLN && !S_ISLNK(status.st_mode))
        chmod(path, (status.st_mode & 07777) | S_IWUSR | (S_ISDIR(status.st_mode) ? S_IXUSR | S_IRUSR : 0));
    return std::remove(path) == 0 ? 0 : -1;
}

// Removes a copy and then its folder when that is empty.
void DeleteFileAndFolder(const std::wstring& path)
{
    const std::string narrow = Narrow(path);
    struct stat status {};
    if (narrow.empty() || lstat(narrow.c_str(), &status) != 0)
        return;
    if (S_ISREG(status.st_mode))
        chmod(narrow.c_str(), (status.st_mode & 07777) | S_IWUSR);
    if (unlink(narrow.c_str()) != 0)
        return;
    const size_t slash = narrow.rfind('/');
    // Copies with different names can share a numbered folder; rmdir fails while another one is
    // left, which keeps that folder.
    if (slash != std::string::npos && slash > 0)
        rmdir(narrow.substr(0, slash).c_str());
}

}  // namespace

CPlvOpenAttachmentFileManager::CPlvOpenAttachmentFileManager() : m_prefix(L"Temp")
{
    wchar_t expanded[KWZ_EXPANDED_PATH_SIZE] = {};
    if (_IntExpandPath(L"${Temp}/", expanded) && expanded[0] != L'\0') {
        // The closing slash matters: _MakeFilePath appends the numbered folder's name directly to
        // this text.
        std::wstring folder = std::wstring(expanded) + L"PloraVine1" + L"/Attachment/";
        // A folder that does not fit leaves the manager without one: every write fails.
        if (folder.size() < kPathSize)
            m_folder = std::move(folder);
    }
}

PRESULT CPlvOpenAttachmentFileManager::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

std::wstring CPlvOpenAttachmentFileManager::_SafeFileName(const wchar_t* fileName)
{
    if (fileName == nullptr)
        return {};
    std::wstring name(fileName);
    // Both kinds of slash count as separators: "a\b/c.txt" becomes "c.txt", while "docs/" leaves
    // nothing and is refused below.
    const size_t separator = name.find_last_of(L"/\\");
    if (separator != std::wstring::npos)
        name.erase(0, separator + 1);
    if (name.empty() || name == L"." || name == L"..")
        return {};
    return name;
}

const CPlvOpenAttachmentFileManager::GARBAGE* CPlvOpenAttachmentFileManager::_FindByGUID(const _GUID& dataGUID) const
{
    for (const GARBAGE& entry : m_files) {
        // An entry whose file has vanished is passed over but stays in the list, so one GUID can
        // have several entries.
        if (entry.dataGUID == dataGUID && _IntWaccess(entry.path.c_str(), 0) == 0)
            return &entry;
    }
    return nullptr;
}

bool CPlvOpenAttachmentFileManager::_MakeFilePath(const std::wstring& fileName, int number, std::wstring& path) const
{
    // For number 3 and the name "a.pdf" this gives the attachment folder followed by
    // "Temp3/a.pdf".
    const std::wstring folder = m_folder + m_prefix + std::to_wstring(number) + L"/";
    path = folder + fileName;
    if (m_folder.empty() || path.size() >= kPathSize || !_IntEnsureFileDirectory(m_folder.c_str()))
        return false;
    const std::string narrow = Narrow(WithoutTrailingSlash(folder));
    if (narrow.empty())
        return false;
    // A failing mkdir is not an error yet, since the folder may exist from an earlier copy; the
    // lstat below decides. The chmod restores owner bits that the process's umask may have taken
    // from a folder just made.
    if (mkdir(narrow.c_str(), 0700) == 0)
        chmod(narrow.c_str(), 0700);
    struct stat status {};
    if (lstat(narrow.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid())
        return false;
    // The numbered folder must be this folder's own child, not a link leading elsewhere.
    const std::string root = Resolved(Narrow(WithoutTrailingSlash(m_folder)));
    // Both sides are resolved, so a temporary folder that is itself reached through a link still
    // passes. Only a numbered folder that resolves to somewhere other than root plus "/Temp3",
    // say, is turned down.
    const std::string leaf = narrow.substr(narrow.rfind('/'));
    return !root.empty() && Resolved(narrow) == root + leaf;
}

const wchar_t* CPlvOpenAttachmentFileManager::WriteAttachmentFile(int32_t sheetID, const _GUID& dataGUID,
                                                                  const wchar_t* dataFile, const wchar_t* fileName)
{
    // A reused copy keeps the sheet and file name of its first writing; the other arguments are
    // then ignored.
    if (const GARBAGE* existing = _FindByGUID(dataGUID))
        return existing->path.c_str();
    const std::wstring name = _SafeFileName(fileName);
    if (name.empty() || dataFile == nullptr)
        return nullptr;
    // A name already present moves the search on: with "a.pdf" in Temp0 the copy goes to Temp1,
    // while "b.pdf" can still use Temp0. After 65 occupied folders the answer is null. A failure
    // of another kind ends the search at once.
    for (int number = 0; number <= kMaxNumber; ++number) {
        std::wstring candidate;
        if (!_MakeFilePath(name, number, candidate))
            return nullptr;
        const std::string narrow = Narrow(candidate);
        struct stat status {};
        if (narrow.empty())
            return nullptr;
        // lstat also succeeds for a link whose target is gone, so such a name counts as taken.
        if (lstat(narrow.c_str(), &status) == 0)
            continue;
        if (!_IntCopyFileNoFollow(candidate.c_str(), dataFile, 0600) || lstat(narrow.c_str(), &status) != 0)
            return nullptr;
        // The values follow the field order of GARBAGE. A list never moves its elements, so the
        // returned pointer survives later additions and lasts until this entry is erased.
        m_files.push_back({sheetID, dataGUID, candidate, narrow, status.st_mtim, static_cast<int64_t>(status.st_size)});
        return m_files.back().path.c_str();
    }
    return nullptr;
}

bool CPlvOpenAttachmentFileManager::GetAttachmentFilePath(const _GUID& dataGUID, wchar_t* buffer, size_t capacity)
{
    const GARBAGE* entry = _FindByGUID(dataGUID);
    // A path of 10 characters needs a capacity of at least 11; on refusal the buffer is left
    // untouched.
    if (entry == nullptr || buffer == nullptr || entry->path.size() >= capacity)
        return false;
    return CommonMain::Util::StringUtil::Ustrlcpy(buffer, entry->path.c_str(), capacity);
}

void CPlvOpenAttachmentFileManager::RemoveSheetFiles(int32_t sheetID)
{
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (it->sheetID != sheetID) {
            ++it;
            continue;
        }
        DeleteFileAndFolder(it->path);
        // erase answers the following entry, so the loop must not advance the iterator itself
        // here.
        it = m_files.erase(it);
    }
}

void CPlvOpenAttachmentFileManager::DeleteAllFiles()
{
    const std::string root = Narrow(WithoutTrailingSlash(m_folder));
    // FTW_DEPTH reports a folder after its contents, so it is empty when its turn comes, and
    // FTW_PHYS keeps the walk from passing through links.
    if (!root.empty())
        nftw(root.c_str(), &RemoveWalkEntry, kWalkFolders, FTW_DEPTH | FTW_PHYS);
    m_files.clear();
}

// Ignores letter case and answers the first match. The -1 for an unknown path makes
// _MarkAttachmentChanged return without doing anything.
int32_t CPlvOpenAttachmentFileManager::_GetSheetIDByPath(const std::wstring& path) const
{
    for (const GARBAGE& entry : m_files) {
        if (CommonMain::Util::StringUtil::Ustricmp(entry.path.c_str(), path.c_str()) == 0)
            return entry.sheetID;
    }
    return -1;
}

_GUID CPlvOpenAttachmentFileManager::_GetGUIDByPath(const std::wstring& path) const
{
    for (const GARBAGE& entry : m_files) {
        if (CommonMain::Util::StringUtil::Ustricmp(entry.path.c_str(), path.c_str()) == 0)
            return entry.dataGUID;
    }
    return _GUID{};
}

bool CPlvOpenAttachmentFileManager::UpdateChangedFiles()
{
    for (GARBAGE& entry : m_files) {
        const std::string narrow = Narrow(entry.path);
        struct stat status {};
        // Any difference from the stored status counts, an older time included. A missing file, a
        // link or a folder is skipped and its entry stays.
        if (narrow.empty() || lstat(narrow.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            SameStatus(status, entry.modified, entry.size))
            continue;
        // The file may be replaced after the lstat: O_NOFOLLOW then refuses a link, and O_NONBLOCK
        // keeps the open from waiting on a pipe.
        const int descriptor = open(narrow.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        char bytes[2];
        const ssize_t read = ::read(descriptor, bytes, sizeof(bytes));
        close(descriptor);
        // An empty or unreadable file is skipped before its status is stored, so a copy caught
        // while truncated for saving is looked at again on the next call.
        if (read < 1)
            continue;
        // Storing the status taken before the read reports one save once, while a write arriving
        // after that lstat still differs next time.
        entry.modified = status.st_mtim;
        entry.size = static_cast<int64_t>(status.st_size);
        _MarkAttachmentChanged(_GetSheetIDByPath(entry.path), _GetGUIDByPath(entry.path));
    }
    return true;
}

void CPlvOpenAttachmentFileManager::_MarkAttachmentChanged(int32_t sheetID, const _GUID& dataGUID)
{
    IPlvEngine* engine = PlvGetEngineInline();
    // -1 means the path lookup found no entry; neither a sheet nor data is marked then.
    if (sheetID == -1 || engine == nullptr)
        return;
    IPlvSheetContainer* sheets = engine->_GetSheetContainer();
    if (IPlvSheet* sheet = sheets != nullptr ? sheets->GetSheet(static_cast<uint32_t>(sheetID)) : nullptr)
        sheet->SetModified(1);
    IPlvBinDataManager* data = engine->_GetBinDataManager();
    // The data is looked up even when the sheet no longer exists; an id of 0 means there is
    // nothing to mark.
    const uint32_t id = data != nullptr ? data->FindByInstUUID(dataGUID, true, true) : 0;
    if (id != 0)
        data->SetDataFlags(id, uint32_t{PLVBINDATA_STATE_EDITED} << PLVBINDATA_FLAGS_STATE_SHIFT);
}
