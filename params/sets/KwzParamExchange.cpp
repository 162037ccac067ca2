/*
 * Copies values between a plain record and a parameter set, in either direction, as directed by a
 * table of rows. KwzParamExchange walks the table, IsSelected filters rows when storing, and
 * ExchangeRow picks the routine for the row's kind; nested sets come back to KwzParamExchange with
 * their own table. The row fields a and b change meaning with the kind: limits of a number, an
 * element count, a buffer capacity, or a set id and a table address. Loading changes the record in
 * place, so members that own memory or payloads must be valid beforehand.
 */
#include "params/sets/KwzParamExchange.h"

#include <cstring>
#include <cwchar>
#include <type_traits>

#include "engine/book/IKwzBinDataManager.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"
#include "foundation/KwzStrUtil.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The integer kinds 16 to 25: member width in bytes, signedness, type code.
struct IntKind {
    unsigned bytes;
    bool isSigned;
    uint16_t code;
};

bool IsIntKind(uint16_t kind)
{
    return kind >= KWZ_PF_INT8 && kind <= KWZ_PF_UINT64;
}

IntKind IntKindOf(uint16_t kind)
{
    // The order must follow the kind codes, because the kind minus KWZ_PF_INT8 is the index: kind
    // 16 takes the first entry and kind 25 the last. Call IsIntKind first, as nothing here checks
    // the index.
    static const IntKind kinds[] = {
        {1, true, KWZ_PARAM_INT8},    {2, true, KWZ_PARAM_INT16},  {4, true, KWZ_PARAM_INT32},
        {4, true, KWZ_PARAM_LONG},    {1, false, KWZ_PARAM_UINT8}, {2, false, KWZ_PARAM_UINT16},
        {4, false, KWZ_PARAM_UINT32}, {4, false, KWZ_PARAM_ULONG}, {8, true, KWZ_PARAM_INT64},
        {8, false, KWZ_PARAM_UINT64},
    };
    return kinds[kind - KWZ_PF_INT8];
}

// Members are read and written through memcpy: records give no alignment promise.
uint64_t ReadRaw(const uint8_t* at, unsigned bytes)
{
    switch (bytes) {
        case 1: {
            uint8_t v;
            std::memcpy(&v, at, 1);
            return v;
        }
        case 2: {
            uint16_t v;
            std::memcpy(&v, at, 2);
            return v;
        }
        case 4: {
            uint32_t v;
            std::memcpy(&v, at, 4);
            return v;
        }
        default: {
            uint64_t v;
            std::memcpy(&v, at, 8);
            return v;
        }
    }
}

// Only the low bytes are kept: 300 written to a one-byte member becomes 44.
void WriteRaw(uint8_t* at, unsigned bytes, uint64_t value)
{
    switch (bytes) {
        case 1: {
            const auto v = static_cast<uint8_t>(value);
            std::memcpy(at, &v, 1);
            break;
        }
        case 2: {
            const auto v = static_cast<uint16_t>(value);
            std::memcpy(at, &v, 2);
            break;
        }
        case 4: {
            const auto v = static_cast<uint32_t>(value);
            std::memcpy(at, &v, 4);
            break;
        }
        default: std::memcpy(at, &value, 8); break;
    }
}

uint64_t Mask(unsigned bits)
{
    // Shifting a 64-bit value by 64 is undefined in C++, so the full width is answered separately.
    // Mask(5) is 31.
    return bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
}

// Sign-extends the low `bits` bits of value to 64 bits.
uint64_t SignExtend(uint64_t value, unsigned bits)
{
    if (bits >= 64)
        return value;
    // Needs at least 1 bit. With 3 bits and value 6, sign is 4, 6 ^ 4 is 2, and 2 - 4 gives -2;
    // value 3 gives 7 - 4, which is 3 again.
    const uint64_t sign = uint64_t{1} << (bits - 1);
    value &= Mask(bits);
    return (value ^ sign) - sign;
}

