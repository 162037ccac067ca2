/*
 * Writes and reads parameter sets, arrays and single values as nested binary records on an
 * archive. A save first walks the whole tree to check that ids, counts and text lengths fit their
 * fields, then writes it depth first. SaveValue and LoadValue switch on the type code and recurse
 * through the set and array functions, so each case in one must consume exactly what its
 * counterpart in the other produces. One Ctx is passed by reference through a whole call. Loads
 * build new objects, and an item or the caller's wrapper receives one only after its record was
 * read in full.
 */
#include "params/forms/KwzParamSetBinary.h"

#include "engine/book/IKwzBinDataManager.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr uint32_t kShortMax = 0xFFFF;
// Last-error code of a record whose data ends early.
constexpr uint32_t kErrorEndOfData = 11;

// The context every nested call shares.
struct Ctx {
    CKwzArchive& archive;
    // May be null, which changes the format: binary-data items then carry no bytes after their
    // type code. Writer and reader must therefore agree on having a manager, or everything after
    // such an item is read from the wrong position.
    IKwzBinDataManager* manager;
    IKwzShapeMapperCtx* mapper;
    void* target;
};

// Declared ahead because ValueFits and ArrayFits call each other for nested arrays.
bool ArrayFits(const CKwzParameterArray& array);

bool ValueFits(const tagKWZPARAM& value)
{
    switch (value.type) {
        // The length field has 16 bits: a text of 65535 characters passes, one of 65536 is
        // refused.
        case KWZ_PARAM_STRING: return CKwzStringW::SafeStrlen(value.GetString()) <= static_cast<long>(kShortMax);
        case KWZ_PARAM_SET: return !value.GetSet() || KwzParamSetFitsBinary(CKwzParameterSet(value.GetSet(), true));
        case KWZ_PARAM_ARRAY: return !value.GetArray() || ArrayFits(CKwzParameterArray(value.GetArray(), true));
        default: return true;
    }
}

bool ArrayFits(const CKwzParameterArray& array)
{
    // Elements are stored in order without their index, so only the count and the elements
    // themselves need checking.
    const int64_t count = array.GetCount();
    if (count > int64_t{UINT32_MAX})
        return false;
    for (int64_t i = 0; i < count; ++i) {
        if (!ValueFits(*array.GetItemParam(i)))
            return false;
    }
    return true;
}

// ---- Writing ---------------------------------------------------------------------

bool SaveValue(Ctx& ctx, const tagKWZPARAM& value);

bool SaveSet(Ctx& ctx, const CKwzParameterSet& set)
{
    // The narrowing casts here and below lose nothing only because the public save functions ran
    // the fit check first; unchecked, an item id of 0x10001 would be stored as 1.
    bool ok = ctx.archive._WriteWord(static_cast<uint16_t>(set.GetSetID()));
    // The write stands before "&& ok" so that it still runs after an earlier failure; the result
    // only remembers that something failed.
    ok = ctx.archive._WriteDWord(static_cast<uint32_t>(set.GetItemCount())) && ok;
    KWZPOSITION position = set.EnumItem();
    while (position) {
        CKwzParam value;
        const uint32_t id = set.NextItem(position, value);
        ok = ctx.archive._WriteWord(static_cast<uint16_t>(id)) && ok;
        ok = SaveValue(ctx, value) && ok;
    }
    return ok;
}

bool SaveArray(Ctx& ctx, const CKwzParameterArray& array)
{
    // An absent array is written as count 0, so it reads back as an array object without elements.
    const int64_t count = array.IsEmpty() ? 0 : array.GetCount();
    bool ok = ctx.archive._WriteDWord(static_cast<uint32_t>(count));
    for (int64_t i = 0; i < count; ++i)
        ok = SaveValue(ctx, *array.GetItemParam(i)) && ok;
    return ok;
}

bool SaveBinData(Ctx& ctx, const tagKWZPARAM& value)
{
    if (!ctx.manager)
        return true;
    // A local copy, because the manager gets a pointer to it and may replace the id; the item
    // being saved keeps its own.
    uint32_t id = value.GetBinData();
    if (ctx.target && !ctx.manager->IsSameContext()) {
        _GUID identifier{};
        uint32_t word = 0;
        ctx.manager->TransferData(ctx.target, &id, &identifier, &word, true);
        bool ok = ctx.archive._WriteByte(1);
        // The 32-bit value goes before the identifier, and LoadBinData reads them in that order.
        ok = ctx.archive._WriteDWord(word) && ok;
        return ctx.archive._WriteGUID(identifier) && ok;
    }
    ctx.manager->MapID(ctx.mapper, &id, true);
    const bool ok = ctx.archive._WriteByte(0);
    return ctx.archive._WriteDWord(id) && ok;
}

