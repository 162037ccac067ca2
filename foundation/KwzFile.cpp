/*
 * Gives Windows-style file handles, attributes, copies and temporary names on top of POSIX and C
 * stream calls. A wide path is first turned into a UTF-8 NarrowPath on the stack, and a failed
 * conversion ends the call before the system sees the path. Handles are FILE pointers carried as
 * integers: Handle packs them, Stream unpacks them and rejects the empty values, so the handle
 * calls share one validity test. Plain copies and the temporary name search work on raw
 * descriptors instead, where creation flags and permissions can be controlled exactly. The one
 * piece of state kept between calls is the counter behind the temporary names.
 */
#include "foundation/KwzFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "foundation/KwzConvert.h"
#include "foundation/KwzFormat.h"
#include "foundation/KwzPathVar.h"
#include "foundation/KwzPlatform.h"

namespace {

constexpr size_t kPathBytes = 1024;

// A path converted for one platform call; ok is false when it could not be.
struct NarrowPath {
    // The member order matters: text is zeroed first, then the initializer of ok fills it with the
    // converted path. Were ok declared before text, the zeroing would come last and wipe the path.
    explicit NarrowPath(const wchar_t* path) : ok(KwzPathToMultiByte(path, text, sizeof text)) {}
    char text[kPathBytes] = {};
    bool ok;
};

// Both -1 and 0 count as no file, so a zero-initialized handle is refused like a closed one. A
// copy of a handle that was closed through another variable is not detected, since only the
// caller's own variable is reset.
std::FILE* Stream(const KwzFileHandle* handle)
{
    if (handle == nullptr || *handle == KWZ_INVALID_FILE_HANDLE || *handle == 0)
        return nullptr;
    return reinterpret_cast<std::FILE*>(static_cast<intptr_t>(*handle));
}

// A null stream becomes -1, so a failed open needs no separate test in the callers.
KwzFileHandle Handle(std::FILE* stream)
{
    return stream != nullptr ? static_cast<KwzFileHandle>(reinterpret_cast<intptr_t>(stream)) : KWZ_INVALID_FILE_HANDLE;
}

std::FILE* OpenStream(const wchar_t* path, const char* mode)
{
    const NarrowPath narrow(path);
    return narrow.ok ? std::fopen(narrow.text, mode) : nullptr;
}

// Opens with descriptor flags the C library's modes cannot express, then as a stream.
std::FILE* OpenWithFlags(const wchar_t* path, int flags, const char* mode)
{
    const NarrowPath narrow(path);
    if (!narrow.ok)
        return nullptr;
    // The 0666 is used only when flags hold O_CREAT, and the process mask then narrows it.
    const int descriptor = open(narrow.text, flags | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    // fdopen neither creates nor empties anything, even with "w+b"; that was settled by the flags
    // given to open. On success the stream owns the descriptor and fclose closes it; on failure it
    // still belongs to this function and must be closed here.
    std::FILE* stream = fdopen(descriptor, mode);
    if (stream == nullptr)
        close(descriptor);
    return stream;
}

// stat follows links, so callers learn about the target, and a link whose target is gone counts as
// missing.
bool StatusOf(const wchar_t* path, struct stat* status)
{
    const NarrowPath narrow(path);
    return narrow.ok && stat(narrow.text, status) == 0;
}

// Wide text of a UTF-8 platform string into buffer of size characters; false when it
// does not decode or fit.
bool ToWide(const char* text, wchar_t* buffer, size_t size)
{
    const size_t bytes = std::strlen(text);
    // One wide character per byte is always enough, because a UTF-8 character takes at least one
    // byte; the extra element holds the terminator.
    std::vector<wchar_t> wide(bytes + 1);
    const int length = _IntMultiByteToWideChar(0, KWZ_CP_UTF8, text, -1, wide.data(), static_cast<int>(bytes + 1));
    // A length of 0 is an error only for non-empty text. The length leaves out the terminator,
    // hence >=: 11 characters need a size of at least 12. A negative length would become huge in
    // the cast and be refused too.
    if ((length == 0 && bytes != 0) || static_cast<size_t>(length) >= size)
        return false;
    std::wmemcpy(buffer, wide.data(), static_cast<size_t>(length) + 1);
    return true;
}

// Writes all of count bytes; false when the descriptor takes fewer.
bool WriteAll(int descriptor, const char* data, size_t count)
{
    while (count > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped: if
        // 0x1000 of 0x3000 bytes are taken, the next call offers the remaining 0x2000.
        const ssize_t written = write(descriptor, data, count);
        if (written <= 0)
            return false;
        data += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

// Copies the rest of input to output in 0x3000-byte pieces; false when a read or write
// fails.
bool CopyAll(int input, int output)
{
    char piece[0x3000];
    for (;;) {
        const ssize_t got = read(input, piece, sizeof piece);
        if (got == 0)
            return true;
        if (got < 0 || !WriteAll(output, piece, static_cast<size_t>(got)))
            return false;
    }
}

// Zero means not seeded yet, which is why the counter steps from 0xFFFF to 1.
uint16_t g_tempCounter = 0;

}  // namespace

// Also used for the short mode strings of the stream calls. Once the arguments pass the first
// test, out is emptied, so a later failure leaves an empty string and not half a path.
bool KwzPathToMultiByte(const wchar_t* path, char* out, size_t size)
{
    if (out == nullptr || size == 0 || path == nullptr) {
        errno = EINVAL;
        return false;
    }
    out[0] = '\0';
    // A character needs at least one byte, so a text this long can be refused before anything is
    // allocated or converted.
    const size_t length = std::wcslen(path);
    if (length >= size) {
        errno = ENAMETOOLONG;
        return false;
    }
    // Room for four bytes a character, so the conversion can only stop early at a
    // character UTF-8 cannot carry.
    std::vector<char> bytes(length * 4 + 1);
    const int made = _IntWideCharToMultiByte(0, KWZ_CP_UTF8, path, -1, bytes.data(), static_cast<int>(bytes.size()));
    // Counts the bytes that start a character; continuation bytes have the form 10xxxxxx and are
    // skipped. For "aé" the bytes are 61 C3 A9: A9 masked with C0 gives 80, so two characters are
    // counted, matching the wide length. A smaller count means the conversion stopped early.
    size_t characters = 0;
    for (int i = 0; i < made; ++i)
        if ((static_cast<unsigned char>(bytes[static_cast<size_t>(i)]) & 0xC0) != 0x80)
            ++characters;
    if (characters != length) {
        errno = EILSEQ;
        return false;
    }
    // The earlier test counted characters, this one counts bytes: 600 characters of three bytes
    // pass the first with a size of 1024, but make 1800 bytes and fail here.
    if (static_cast<size_t>(made) >= size) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(out, bytes.data(), static_cast<size_t>(made) + 1);
    return true;
}

// ---- Handles -------------------------------------------------------------------------

KwzFileHandle _IntCreateFile(const wchar_t* path, uint32_t access, uint32_t, void*, uint32_t disposition, uint32_t)
{
    // Access only matters for KWZ_OPEN_EXISTING; the other dispositions open for reading and
    // writing whatever was asked.
    const bool writes = (access & KWZ_GENERIC_WRITE) != 0;
    switch (disposition) {
        case KWZ_CREATE_ALWAYS: return _IntOpenFileMode(path, 3);
        case KWZ_OPEN_EXISTING: return _IntOpenFileMode(path, writes ? 1 : 0);
        case KWZ_CREATE_NEW: return Handle(OpenWithFlags(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, "w+b"));
        // Neither fopen mode would do here: "r+b" fails on a missing file and "w+b" empties an
        // existing one.
        case KWZ_OPEN_ALWAYS: return Handle(OpenWithFlags(path, O_RDWR | O_CREAT, "r+b"));
        case KWZ_TRUNCATE_EXISTING: return Handle(OpenWithFlags(path, O_RDWR | O_TRUNC, "r+b"));
        default: return KWZ_INVALID_FILE_HANDLE;
    }
}

KwzFileHandle _IntOpenFileMode(const wchar_t* path, int mode)
{
    static const char* const kModes[] = {"rb", "r+b", "r+b", "w+b", "a+b", "rb"};
    if (mode < 0 || mode > 5)
        return KWZ_INVALID_FILE_HANDLE;
    return Handle(OpenStream(path, kModes[mode]));
}

std::FILE* _IntWfopen(const wchar_t* path, const wchar_t* mode)
{
    char narrowMode[16];
    if (!KwzPathToMultiByte(mode, narrowMode, sizeof narrowMode))
        return nullptr;
    return OpenStream(path, narrowMode);
}

// The checks come before freopen because freopen closes the old stream even when it then fails. A
// path or mode that does not convert therefore leaves the caller's stream open.
std::FILE* _IntWfreopen(const wchar_t* path, const wchar_t* mode, std::FILE* stream)
{
    char narrowMode[16];
    const NarrowPath narrow(path);
    if (stream == nullptr || !narrow.ok || !KwzPathToMultiByte(mode, narrowMode, sizeof narrowMode))
        return nullptr;
    return std::freopen(narrow.text, narrowMode, stream);
}

bool _IntFileClose(KwzFileHandle* handle)
{
    std::FILE* stream = Stream(handle);
    if (stream == nullptr)
        return false;
    *handle = KWZ_INVALID_FILE_HANDLE;
    // fclose writes out what is still buffered, so false can mean that earlier writes were lost.
    // The stream is gone either way, which is why the handle was reset first and the close cannot
    // be repeated.
    return std::fclose(stream) == 0;
}

bool _IntReadFile(KwzFileHandle* handle, void* buffer, uint32_t count, uint32_t* read)
{
    std::FILE* stream = Stream(handle);
    if (read != nullptr)
        *read = 0;
    if (stream == nullptr || (buffer == nullptr && count != 0))
        return false;
    // A short count means end of file or a read error, and the result does not tell which. Callers
    // must look at the count, as _IntCopyFileByHandle does.
    const size_t moved = std::fread(buffer, 1, count, stream);
    if (read != nullptr)
        *read = static_cast<uint32_t>(moved);
    return true;
}

bool _IntWriteFile(KwzFileHandle* handle, const void* data, uint32_t count, uint32_t* written)
{
    std::FILE* stream = Stream(handle);
    if (written != nullptr)
        *written = 0;
    if (stream == nullptr || (data == nullptr && count != 0))
        return false;
    // The count covers bytes accepted into the stream's buffer; a full disk may only show at a
    // later flush or at _IntFileClose.
    const size_t moved = std::fwrite(data, 1, count, stream);
    if (written != nullptr)
        *written = static_cast<uint32_t>(moved);
    return true;
}

int _IntFileSeek(KwzFileHandle* handle, int64_t offset, int origin)
{
    std::FILE* stream = Stream(handle);
    if (stream == nullptr || origin < 0 || origin > 2)
        return -1;
    static const int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // A successful seek also clears the end-of-file state, and is one of the steps C requires when
    // an update stream turns from reading to writing or back.
    return fseeko(stream, static_cast<off_t>(offset), kOrigins[origin]);
}

int64_t _IntGetFileSize(KwzFileHandle* handle)
{
    std::FILE* stream = Stream(handle);
    if (stream == nullptr)
        return -1;
    // Bytes still in the stream's buffer belong to the file as the caller sees it.
    std::fflush(stream);
    // Asking the descriptor leaves the stream's position alone, which measuring by a seek to the
    // end would not.
    return _IntFileLength(fileno(stream));
}

bool _IntFileTruncate(KwzFileHandle* handle, int64_t length)
{
    std::FILE* stream = Stream(handle);
    if (stream == nullptr || length < 0)
        return false;
    // Bytes still buffered would otherwise be written after the cut and could make the file longer
    // again.
    std::fflush(stream);
    return ftruncate(fileno(stream), static_cast<off_t>(length)) == 0;
}

// ---- Paths and folders -----------------------------------------------------------------

int _IntDeleteFile(const wchar_t* path)
{
    // remove also takes an empty directory, not just a file.
    return _IntWremove(path);
}

// A writable regular file gives 0x80, one with mode 0444 gives 0x81, and a directory with mode
// 0555 gives 0x11. The failure value has every bit set, so callers must compare against it before
// testing single bits.
uint32_t _IntGetFileAttributes(const wchar_t* path)
{
    struct stat status {};
    if (!StatusOf(path, &status))
        return KWZ_INVALID_FILE_ATTRIBUTES;
    uint32_t attributes = 0;
    if (S_ISREG(status.st_mode))
        attributes |= KWZ_FILE_ATTRIBUTE_NORMAL;
    if (S_ISDIR(status.st_mode))
        attributes |= KWZ_FILE_ATTRIBUTE_DIRECTORY;
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attributes |= KWZ_FILE_ATTRIBUTE_READONLY;
    return attributes;
}

// The bits are tried in the order read-only, normal, directory, and the first chmod that succeeds
// ends the call. With read-only and normal both set, normal is reached only if the read-only
// change fails.
bool _IntSetFileAttributes(const wchar_t* path, uint32_t attributes)
{
    const NarrowPath narrow(path);
    struct stat status {};
    if (!narrow.ok || stat(narrow.text, &status) != 0)
        return false;
    // Read-only takes the write and execute bits away; normal and directory give the
    // owner back what the other takes. Neither gives anyone else a right the path did not
    // grant: a private document stays private through a save.
    const mode_t mode = status.st_mode & 07777;
    if ((attributes & KWZ_FILE_ATTRIBUTE_READONLY) != 0) {
        // Mode 0755 becomes 0444 and 0600 becomes 0400; the owner keeps the right to read.
        if (chmod(narrow.text, (mode & ~static_cast<mode_t>(0333)) | S_IRUSR) == 0)
            return true;
    }
    if ((attributes & KWZ_FILE_ATTRIBUTE_NORMAL) != 0) {
        // Mode 0444 becomes 0644 and 0400 becomes 0600: only the owner's bits are added.
        if (chmod(narrow.text, mode | S_IRUSR | S_IWUSR) == 0)
            return true;
    }
    if ((attributes & KWZ_FILE_ATTRIBUTE_DIRECTORY) != 0)
        return chmod(narrow.text, mode | S_IRWXU) == 0;
    return false;
}

bool _IntIsDirectory(const wchar_t* path)
{
    struct stat status {};
    return StatusOf(path, &status) && S_ISDIR(status.st_mode);
}

// Whatever exists and is not a directory counts, devices and pipes included.
bool _IntIsFile(const wchar_t* path)
{
    struct stat status {};
    return StatusOf(path, &status) && !S_ISDIR(status.st_mode);
}

bool _IntCreateDirectory(const wchar_t* path, void*)
{
    return _IntWmkdir(path) == 0;
}

int _IntRemoveDirectory(const wchar_t* path)
{
    const NarrowPath narrow(path);
    if (narrow.ok)
        rmdir(narrow.text);
    return 0;
}

wchar_t* _IntGetCurrentDirectory(wchar_t* buffer, size_t size)
{
    char directory[4096];
    if (buffer == nullptr || getcwd(directory, sizeof directory) == nullptr)
        return nullptr;
    return ToWide(directory, buffer, size) ? buffer : nullptr;
}

bool _IntGetCurrentDirectory(size_t size, wchar_t* buffer)
{
    return _IntGetCurrentDirectory(buffer, size) != nullptr;
}

bool _IntCopyFile(const wchar_t* destination, const wchar_t* source)
{
    const NarrowPath to(destination);
    const NarrowPath from(source);
    if (!to.ok || !from.ok)
        return false;
    const int input = open(from.text, O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return false;
    struct stat status {};
    // Device and inode together identify a file, so the test below also catches a hard or symbolic
    // link leading back to the source, which comparing path texts would miss.
    struct stat existing {};
    // Copying a file onto itself would empty it before a byte of it was read.
    if (fstat(input, &status) != 0 ||
        (stat(to.text, &existing) == 0 && existing.st_dev == status.st_dev && existing.st_ino == status.st_ino)) {
        close(input);
        return false;
    }
    chmod(to.text, 0600);  // an existing read-only destination must be writable
    // Applies only if open creates the file. Even with 0400 the new descriptor can be written,
    // since the mode governs later opens. The source's real permissions follow once the copy is
    // complete.
    const mode_t createMode = access(from.text, R_OK | W_OK) == 0 ? 0600 : 0400;
    const int output = open(to.text, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, createMode);
    if (output < 0) {
        close(input);
        return false;
    }
    bool copied = CopyAll(input, output);
    close(input);
    // Some file systems report a failed write only at close, so its result counts towards success.
    if (close(output) != 0)
        copied = false;
    if (copied)
        chmod(to.text, status.st_mode & 07777);
    return copied;
}

bool _IntCopyFileByHandle(const wchar_t* destination, const wchar_t* source)
{
    KwzFileHandle input = _IntCreateFile(source, KWZ_GENERIC_READ, 0, nullptr, KWZ_OPEN_EXISTING, 0);
    if (input == KWZ_INVALID_FILE_HANDLE)
        return false;
    KwzFileHandle output =
        _IntCreateFile(destination, KWZ_GENERIC_READ | KWZ_GENERIC_WRITE, 0, nullptr, KWZ_CREATE_ALWAYS, 0);
    if (output == KWZ_INVALID_FILE_HANDLE) {
        _IntFileClose(&input);
        return false;
    }
    // The size is taken once, so bytes appended to the source during the copy are left out. A
    // source of 0x18000 bytes moves as 0x10000 and then 0x8000.
    int64_t remaining = _IntGetFileSize(&input);
    std::vector<char> piece(0x10000);
    while (remaining > 0) {
        uint32_t got = 0;
        uint32_t put = 0;
        _IntReadFile(&input, piece.data(), static_cast<uint32_t>(std::min<int64_t>(remaining, 0x10000)), &got);
        if (got == 0)
            break;  // the source ended before its size
        _IntWriteFile(&output, piece.data(), got, &put);
        // Subtracting what was written, not what was read, leaves a remainder after a short write,
        // and that turns the result false.
        remaining -= put;
        if (put < got)
            break;  // the destination takes no more
    }
    _IntFileClose(&input);
    const bool closed = _IntFileClose(&output);
    // An empty source succeeds with nothing moved, while a size of -1 skips the loop and fails
    // here. The close counts because it flushes the last buffered bytes.
    return remaining == 0 && closed;
}

bool _IntCopyFileNoFollow(const wchar_t* destination, const wchar_t* source, mode_t mode)
{
    const NarrowPath to(destination);
    const NarrowPath from(source);
    if (!to.ok || !from.ok)
        return false;
    // Non-blocking, so that opening a pipe never waits for a writer.
    const int input = open(from.text, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (input < 0)
        return false;
    struct stat status {};
    // The checks run on the open descriptor, so the file examined is the file read, even if the
    // path changes meanwhile. Clearing the flags removes the non-blocking mode, which was only
    // wanted for the open.
    if (fstat(input, &status) != 0 || !S_ISREG(status.st_mode) || fcntl(input, F_SETFL, 0) != 0) {
        close(input);
        return false;
    }
    // A missing destination is fine; a directory there makes unlink fail and so ends the copy.
    if (unlink(to.text) != 0 && errno != ENOENT) {
        close(input);
        return false;
    }
    // If something appears at the path after the unlink, O_EXCL makes this open fail and leaves it
    // untouched.
    const int output = open(to.text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (output < 0) {
        close(input);
        return false;
    }
    bool copied = CopyAll(input, output);
    close(input);
    // fchmod stands first so that it runs whatever the copy did. Unlike a mode given to open, this
    // one is not narrowed by the process mask.
    copied = fchmod(output, mode) == 0 && copied;
    if (close(output) != 0)
        copied = false;
    if (!copied)
        unlink(to.text);
    return copied;
}

int _IntMakeTempDirectory(size_t size, wchar_t* buffer)
{
    if (buffer == nullptr)
        return 0;
    // Must be a writable array, because mkdtemp replaces the X characters in place. The path has
    // 11 characters, so the caller's buffer needs room for 12.
    char pattern[] = "/tmp/XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 0;
    if (!ToWide(pattern, buffer, size)) {
        // The caller could never learn the name, so the new directory is removed again.
        rmdir(pattern);
        return 0;
    }
    return static_cast<int>(std::wcslen(buffer));
}

uint64_t _IntGetTempFileName(const wchar_t* folder, const wchar_t* prefix, uint64_t unique, const wchar_t* extension,
                             wchar_t* out)
{
    if (out == nullptr)
        return 0;
    out[0] = L'\0';
    const std::wstring pattern = std::wstring(L"${Temp}/") + (folder != nullptr ? folder : L"");
    wchar_t directory[KWZ_EXPANDED_PATH_SIZE];
    if (!_IntExpandPath(pattern.c_str(), directory))
        return 0;
    const wchar_t* namePrefix = prefix != nullptr ? prefix : L"";
    const wchar_t* nameExtension = extension != nullptr ? extension : L"";
    const auto format = [&](uint32_t word, uint32_t candidate) {
        return _IntSwprintf(out, L"%s%s%08x%04x.%s", directory, namePrefix, word, candidate, nameExtension) >= 0;
    };

    if (unique != 0) {
        // Undoes the packing of the answer below: 0x00000012ABCD1234 gives the word abcd1234 and
        // the counter 0012. The same name results only with the same folder, prefix and extension.
        if (!format(static_cast<uint32_t>(unique), static_cast<uint32_t>(unique >> 32))) {
            out[0] = L'\0';
            return 0;
        }
        return unique;
    }

    if (!_IntEnsureFileDirectory(pattern.c_str()))
        return 0;
    if (g_tempCounter == 0) {
        KwzSystemTime now{};
        _FILETIME fileTime{};
        uint16_t fatDate = 0;
        uint16_t fatTime = 0;
        _IntGetSystemTime(&now);
        _IntSystemTimeToFileTime(&now, &fileTime);
        _IntFileTimeToDosDateTime(&fileTime, &fatDate, &fatTime);
        // The time of day makes different runs likely to start at different numbers. Should it be
        // 0, the counter stays unseeded: this call starts at 1 and the next one seeds again.
        g_tempCounter = fatTime;
    } else {
        g_tempCounter = g_tempCounter == 0xFFFF ? 1 : static_cast<uint16_t>(g_tempCounter + 1);
    }
    const uint16_t first = g_tempCounter != 0 ? g_tempCounter : 1;
    // Keeps threads of one process apart in most cases; where two words agree, the exclusive
    // creation settles who gets the name.
    const auto threadWord = static_cast<uint32_t>(static_cast<uint64_t>(pthread_self()));
    uint16_t candidate = first;
    do {
        if (!format(threadWord, candidate)) {
            out[0] = L'\0';
            return 0;
        }
        // Created here, exclusively and never through a link: a name is only answered
        // once its file is ours.
        const int descriptor = _IntWopen(out, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            close(descriptor);
            // The candidate is never 0, so the upper half is not 0 either and a success cannot be
            // mistaken for the failure answer.
            return (static_cast<uint64_t>(candidate) << 32) | threadWord;
        }
        // Only a taken name is worth another try; a missing folder or lacking permission would
        // fail the same way for each candidate.
        if (errno != EEXIST)
            return 0;
        // Starting from 0xFFFE the search runs 0xFFFE, 0xFFFF, 1, 2 and on to 0xFFFD, so it ends
        // after at most 65535 names.
        candidate = candidate == 0xFFFF ? 1 : static_cast<uint16_t>(candidate + 1);
    } while (candidate != first);
    return 0;
}

// ---- POSIX calls with wide paths -------------------------------------------------------

int _IntWaccess(const wchar_t* path, int mode)
{
    const NarrowPath narrow(path);
    return narrow.ok ? access(narrow.text, mode) : -1;
}

int _IntWchdir(const wchar_t* path)
{
    const NarrowPath narrow(path);
    return narrow.ok ? chdir(narrow.text) : -1;
}

int _IntWchmod(const wchar_t* path, mode_t mode)
{
    const NarrowPath narrow(path);
    return narrow.ok ? chmod(narrow.text, mode) : -1;
}

int _IntWmkdir(const wchar_t* path)
{
    const NarrowPath narrow(path);
    return narrow.ok ? mkdir(narrow.text, 0755) : -1;
}

int _IntWopen(const wchar_t* path, int flags, mode_t mode)
{
    const NarrowPath narrow(path);
    return narrow.ok ? open(narrow.text, flags, mode) : -1;
}

int _IntWopenNoMode(const wchar_t* path, int flags)
{
    // A file this creates gets the ordinary 0666 before the mask, never an undefined mode.
    return _IntWopen(path, flags, 0666);
}

// Like open with O_WRONLY, O_CREAT and O_TRUNC: an existing file is emptied and keeps its
// permissions.
int _IntWcreat(const wchar_t* path, mode_t mode)
{
    const NarrowPath narrow(path);
    return narrow.ok ? creat(narrow.text, mode) : -1;
}

int _IntWremove(const wchar_t* path)
{
    const NarrowPath narrow(path);
    return narrow.ok ? std::remove(narrow.text) : -1;
}

// Refuses directories, where _IntWremove would take an empty one.
int _IntWunlink(const wchar_t* path)
{
    const NarrowPath narrow(path);
    return narrow.ok ? unlink(narrow.text) : -1;
}

// An existing file at newPath is replaced in one step. Both paths must lie on the same file
// system, otherwise rename fails.
int _IntWrename(const wchar_t* oldPath, const wchar_t* newPath)
{
    const NarrowPath from(oldPath);
    const NarrowPath to(newPath);
    return from.ok && to.ok ? std::rename(from.text, to.text) : -1;
}

int _IntWstat(const wchar_t* path, struct stat* status)
{
    const NarrowPath narrow(path);
    return narrow.ok && status != nullptr ? stat(narrow.text, status) : -1;
}

// Sees only what has reached the descriptor, so _IntGetFileSize flushes its stream before calling
// this.
int64_t _IntFileLength(int descriptor)
{
    struct stat status {};
    return fstat(descriptor, &status) == 0 ? static_cast<int64_t>(status.st_size) : -1;
}

ssize_t _IntRead(int descriptor, void* buffer, size_t count)
{
    return read(descriptor, buffer, count);
}

// May take fewer bytes than asked, as write does; callers that need all of them have to loop, as
// WriteAll does.
ssize_t _IntWrite(int descriptor, const void* data, size_t count)
{
    return write(descriptor, data, count);
}

int _IntClose(int descriptor)
{
    return close(descriptor);
}