// The range test of a loaded number. Kinds of 32 bits and narrower compare the low 32
// bits of value and of the row's limits; -1 leaves that end open.
bool InRange(const KWZPARAMFIELD& row, const IntKind& k, uint64_t value)
{
    if (k.bytes <= 4) {
        const auto lo = static_cast<int32_t>(row.a);
        const auto hi = static_cast<int32_t>(row.b);
        if (k.isSigned) {
            // As -1 means open, it cannot serve as a limit itself: a of -1 with b of 10 accepts
            // -50.
            const auto v = static_cast<int32_t>(value);
            return (lo == -1 || v >= lo) && (hi == -1 || v <= hi);
        }
        const auto v = static_cast<uint32_t>(value);
        // The limits are tested for -1 while still signed; cast first, an open lower end would
        // turn into 4294967295 and refuse nearly every value.
        return (lo == -1 || v >= static_cast<uint32_t>(lo)) && (hi == -1 || v <= static_cast<uint32_t>(hi));
    }
    if (k.isSigned) {
        const auto v = static_cast<int64_t>(value);
        return (row.a == -1 || v >= row.a) && (row.b == -1 || v <= row.b);
    }
    return (row.a == -1 || value >= static_cast<uint64_t>(row.a)) &&
           (row.b == -1 || value <= static_cast<uint64_t>(row.b));
}

bool IsArrayRow(const KWZPARAMFIELD& row)
{
    // A count in a with -1 in b marks an array. A scalar row therefore cannot have a lower limit
    // alone: a of 5 with b of -1 means five elements, not "at least 5".
    return static_cast<int32_t>(row.a) != -1 && row.b == -1;
}

bool IsBitFieldRow(const KWZPARAMFIELD& row)
{
    // Bit 0 is a real position, so a row without a bit field carries KWZ_PF_NOBIT instead.
    return row.bitPos != KWZ_PF_NOBIT && IsIntKind(row.kind);
}

bool StoreNumber(CKwzParameterSet& set, uint32_t id, uint16_t code, uint64_t value)
{
    if (code == KWZ_PARAM_INT64 || code == KWZ_PARAM_UINT64)
        return set.SetUInt64(id, code, value);
    // Cutting to 32 bits loses nothing for the narrower codes: a sign-extended -5 becomes
    // 0xFFFFFFFB, which still reads as -5 in 32 bits.
    return set.SetUInt(id, code, static_cast<uint32_t>(value));
}

bool ExchangeIntScalar(CKwzParameterSet& set, uint8_t* member, const KWZPARAMFIELD& row, bool store)
{
    const IntKind k = IntKindOf(row.kind);
    if (store) {
        uint64_t value = ReadRaw(member, k.bytes);
        // A one-byte member holding 0xFB is stored as -5, not as 251.
        if (k.isSigned)
            value = SignExtend(value, k.bytes * 8);
        return StoreNumber(set, row.id, k.code, value);
    }
    const uint64_t value = k.bytes == 8 ? set.GetUInt64(row.id) : set.GetUInt(row.id);
    // The test comes before the write, so a refused number leaves the member as it was.
    if (!InRange(row, k, value))
        return false;
    WriteRaw(member, k.bytes, value);
    return true;
}

// A bit field stored narrower than 33 bits comes back as a 32-bit number even for a
// 64-bit member, so the loaded number is taken from whichever form the item holds.
uint64_t LoadBitFieldValue(const CKwzParameterSet& set, uint32_t id, const IntKind& k)
{
    if (k.bytes <= 4)
        return set.GetUInt(id);
    const uint16_t type = set.GetType(id);
    if (type == KWZ_PARAM_INT64 || type == KWZ_PARAM_UINT64)
        return set.GetUInt64(id);
    // Reading through GetInt widens a negative number with its sign, which the 64-bit comparison
    // in InRange depends on; through GetUInt, -1 would arrive as 4294967295.
    if (k.isSigned)
        return static_cast<uint64_t>(static_cast<int64_t>(set.GetInt(id)));
    return set.GetUInt(id);
}