bool SaveValue(Ctx& ctx, const tagKWZPARAM& value)
{
    // Nothing follows a type code that could not be written, since the reader needs the code to
    // know how many bytes come next.
    if (!ctx.archive._WriteWord(value.type))
        return false;
    switch (value.type) {
        case KWZ_PARAM_STRING: return ctx.archive.WriteString(value.GetString(), -1);
        case KWZ_PARAM_GUID: return ctx.archive._WriteGUID(value.GetGUID());
        case KWZ_PARAM_INT64:
        case KWZ_PARAM_UINT64:
        case KWZ_PARAM_FLOAT:
        // The 64-bit word is stored as it stands, with no numeric conversion, so floating-point
        // items keep their exact bits.
        case KWZ_PARAM_DOUBLE: return ctx.archive._WriteQWord(value.value);
        case KWZ_PARAM_SET: {
            IKwzParameterSet* nested = value.GetSet();
            if (nested)
                return SaveSet(ctx, CKwzParameterSet(nested, true));
            // A set item without its set is written as an empty set.
            bool ok = ctx.archive._WriteWord(0);
            return ctx.archive._WriteDWord(0) && ok;
        }
        case KWZ_PARAM_ARRAY: return SaveArray(ctx, CKwzParameterArray(value.GetArray(), true));
        case KWZ_PARAM_BINDATA: return SaveBinData(ctx, value);
        default: return ctx.archive._WriteDWord(static_cast<uint32_t>(value.value));
    }
}

// ---- Reading ---------------------------------------------------------------------

// Reads exactly count bytes; a short read is broken data.
bool ReadBytes(Ctx& ctx, uint8_t* bytes, uint32_t count)
{
    // Compared for equality, so a partial read counts as failure too. The callers assign their
    // result only after success and leave it unchanged otherwise.
    if (ctx.archive._Read(bytes, count) == static_cast<int64_t>(count))
        return true;
    _IntSetLastError(kErrorEndOfData);
    return false;
}

// Starts at the last byte and shifts, so the result doesn't depend on the byte order of the
// machine. Bytes 34 12 (hex) give 0x12 first, then 0x1234.
uint64_t LittleEndian(const uint8_t* bytes, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

bool ReadWord(Ctx& ctx, uint16_t& out)
{
    uint8_t bytes[2];
    if (!ReadBytes(ctx, bytes, 2))
        return false;
    out = static_cast<uint16_t>(LittleEndian(bytes, 2));
    return true;
}

bool ReadDWord(Ctx& ctx, uint32_t& out)
{
    uint8_t bytes[4];
    if (!ReadBytes(ctx, bytes, 4))
        return false;
    out = static_cast<uint32_t>(LittleEndian(bytes, 4));
    return true;
}

bool ReadGUID(Ctx& ctx, _GUID& out)
{
    uint8_t bytes[16];
    if (!ReadBytes(ctx, bytes, 16))
        return false;
    // The first three fields are numbers and are assembled as little-endian; the last eight bytes
    // are a plain sequence and are copied in order.
    out.Data1 = static_cast<uint32_t>(LittleEndian(bytes, 4));
    out.Data2 = static_cast<uint16_t>(LittleEndian(bytes + 4, 2));
    out.Data3 = static_cast<uint16_t>(LittleEndian(bytes + 6, 2));
    for (int i = 0; i < 8; ++i)
        out.Data4[i] = bytes[8 + i];
    return true;
}

// Whether the data can hold count records of at least minBytes each.
bool CanHold(Ctx& ctx, uint32_t count, int64_t minBytes)
{
    // Checked before anything is created or looped over, so a corrupt count can't cause a huge
    // allocation. Widening to 64 bits first avoids overflow: count 0xFFFFFFFF times 4 is
    // 17179869180, which 32 bits could not hold.
    if (ctx.archive._HasRemain(static_cast<int64_t>(count) * minBytes))
        return true;
    _IntSetLastError(kErrorEndOfData);
    return false;
}

bool LoadValue(Ctx& ctx, CKwzParam& value, int depth);

// Reads a set record into a new set that the caller holds.
bool LoadNewSet(Ctx& ctx, CKwzParameterSet& out, int depth)
{
    uint16_t setId = 0;
    uint32_t count = 0;
    // The smallest item takes 4 bytes: a 2-byte id and a 2-byte type code with no payload, as for
    // binary data without a manager.
    if (!ReadWord(ctx, setId) || !ReadDWord(ctx, count) || !CanHold(ctx, count, 4))
        return false;
    out = KwzCreateParameterSet(setId);
    if (out.IsEmpty()) {
        KwzThrowLastError();
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        CKwzParam value;
        if (!ReadWord(ctx, id) || !LoadValue(ctx, value, depth))
            return false;
        if (!out.SetItemValue(id, value)) {
            KwzThrowLastError();
            return false;
        }
    }
    return true;
}

bool LoadArray(Ctx& ctx, CKwzParam& value, int depth)
{
    uint32_t count = 0;
    // Elements have no id, so the smallest one is a bare 2-byte type code.
    if (!ReadDWord(ctx, count) || !CanHold(ctx, count, 2))
        return false;
    CKwzParameterArray array;
    array = KwzCreateParameterArray(count);
    if (array.IsEmpty()) {
        KwzThrowLastError();
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        CKwzParam element;
        if (!LoadValue(ctx, element, depth))
            return false;
        if (!array.SetItemValue(i, element)) {
            KwzThrowLastError();
            return false;
        }
    }
    IKwzParameterArray* held = array.GetInterface();
    // The item stores a raw pointer, which counts nothing by itself, so it needs a reference of
    // its own to outlive the local wrapper.
    held->AddRef();
    value.ParamInit(KWZ_PARAM_ARRAY);
    value.value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(held));
    return true;
}

