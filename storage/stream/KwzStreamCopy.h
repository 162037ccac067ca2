// Moving the bytes of a byte stream into a file and back, in pieces of 24576 bytes.
#pragma once

class CKwzBufIO;

// Replaces the file (made writable first, created when missing) with the rest of the
// source; false when the file cannot be opened or a read or write fails.
bool KwzCopyStreamToFile(CKwzBufIO& source, const wchar_t* path);
// Writes the whole file to the target; false when the file cannot be opened, a read
// fails or the target takes fewer bytes than given.
bool KwzCopyFileToStream(CKwzBufIO& target, const wchar_t* path);