bool ExchangeBitField(CKwzParameterSet& set, uint8_t* member, const KWZPARAMFIELD& row, bool store)
{
    const IntKind k = IntKindOf(row.kind);
    const unsigned pos = row.bitPos;
    const unsigned width = row.bitWidth;
    // A field that does not lie inside the member is a broken row, not a shift to try.
    if (width == 0 || pos + width > k.bytes * 8)
        return false;
    const uint64_t mask = Mask(width);
    // Both directions need the whole member: storing cuts the field out of it, and loading must
    // put the neighbouring bits back.
    const uint64_t raw = ReadRaw(member, k.bytes);
    if (store) {
        uint64_t value = (raw >> pos) & mask;
        if (k.isSigned)
            value = SignExtend(value, width);
        // The type code follows the width of the field, not of the member: a signed 5-bit field in
        // a 4-byte member is stored as KWZ_PARAM_INT8.
        uint16_t code;
        if (width <= 8)
            code = k.isSigned ? KWZ_PARAM_INT8 : KWZ_PARAM_UINT8;
        else if (width <= 16)
            code = k.isSigned ? KWZ_PARAM_INT16 : KWZ_PARAM_UINT16;
        else if (width <= 32)
            code = k.isSigned ? KWZ_PARAM_INT32 : KWZ_PARAM_UINT32;
        else
            code = k.isSigned ? KWZ_PARAM_INT64 : KWZ_PARAM_UINT64;
        return StoreNumber(set, row.id, code, value);
    }
    const uint64_t value = LoadBitFieldValue(set, row.id, k);
    if (!InRange(row, k, value))
        return false;
    // Clears the field's bits, then sets the new ones. With position 4, width 3, member 0xFF and
    // value 2, 0xFF & ~0x70 is 0x8F, and adding 0x20 gives 0xAF. Masking the value keeps the sign
    // bits of a negative number out of the fields above.
    WriteRaw(member, k.bytes, (raw & ~(mask << pos)) | ((value & mask) << pos));
    return true;
}

// The frame of an array row of row.a elements. Storing fills the nested array (the one
// already in the set, or a new one) element by element and stops at the first element
// that fails; loading reads the elements of the array the set holds and leaves the
// member as it is when the set holds none.
template <class StoreElement, class LoadElement>
bool ExchangeArray(CKwzParameterSet& set, const KWZPARAMFIELD& row, bool store, StoreElement storeElement,
                   LoadElement loadElement)
{
    const auto count = static_cast<int32_t>(row.a);
    if (count < 0)
        return false;
    CKwzParameterArray array;
    if (store) {
        // An array already in the set is not resized here, so elements it has beyond count stay as
        // they are.
        if (!set.GetItemArray(row.id, array) && !set.CreateItemArray(row.id, count, array))
            return false;
        for (int32_t i = 0; i < count; ++i) {
            if (!storeElement(array, i))
                return false;
        }
        return true;
    }
    if (!set.GetItemArray(row.id, array))
        return true;
    // The row's count decides how many elements are written to the record, whatever length the
    // array has.
    for (int32_t i = 0; i < count; ++i)
        loadElement(array, i);
    return true;
}

bool ExchangeIntArray(CKwzParameterSet& set, uint8_t* member, const KWZPARAMFIELD& row, bool store)
{
    const IntKind k = IntKindOf(row.kind);
    // Elements lie one after another without gaps, so element 3 of a 2-byte kind starts 6 bytes
    // into the member.
    const auto element = [member, &k](int32_t i) { return member + static_cast<size_t>(i) * k.bytes; };
    return ExchangeArray(
        set, row, store,
        [&](CKwzParameterArray& array, int32_t i) {
            const uint64_t raw = ReadRaw(element(i), k.bytes);
            if (k.bytes == 8 && k.isSigned)
                return array.SetInt64(i, k.code, static_cast<int64_t>(raw));
            if (k.bytes == 8)
                return array.SetUInt64(i, k.code, raw);
            if (k.isSigned)
                return array.SetInt(i, k.code, static_cast<int32_t>(SignExtend(raw, k.bytes * 8)));
            return array.SetUInt(i, k.code, static_cast<uint32_t>(raw));
        },
        [&](const CKwzParameterArray& array, int32_t i) {
            // Elements get no range test, because a and b are already used for the count and the
            // array mark.
            WriteRaw(element(i), k.bytes, k.bytes == 8 ? array.GetUInt64(i) : array.GetUInt(i));
        });
}

