// Member exchange tables: a record class describes its plain members in a static,
// zero-terminated table, and one call moves every member to or from a parameter set.
#pragma once

#include <cstdint>

class CKwzParameterSet;
class IKwzBinDataManager;

// Row kinds.
inline constexpr uint16_t KWZ_PF_END = 0;
inline constexpr uint16_t KWZ_PF_SET = 1;       // embedded record with its own table
inline constexpr uint16_t KWZ_PF_HANDLER = 2;   // the row's handler does the work
inline constexpr uint16_t KWZ_PF_HANDLER2 = 3;  // the same as KWZ_PF_HANDLER
inline constexpr uint16_t KWZ_PF_INT8 = 16;
inline constexpr uint16_t KWZ_PF_INT16 = 17;
inline constexpr uint16_t KWZ_PF_INT32 = 18;
inline constexpr uint16_t KWZ_PF_LONG = 19;
inline constexpr uint16_t KWZ_PF_UINT8 = 20;
inline constexpr uint16_t KWZ_PF_UINT16 = 21;
inline constexpr uint16_t KWZ_PF_UINT32 = 22;
inline constexpr uint16_t KWZ_PF_ULONG = 23;
inline constexpr uint16_t KWZ_PF_INT64 = 24;
inline constexpr uint16_t KWZ_PF_UINT64 = 25;
inline constexpr uint16_t KWZ_PF_FLOAT = 26;
inline constexpr uint16_t KWZ_PF_DOUBLE = 27;
inline constexpr uint16_t KWZ_PF_GUID = 28;
inline constexpr uint16_t KWZ_PF_SKIP = 48;     // accepted, nothing exchanged
inline constexpr uint16_t KWZ_PF_WBUFFER = 49;  // wchar_t[a]
inline constexpr uint16_t KWZ_PF_WHEAP = 50;    // wchar_t* owned by the record (_IntWcsdup / _IntFree)
inline constexpr uint16_t KWZ_PF_SKIP2 = 51;    // accepted, nothing exchanged
inline constexpr uint16_t KWZ_PF_STRING = 52;   // CKwzStringW
inline constexpr uint16_t KWZ_PF_BINDATA = 53;  // uint16_t payload id

// "None" for the a and b fields; "not a bit field" for position and width; the offset
// of a handler row.
inline constexpr int64_t KWZ_PF_NONE = -1;
inline constexpr uint8_t KWZ_PF_NOBIT = 255;
inline constexpr uint64_t KWZ_PF_NO_OFFSET = ~uint64_t{0};

// Item id of the store mode in a set exchanged through tables: 0 (or missing) stores
// every row; 2 stores only embedded records whose nested set is already in the set;
// any other value stores every row but embedded records whose nested set is missing.
inline constexpr uint32_t KWZ_PF_STORE_MODE_ID = 5;

// A handler row's work: (record, store, set, item id) -> success. Records write their
// handlers as member functions and put KwzParamHandler<Class, &Class::Member> in the row.
using KWZPARAMHANDLER = bool (*)(void* record, bool store, CKwzParameterSet& set, uint32_t id);
// Answers the binary-data manager for a kind-53 row.
using KWZPARAMDATAHANDLER = bool (*)(void* record, IKwzBinDataManager** manager);

template <class R, bool (R::*F)(bool, CKwzParameterSet&, uint32_t)>
bool KwzParamHandler(void* record, bool store, CKwzParameterSet& set, uint32_t id)
{
    return (static_cast<R*>(record)->*F)(store, set, id);
}

template <class R, bool (R::*F)(IKwzBinDataManager**)>
bool KwzParamDataHandler(void* record, IKwzBinDataManager** manager)
{
    return (static_cast<R*>(record)->*F)(manager);
}

// One row of a member table. Rows of kinds 16 to 28 are a bit field when bitPos is not
// KWZ_PF_NOBIT (kinds 16 to 25 only), else an array of a elements when a is not -1 and
// b is -1, else a scalar whose loaded value must lie in [a, b] (either end -1: open).
// Kinds of 32 bits and narrower, and the choice of form, read only a's low 32 bits.
struct KWZPARAMFIELD {
    uint32_t id;      // item id the member is stored under
    int64_t a;        // nested set id / buffer capacity / array count / minimum
    uint64_t offset;  // byte offset of the member in the record
    int64_t b;        // nested table address (KwzParamTableAddress) / maximum
    uint16_t kind;
    uint8_t bitPos;
    uint8_t bitWidth;
    KWZPARAMHANDLER handler;
    KWZPARAMDATAHANDLER dataHandler;
};

// The b field of a kind-1 row.
inline int64_t KwzParamTableAddress(const KWZPARAMFIELD* table)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(table));
}

// Moves every selected row between the record and the set: store true writes the
// record into the set, false applies the set to the record. False when the set
// wrapper is empty or the record or the table is null; the results of single rows are
// not reported.
bool KwzParamExchange(CKwzParameterSet& set, void* record, const KWZPARAMFIELD* table, bool store);