bool LoadBinData(Ctx& ctx, CKwzParam& value)
{
    if (!ctx.manager) {
        value.ParamInit(KWZ_PARAM_BINDATA);
        return true;
    }
    uint8_t flag = 0;
    if (!ReadBytes(ctx, &flag, 1))
        return false;
    uint32_t id = 0;
    // The flag in the data selects the branch, not the target passed in. Any value other than 1 is
    // read as the plain 4-byte id.
    if (flag == 1) {
        // A transfer reference: the bytes are consumed whatever the manager makes of
        // them; without a transfer the item names no payload.
        uint32_t word = 0;
        _GUID identifier{};
        if (!ReadDWord(ctx, word) || !ReadGUID(ctx, identifier))
            return false;
        if (!ctx.manager->IsSameContext() && !ctx.manager->TransferData(ctx.target, &id, &identifier, &word, false))
            id = 0;
    } else {
        if (!ReadDWord(ctx, id))
            return false;
        ctx.manager->MapID(ctx.mapper, &id, false);
    }
    return value.InitBinData(id, ctx.manager, true);
}

bool LoadValue(Ctx& ctx, CKwzParam& value, int depth)
{
    // Done before the first read, so a failed load doesn't leave the item's former value in place.
    KwzParamClear(value);
    uint16_t type = 0;
    if (!ReadWord(ctx, type))
        return false;
    switch (type) {
        case KWZ_PARAM_STRING: {
            CKwzStringW text;
            if (!ctx.archive._ReadStringW(text))
                return false;
            if (!value.InitString(text)) {
                KwzThrowLastError();
                return false;
            }
            return true;
        }
        case KWZ_PARAM_GUID: {
            _GUID guid{};
            if (!ReadGUID(ctx, guid))
                return false;
            if (!value.InitGUID(guid)) {
                KwzThrowLastError();
                return false;
            }
            return true;
        }
        case KWZ_PARAM_INT64:
        case KWZ_PARAM_UINT64:
        case KWZ_PARAM_FLOAT:
        case KWZ_PARAM_DOUBLE: {
            uint8_t bytes[8];
            if (!ReadBytes(ctx, bytes, 8))
                return false;
            value.InitUInt64(type, LittleEndian(bytes, 8));
            return true;
        }
        case KWZ_PARAM_SET: {
            CKwzParameterSet nested;
            // Sets and arrays share one depth count, which bounds the recursion on the stack. A
            // container at depth 512 is still read, but a further one inside it is refused.
            if (depth >= KWZ_PARAM_BINARY_MAX_DEPTH || !LoadNewSet(ctx, nested, depth + 1))
                return false;
            IKwzParameterSet* held = nested.GetInterface();
            held->AddRef();
            value.ParamInit(KWZ_PARAM_SET);
            value.value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(held));
            return true;
        }
        case KWZ_PARAM_ARRAY: return depth < KWZ_PARAM_BINARY_MAX_DEPTH && LoadArray(ctx, value, depth + 1);
        case KWZ_PARAM_BINDATA: return LoadBinData(ctx, value);
        // Type codes without a case of their own also land here: they take 4 bytes and keep their
        // code, matching the default case of SaveValue.
        default: {
            uint32_t low = 0;
            if (!ReadDWord(ctx, low))
                return false;
            value.InitUInt(type, low);
            return true;
        }
    }
}