// Kinds 26 to 28: float, double and GUID members, as a scalar or an array.
template <class T>
bool ExchangeValue(CKwzParameterSet& set, uint8_t* member, const KWZPARAMFIELD& row, bool store)
{
    // The same two helpers serve sets and arrays, whose accessors share names; the key is an item
    // id for a set and an index for an array.
    const auto put = [](auto& target, auto key, const T& v) {
        if constexpr (std::is_same_v<T, float>)
            return target.SetFloat(key, KWZ_PARAM_FLOAT, v);
        else if constexpr (std::is_same_v<T, double>)
            return target.SetDouble(key, KWZ_PARAM_DOUBLE, v);
        else
            return target.SetGUID(key, v);
    };
    const auto get = [](const auto& source, auto key) -> T {
        if constexpr (std::is_same_v<T, float>)
            return source.GetFloat(key);
        else if constexpr (std::is_same_v<T, double>)
            return source.GetDouble(key);
        else
            return source.GetGUID(key);
    };
    // Limits have no effect for these kinds; a and b are looked at only to tell an array from a
    // scalar.
    if (!IsArrayRow(row)) {
        T value;
        if (store) {
            std::memcpy(&value, member, sizeof(T));
            return put(set, row.id, value);
        }
        value = get(set, row.id);
        std::memcpy(member, &value, sizeof(T));
        return true;
    }
    return ExchangeArray(
        set, row, store,
        [&](CKwzParameterArray& array, int32_t i) {
            T value;
            std::memcpy(&value, member + static_cast<size_t>(i) * sizeof(T), sizeof(T));
            return put(array, int64_t{i}, value);
        },
        [&](const CKwzParameterArray& array, int32_t i) {
            const T value = get(array, int64_t{i});
            std::memcpy(member + static_cast<size_t>(i) * sizeof(T), &value, sizeof(T));
        });
}

const wchar_t* TextOf(const CKwzParameterSet& set, uint32_t id)
{
    // The load paths below pass the result straight to copying functions, so a missing text is
    // turned into an empty one here.
    const wchar_t* text = set.GetString(id);
    return text ? text : L"";
}

bool ExchangeTextBuffer(CKwzParameterSet& set, uint8_t* member, const KWZPARAMFIELD& row, bool store)
{
    // The capacity counts characters, not bytes.
    const auto capacity = static_cast<int32_t>(row.a);
    if (capacity <= 0)
        return false;
    auto* buffer = reinterpret_cast<wchar_t*>(member);
    if (store) {
        // The buffer's capacity bounds the read, terminated or not.
        CKwzStringW text;
        if (!text.Assign(buffer, static_cast<long>(wcsnlen(buffer, static_cast<size_t>(capacity)))))
            return false;
        return set.SetString(row.id, text);
    }
    CommonMain::Util::StringUtil::Ustrlcpy(buffer, TextOf(set, row.id), static_cast<size_t>(capacity));
    return true;
}

bool ExchangeHeapText(CKwzParameterSet& set, uint8_t* member, const KWZPARAMFIELD& row, bool store)
{
    wchar_t* held;
    std::memcpy(&held, member, sizeof held);
    // A null member is stored as an empty text, so null and empty are the same once loaded back.
    if (store)
        return set.SetString(row.id, held ? held : L"");
    wchar_t* copy = _IntWcsdup(TextOf(set, row.id));
    if (!copy)
        return false;
    // The old text is freed only after the copy exists, so a failed allocation leaves the member
    // intact. The member owns its text: before a load it must hold a pointer that _IntFree
    // accepts, not uninitialised bytes.
    _IntFree(held);
    std::memcpy(member, &copy, sizeof copy);
    return true;
}

bool ExchangeString(CKwzParameterSet& set, uint8_t* member, const KWZPARAMFIELD& row, bool store)
{
    // The member must be a constructed CKwzStringW, since it is used as a live object in both
    // directions.
    auto* text = reinterpret_cast<CKwzStringW*>(member);
    if (store)
        return set.SetString(row.id, *text);
    return *text = TextOf(set, row.id);
}

bool ExchangeBinData(CKwzParameterSet& set, void* record, uint8_t* member, const KWZPARAMFIELD& row, bool store)
{
    uint16_t held;
    std::memcpy(&held, member, sizeof held);
    if (store) {
        // When storing, the record's own handler names the manager; when loading, the manager
        // comes from the stored item. Without one the row fails and the member stays.
        IKwzBinDataManager* manager = nullptr;
        if (!row.dataHandler || !row.dataHandler(record, &manager))
            return false;
        return set.SetBinData(row.id, held, manager);
    }
    const uint32_t id = set.GetBinData(row.id);
    IKwzBinDataManager* manager = set.GetBinDataManager(row.id);
    if (!manager)
        return false;
    // The new reference is taken before the old one is released. If both name the same payload,
    // releasing first could drop its last reference. The id that AddRefData answers is the one
    // written to the member.
    const uint32_t taken = id != 0 ? manager->AddRefData(id) : 0;
    // The member holds 16 bits: a payload it cannot name keeps the old one rather than
    // pointing the record at a different payload.
    if (taken > 0xFFFF) {
        manager->ReleaseData(taken);
        return false;
    }
    if (held != 0)
        manager->ReleaseData(held);
    const auto now = static_cast<uint16_t>(taken);
    std::memcpy(member, &now, sizeof now);
    // A payload id of 0 still releases the old payload and clears the member, yet answers false.
    return now != 0;
}

