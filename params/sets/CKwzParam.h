// Parameter values: one typed scalar, text, GUID, binary-data reference or nested
// container, as carried by every command argument and every property.
//
// Copying a value never copies what it points to: a copy is a borrowed view that never
// releases anything. Ownership moves only when a container stores a value, or when an
// owning CKwzParam is moved; deep copies are made only by KwzParamCopy.
#pragma once

#include <cstdint>

#include "foundation/KwzTypes.h"

class IKwzBinDataManager;
class IKwzParameterSet;
class IKwzParameterArray;

// Type codes. Codes 2 to 9 only label where a number came from: all of them hold a
// 32-bit number in the low half of the value.
inline constexpr uint16_t KWZ_PARAM_EMPTY = 0;
inline constexpr uint16_t KWZ_PARAM_STRING = 1;
inline constexpr uint16_t KWZ_PARAM_INT8 = 2;
inline constexpr uint16_t KWZ_PARAM_INT16 = 3;
inline constexpr uint16_t KWZ_PARAM_INT32 = 4;
inline constexpr uint16_t KWZ_PARAM_LONG = 5;
inline constexpr uint16_t KWZ_PARAM_UINT8 = 6;
inline constexpr uint16_t KWZ_PARAM_UINT16 = 7;
inline constexpr uint16_t KWZ_PARAM_UINT32 = 8;
inline constexpr uint16_t KWZ_PARAM_ULONG = 9;
inline constexpr uint16_t KWZ_PARAM_INT64 = 10;
inline constexpr uint16_t KWZ_PARAM_UINT64 = 11;  // also packed colours
inline constexpr uint16_t KWZ_PARAM_FLOAT = 12;
inline constexpr uint16_t KWZ_PARAM_DOUBLE = 13;
inline constexpr uint16_t KWZ_PARAM_GUID = 14;
inline constexpr uint16_t KWZ_PARAM_SET = 0x8000;
inline constexpr uint16_t KWZ_PARAM_ARRAY = 0x8001;
inline constexpr uint16_t KWZ_PARAM_BINDATA = 0x8002;

// Flag bit 0: the value is borrowed and this item never releases it.
inline constexpr uint16_t KWZ_PARAM_BORROWED = 0x0001;

// The plain record. The initialisers overwrite the whole record without releasing what
// it held, so they are applied to empty items only.
struct tagKWZPARAM {
    uint16_t type;
    uint16_t flags;
    // Numbers in place; text (wchar_t*), GUID (_GUID*), set and array pointers as
    // addresses; a payload id in the low half for binary data.
    uint64_t value;
    // Counts the payload's references; set for binary data only, never owned.
    IKwzBinDataManager* manager;

    void ParamInit(uint16_t code);
    void InitInt(uint16_t code, int32_t number);
    void InitUInt(uint16_t code, uint32_t number);
    void InitInt64(uint16_t code, int64_t number);
    void InitUInt64(uint16_t code, uint64_t number);
    void InitFloat(uint16_t code, float number);
    void InitDouble(uint16_t code, double number);
    // A heap copy of the text; false (item unchanged) when it cannot be made.
    bool InitString(const wchar_t* text);
    // A heap copy of the GUID; false (item unchanged) when it cannot be made.
    bool InitGUID(const _GUID& guid);
    // False (item unchanged) without a manager. Unless takeOver is set, one reference
    // is added to a non-zero payload and the manager's answer becomes the id held.
    bool _InitBinData(uint32_t id, IKwzBinDataManager* manager, bool takeOver);

    // Typed reads: 0, an empty text or the zero GUID when the type does not match.
    int32_t GetInt() const;
    uint32_t GetUInt() const;
    uint64_t GetUInt64() const;
    float GetFloat() const;
    double GetDouble() const;
    const wchar_t* GetString() const;
    _GUID GetGUID() const;
    // No reference is added.
    IKwzParameterSet* GetSet() const;
    IKwzParameterArray* GetArray() const;
    IKwzBinDataManager* GetBinDataManager() const { return manager; }
    // The payload id of a binary-data item; 0 for any other type.
    uint32_t GetBinData() const;

    bool IsBorrowed() const { return (flags & KWZ_PARAM_BORROWED) != 0; }
};

// A value with ownership: it releases what it owns when it goes out of scope.
class CKwzParam : public tagKWZPARAM {
public:
    CKwzParam() { ParamInit(KWZ_PARAM_EMPTY); }
    CKwzParam(uint16_t code, int32_t number) { InitInt(code, number); }
    CKwzParam(uint16_t code, uint32_t number) { InitUInt(code, number); }
    CKwzParam(uint16_t code, int64_t number) { InitInt64(code, number); }
    CKwzParam(uint16_t code, uint64_t number) { InitUInt64(code, number); }
    CKwzParam(uint16_t code, float number) { InitFloat(code, number); }
    CKwzParam(uint16_t code, double number) { InitDouble(code, number); }
    // Empty when the copy cannot be made.
    explicit CKwzParam(const wchar_t* text);
    explicit CKwzParam(const _GUID& guid);

    // A borrowed view of the source's value.
    CKwzParam(const CKwzParam& other);
    // Releases this item's own value, then becomes a borrowed view of the source's.
    CKwzParam& operator=(const CKwzParam& other);
    // Takes over what the source holds (owned or borrowed); the source becomes empty.
    CKwzParam(CKwzParam&& other) noexcept;
    CKwzParam& operator=(CKwzParam&& other) noexcept;
    ~CKwzParam();

    bool InitBinData(uint32_t id, IKwzBinDataManager* binDataManager, bool takeOver)
    {
        return _InitBinData(id, binDataManager, takeOver);
    }

    operator int() const { return GetInt(); }
    operator unsigned int() const { return GetUInt(); }
    operator uint64_t() const { return GetUInt64(); }
    operator _GUID() const { return GetGUID(); }
    operator const wchar_t*() const { return GetString(); }
    operator IKwzParameterSet*() const { return GetSet(); }
    operator IKwzParameterArray*() const { return GetArray(); }
};

// Releases the value unless the item is borrowed, then empties the item.
void KwzParamClear(tagKWZPARAM& item);
// Deep copy of the source's value into the destination, which then owns it; the
// destination's previous value is released. False when a copy cannot be made; the
// destination is then left as it was. The two may be the same item.
bool KwzParamCopy(tagKWZPARAM& destination, const tagKWZPARAM& source);

// The process-wide empty item answered for a missing item id or an index outside an
// array, so that typed reads can always be applied to the answer.
const tagKWZPARAM* KwzParamEmptyItem();
