// The binary form of parameter sets, through the archive: how sets are stored inside
// documents, on the clipboard and in undo snapshots.
//
// Set record: set id (2 bytes), item count (4), then per item its id (2 bytes) and a
// value record. Value record: type code (2), then by type: a text as a 2-byte count and
// that many 4-byte characters; a GUID in 16 bytes; 64-bit numbers, floats and doubles
// as the 8-byte value word; a nested set as a set record; a nested array as its count
// (4) and one value record per element; a binary-data reference (below); any other
// type as its low 32 bits. Little-endian, no padding.
//
// Binary-data reference: nothing without a manager; else flag byte 0 and the 4-byte id
// the manager maps for the file, or (with a transfer target outside the manager's
// context) flag byte 1, a 32-bit value and a 16-byte identifier from TransferData.
//
// Set ids, item ids and text lengths must fit their 16-bit fields: a set tree holding a
// wider one is refused whole before anything is written, so no value is ever cut.
#pragma once

#include <cstdint>

class CKwzArchive;
class CKwzParam;
class CKwzParameterArray;
class CKwzParameterSet;
class IKwzBinDataManager;
class IKwzShapeMapperCtx;
struct tagKWZPARAM;

// Deepest nesting of sets and arrays the reader follows; deeper data is refused.
inline constexpr int KWZ_PARAM_BINARY_MAX_DEPTH = 512;

// Whether every set id, item id and text length of the tree fits the binary form.
bool KwzParamSetFitsBinary(const CKwzParameterSet& set);

// Writes a set record. False, with nothing written, for an empty wrapper or a tree that
// does not fit the binary form; false also when the archive failed to write.
bool KwzParamSetSave(CKwzArchive& archive, const CKwzParameterSet& set, IKwzBinDataManager* manager,
                     IKwzShapeMapperCtx* mapper, void* target);
// Reads a set record into the wrapper's set, creating one when the wrapper is empty; a
// held set keeps its object and takes the read set id and items. False when the data
// is short or broken or a store fails; a held set is then left as it was.
bool KwzParamSetLoad(CKwzArchive& archive, CKwzParameterSet& set, IKwzBinDataManager* manager,
                     IKwzShapeMapperCtx* mapper, void* target);

// One value record.
bool _KwzParamSave(CKwzArchive& archive, const tagKWZPARAM& value, IKwzBinDataManager* manager,
                   IKwzShapeMapperCtx* mapper, void* target);
bool _KwzParamLoad(CKwzArchive& archive, CKwzParam& value, IKwzBinDataManager* manager, IKwzShapeMapperCtx* mapper,
                   void* target);
// An array's count and its elements' value records.
bool KwzParamArraySave(CKwzArchive& archive, const CKwzParameterArray& array, IKwzBinDataManager* manager,
                       IKwzShapeMapperCtx* mapper, void* target);
// Reads an array's count and elements into the emptied item.
bool KwzParamArrayLoad(CKwzArchive& archive, CKwzParam& value, IKwzBinDataManager* manager, IKwzShapeMapperCtx* mapper,
                       void* target);
