// A text position as a saved selection writes it: list id, paragraph number, cell index
// and flags (32 bits each), then an extension flag (one signed byte, written 0; a
// non-zero one is followed by a 16-byte list identifier that is read and passed over).
#pragma once

class CKwzArchive;
class CPlvListPos;
class CPlvRootNerve;

// Writes the position with its list's id and its paragraph's number brought up to date.
void PlvWriteSelTextPos(CKwzArchive& archive, const CPlvListPos& pos);
// Reads a position and finds exactly that place in the map; false when it cannot be read
// or the place is gone.
bool PlvReadSelTextPos(CKwzArchive& archive, CPlvRootNerve* root, CPlvListPos& pos);
