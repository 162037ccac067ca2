/*
 * Copies bytes between a CKwzBufIO and a file through one buffer of kPiece bytes. Both directions
 * stop at the first read shorter than a full piece, and the stream itself is left open for the
 * caller.
 */
#include "storage/stream/KwzStreamCopy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

#include "foundation/KwzFile.h"
#include "storage/stream/CKwzBufIO.h"

namespace {

constexpr uint32_t kPiece = 24576;

}  // namespace

bool KwzCopyStreamToFile(CKwzBufIO& source, const wchar_t* path)
{
    // An existing read-only file is replaced all the same.
    _IntWchmod(path, S_IRUSR | S_IWUSR);
    // A new file gets read permission alone, yet this descriptor can still write; the next copy to
    // the same path depends on the chmod above.
    const int file = _IntWopen(path, O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR);
    if (file < 0)
        return false;
    std::vector<unsigned char> buffer(kPiece);
    int64_t got = 0;
    // A length that is an exact multiple takes one more read: 49152 bytes arrive as 24576, 24576
    // and 0.
    do {
        got = source.Read(buffer.data(), kPiece);
        if (got < 0 || (got > 0 && _IntWrite(file, buffer.data(), static_cast<size_t>(got)) != got)) {
            _IntClose(file);
            return false;
        }
    } while (got == kPiece);
    _IntClose(file);
    return true;
}

bool KwzCopyFileToStream(CKwzBufIO& target, const wchar_t* path)
{
    const int file = _IntWopen(path, O_RDONLY, 0);
    if (file < 0)
        return false;
    std::vector<unsigned char> buffer(kPiece);
    ssize_t got = 0;
    do {
        got = _IntRead(file, buffer.data(), kPiece);
        if (got < 0 || (got > 0 && target.Write(buffer.data(), static_cast<uint32_t>(got)) != got)) {
            _IntClose(file);
            return false;
        }
    } while (got == kPiece);
    _IntClose(file);
    return true;
}
