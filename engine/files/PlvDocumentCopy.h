// A copy of a document file that others may read no more than the document itself.
#pragma once

// Copies source to target (a file there is replaced, a link there never followed) with
// the source's own permission bits; false, no target left, when the source cannot be read
// as a plain file or the copy cannot be written whole.
bool PlvCopyKeepingMode(const wchar_t* source, const wchar_t* target);