// Gives the held set the read set's id and items; the held object stays.
bool TakeOver(CKwzParameterSet& held, const CKwzParameterSet& read)
{
    // Must come before the copying, so that items the read set lacks don't survive in the held
    // one.
    held.RemoveAll(read.GetSetID());
    KWZPOSITION position = read.EnumItem();
    while (position) {
        CKwzParam value;
        const uint32_t id = read.NextItem(position, value);
        if (!held.SetItemValue(id, value)) {
            KwzThrowLastError();
            return false;
        }
    }
    return true;
}

}  // namespace

bool KwzParamSetFitsBinary(const CKwzParameterSet& set)
{
    // Set id 0xFFFF still fits, 0x10000 does not. Nested sets come back here through ValueFits, so
    // the same limits hold at every level.
    if (set.GetSetID() > kShortMax || set.GetItemCount() > int64_t{UINT32_MAX})
        return false;
    KWZPOSITION position = set.EnumItem();
    while (position) {
        CKwzParam value;
        const uint32_t id = set.NextItem(position, value);
        if (id > kShortMax || !ValueFits(value))
            return false;
    }
    return true;
}

bool KwzParamSetSave(CKwzArchive& archive, const CKwzParameterSet& set, IKwzBinDataManager* manager,
                     IKwzShapeMapperCtx* mapper, void* target)
{
    // The check has to finish before the first write, because a misfit found deep in the tree
    // would otherwise leave half a record in the archive.
    if (set.IsEmpty() || !KwzParamSetFitsBinary(set)) {
        KwzThrowLastError();
        return false;
    }
    Ctx ctx{archive, manager, mapper, target};
    return SaveSet(ctx, set);
}

bool KwzParamSetLoad(CKwzArchive& archive, CKwzParameterSet& set, IKwzBinDataManager* manager,
                     IKwzShapeMapperCtx* mapper, void* target)
{
    Ctx ctx{archive, manager, mapper, target};
    // Reading goes into a separate set, so short or broken data is discovered before the caller's
    // set is touched.
    CKwzParameterSet read;
    if (!LoadNewSet(ctx, read, 0)) {
        KwzThrowLastError();
        return false;
    }
    if (set.IsEmpty()) {
        // An empty wrapper has no object whose identity must be kept, so it simply takes the new
        // set.
        set = read;
        return true;
    }
    return TakeOver(set, read);
}

bool _KwzParamSave(CKwzArchive& archive, const tagKWZPARAM& value, IKwzBinDataManager* manager,
                   IKwzShapeMapperCtx* mapper, void* target)
{
    if (!ValueFits(value)) {
        KwzThrowLastError();
        return false;
    }
    Ctx ctx{archive, manager, mapper, target};
    return SaveValue(ctx, value);
}

bool _KwzParamLoad(CKwzArchive& archive, CKwzParam& value, IKwzBinDataManager* manager, IKwzShapeMapperCtx* mapper,
                   void* target)
{
    Ctx ctx{archive, manager, mapper, target};
    // A short read shows here as false plus the last-error code; unlike KwzParamSetLoad, this
    // function doesn't call KwzThrowLastError itself.
    return LoadValue(ctx, value, 0);
}

bool KwzParamArraySave(CKwzArchive& archive, const CKwzParameterArray& array, IKwzBinDataManager* manager,
                       IKwzShapeMapperCtx* mapper, void* target)
{
    // An empty wrapper skips the check and is written as count 0, whereas KwzParamSetSave refuses
    // an empty one.
    if (!array.IsEmpty() && !ArrayFits(array)) {
        KwzThrowLastError();
        return false;
    }
    Ctx ctx{archive, manager, mapper, target};
    return SaveArray(ctx, array);
}

bool KwzParamArrayLoad(CKwzArchive& archive, CKwzParam& value, IKwzBinDataManager* manager, IKwzShapeMapperCtx* mapper,
                       void* target)
{
    KwzParamClear(value);
    Ctx ctx{archive, manager, mapper, target};
    // Depth starts at 0 as for a top-level set, so the outermost array doesn't use up a nesting
    // level.
    return LoadArray(ctx, value, 0);
}