bool ExchangeRow(CKwzParameterSet& set, void* record, const KWZPARAMFIELD& row, bool store)
{
    // An item missing from the set leaves the member at its present value when loading, so
    // defaults put into the record beforehand survive. Handlers are not called for missing items
    // either.
    if (!store && !set.ItemExist(row.id))
        return false;
    // Handler rows name no member: their offset would point far outside the record.
    uint8_t* member = row.offset == KWZ_PF_NO_OFFSET ? nullptr : static_cast<uint8_t*>(record) + row.offset;
    switch (row.kind) {
        case KWZ_PF_SET: {
            CKwzParameterSet nested;
            if (!set.GetItemSet(row.id, nested)) {
                // Only storing creates a missing nested set, with the set id taken from a.
                if (!store || !set.CreateItemSet(row.id, static_cast<uint32_t>(row.a), nested))
                    return false;
            }
            // The member is the nested record itself, so offsets in the nested table count from
            // its start. The address of that table travels in b.
            return KwzParamExchange(nested, member,
                                    reinterpret_cast<const KWZPARAMFIELD*>(static_cast<intptr_t>(row.b)), store);
        }
        // Handlers get the whole record and the outer set, and move the data themselves in the
        // direction given by store.
        case KWZ_PF_HANDLER:
        case KWZ_PF_HANDLER2: return row.handler && row.handler(record, store, set, row.id);
        case KWZ_PF_FLOAT: return ExchangeValue<float>(set, member, row, store);
        case KWZ_PF_DOUBLE: return ExchangeValue<double>(set, member, row, store);
        case KWZ_PF_GUID: return ExchangeValue<_GUID>(set, member, row, store);
        case KWZ_PF_WBUFFER: return ExchangeTextBuffer(set, member, row, store);
        case KWZ_PF_WHEAP: return ExchangeHeapText(set, member, row, store);
        case KWZ_PF_STRING: return ExchangeString(set, member, row, store);
        case KWZ_PF_BINDATA: return ExchangeBinData(set, record, member, row, store);
        default: break;
    }
    if (!IsIntKind(row.kind))
        return false;
    // Bit fields are tested before arrays: a bit field with only a lower limit has -1 in b and
    // would otherwise be taken for an array.
    if (IsBitFieldRow(row))
        return ExchangeBitField(set, member, row, store);
    if (IsArrayRow(row))
        return ExchangeIntArray(set, member, row, store);
    return ExchangeIntScalar(set, member, row, store);
}

// Whether a row takes part under the store mode.
bool IsSelected(const CKwzParameterSet& set, const KWZPARAMFIELD& row, uint32_t mode)
{
    if (mode == 0)
        return true;
    // Mode 2 stores only nested sets that are already present. Any other mode but 0 stores the
    // plain rows as well, and still skips nested sets that are absent, so none is created.
    const bool nestedPresent = row.kind == KWZ_PF_SET && set.GetSet(row.id) != nullptr;
    if (mode == 2)
        return nestedPresent;
    return row.kind != KWZ_PF_SET || nestedPresent;
}

}  // namespace

// True means that the table was walked, not that every row succeeded: a failing row is passed over
// and the rest still run. The table must end with a KWZ_PF_END row, the only thing that stops the
// loop.
bool KwzParamExchange(CKwzParameterSet& set, void* record, const KWZPARAMFIELD* table, bool store)
{
    if (set.IsEmpty() || !record || !table)
        return false;
    // The mode is an item of the set being filled, so each nested set is governed by its own.
    // Loading uses 0, which selects every row.
    const uint32_t mode = store ? set.GetUInt(KWZ_PF_STORE_MODE_ID) : 0;
    for (const KWZPARAMFIELD* row = table; row->kind != KWZ_PF_END; ++row) {
        if (IsSelected(set, *row, mode))
            ExchangeRow(set, record, *row, store);
    }
    return true;
}
