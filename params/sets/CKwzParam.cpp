/*
 * Holds one typed value, such as a number, text, GUID, parameter set, array or binary data id, in
 * a record whose type code says how its value field is read. Unless the borrowed flag is set, the
 * record owns what it refers to. The Init methods overwrite without releasing, and the getters
 * answer zero, null or empty text for a type they do not read. Copying a CKwzParam yields a
 * borrowed view, moving one passes its state on, and KwzParamCopy makes a copy with its own hold.
 */
#include "params/sets/CKwzParam.h"

#include <cstring>
#include <new>

#include "engine/book/IKwzBinDataManager.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/IKwzParameterArray.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

template <class T>
T* PointerOf(const tagKWZPARAM& item)
{
    return reinterpret_cast<T*>(static_cast<uintptr_t>(item.value));
}

uint64_t AddressOf(const void* pointer)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
}

bool IsFloating(uint16_t code)
{
    return code == KWZ_PARAM_FLOAT || code == KWZ_PARAM_DOUBLE;
}

// Relies on the codes between these two being one unbroken run of small integer types.
bool IsSmallNumber(uint16_t code)
{
    return code >= KWZ_PARAM_INT8 && code <= KWZ_PARAM_ULONG;
}

// Releases what an owning item holds; the record itself is left as it was.
void ReleaseValue(tagKWZPARAM& item)
{
    if (item.IsBorrowed())
        return;
    switch (item.type) {
        // Each release has to match how the value was made: InitString uses _IntWcsdup and
        // InitGUID uses new.
        case KWZ_PARAM_STRING: _IntFree(PointerOf<wchar_t>(item)); break;
        case KWZ_PARAM_GUID: delete PointerOf<_GUID>(item); break;
        case KWZ_PARAM_SET:
            if (auto* set = PointerOf<IKwzParameterSet>(item))
                set->Release();
            break;
        case KWZ_PARAM_ARRAY:
            if (auto* array = PointerOf<IKwzParameterArray>(item))
                array->Release();
            break;
        case KWZ_PARAM_BINDATA:
            // Id 0 holds no reference; _InitBinData skips AddRefData for it likewise.
            if (static_cast<uint32_t>(item.value) != 0 && item.manager)
                item.manager->ReleaseData(static_cast<uint32_t>(item.value));
            break;
        default: break;
    }
}

// A borrowed view of the source in a plain record.
void CopyView(tagKWZPARAM& destination, const tagKWZPARAM& source)
{
    // No reference is added, so the view is good only while the owner keeps the value; a view of a
    // view is borrowed too.
    destination.type = source.type;
    destination.flags = source.flags | KWZ_PARAM_BORROWED;
    destination.value = source.value;
    destination.manager = source.manager;
}

// Whether two records address the same held value, so that releasing one would leave
// the other dangling.
bool SameValue(const tagKWZPARAM& a, const tagKWZPARAM& b)
{
    return a.type == b.type && a.value == b.value && a.manager == b.manager;
}

const wchar_t kEmptyText[] = L"";
const tagKWZPARAM kEmptyItem = {KWZ_PARAM_EMPTY, 0, 0, nullptr};

}  // namespace

// Frees nothing: a pointer still held by the record is lost here. Zero flags also make the record
// the owner of whatever is stored next.
void tagKWZPARAM::ParamInit(uint16_t code)
{
    type = code;
    flags = 0;
    value = 0;
    manager = nullptr;
}

void tagKWZPARAM::InitInt(uint16_t code, int32_t number)
{
    ParamInit(code);
    // The cast to 32 bits leaves the upper half zero: -1 is stored as 4294967295, which GetInt
    // turns back into -1 and GetUInt returns as it is.
    value = static_cast<uint32_t>(number);
}

void tagKWZPARAM::InitUInt(uint16_t code, uint32_t number)
{
    ParamInit(code);
    value = number;
}

void tagKWZPARAM::InitInt64(uint16_t code, int64_t number)
{
    ParamInit(code);
    value = static_cast<uint64_t>(number);
}

void tagKWZPARAM::InitUInt64(uint16_t code, uint64_t number)
{
    ParamInit(code);
    value = number;
}

void tagKWZPARAM::InitFloat(uint16_t code, float number)
{
    ParamInit(code);
    uint32_t bits = 0;
    // The bits are kept, not the number converted: 1.0f is stored as 0x3F800000 with the upper
    // half zero.
    std::memcpy(&bits, &number, sizeof bits);
    value = bits;
}

void tagKWZPARAM::InitDouble(uint16_t code, double number)
{
    ParamInit(code);
    std::memcpy(&value, &number, sizeof value);
}

bool tagKWZPARAM::InitString(const wchar_t* text)
{
    // Copied before the record is touched, so a failure leaves it as it was.
    wchar_t* copy = _IntWcsdup(text);
    if (!copy)
        return false;
    ParamInit(KWZ_PARAM_STRING);
    value = AddressOf(copy);
    return true;
}

bool tagKWZPARAM::InitGUID(const _GUID& guid)
{
    auto* copy = new (std::nothrow) _GUID(guid);
    if (!copy) {
        _IntSetLastError(2);
        return false;
    }
    ParamInit(KWZ_PARAM_GUID);
    value = AddressOf(copy);
    return true;
}

bool tagKWZPARAM::_InitBinData(uint32_t id, IKwzBinDataManager* binDataManager, bool takeOver)
{
    if (!binDataManager)
        return false;
    // With takeOver the caller's own reference passes to the item; otherwise a new one is taken,
    // and the id that AddRefData answers is the one stored.
    if (!takeOver && id != 0)
        id = binDataManager->AddRefData(id);
    ParamInit(KWZ_PARAM_BINDATA);
    value = id;
    manager = binDataManager;
    return true;
}

int32_t tagKWZPARAM::GetInt() const
{
    return IsSmallNumber(type) ? static_cast<int32_t>(static_cast<uint32_t>(value)) : 0;
}

uint32_t tagKWZPARAM::GetUInt() const
{
    return IsSmallNumber(type) ? static_cast<uint32_t>(value) : 0;
}

uint64_t tagKWZPARAM::GetUInt64() const
{
    // There is no conversion between widths: an item of the small integer types reads as 0 here,
    // and a 64-bit one as 0 through GetInt.
    return type == KWZ_PARAM_INT64 || type == KWZ_PARAM_UINT64 ? value : 0;
}

// The two floating types read each other by conversion.
float tagKWZPARAM::GetFloat() const
{
    if (type == KWZ_PARAM_DOUBLE)
        return static_cast<float>(GetDouble());
    if (type != KWZ_PARAM_FLOAT)
        return 0.0f;
    const auto bits = static_cast<uint32_t>(value);
    float number = 0.0f;
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

double tagKWZPARAM::GetDouble() const
{
    if (type == KWZ_PARAM_FLOAT)
        return static_cast<double>(GetFloat());
    if (!IsFloating(type))
        return 0.0;
    double number = 0.0;
    std::memcpy(&number, &value, sizeof number);
    return number;
}

const wchar_t* tagKWZPARAM::GetString() const
{
    const wchar_t* text = type == KWZ_PARAM_STRING ? PointerOf<const wchar_t>(*this) : nullptr;
    return text ? text : kEmptyText;
}

_GUID tagKWZPARAM::GetGUID() const
{
    const _GUID* guid = type == KWZ_PARAM_GUID ? PointerOf<const _GUID>(*this) : nullptr;
    return guid ? *guid : _GUID{};
}

IKwzParameterSet* tagKWZPARAM::GetSet() const
{
    return type == KWZ_PARAM_SET ? PointerOf<IKwzParameterSet>(*this) : nullptr;
}

IKwzParameterArray* tagKWZPARAM::GetArray() const
{
    return type == KWZ_PARAM_ARRAY ? PointerOf<IKwzParameterArray>(*this) : nullptr;
}

uint32_t tagKWZPARAM::GetBinData() const
{
    return type == KWZ_PARAM_BINDATA ? static_cast<uint32_t>(value) : 0;
}

CKwzParam::CKwzParam(const wchar_t* text)
{
    // The record must be a valid empty item before InitString, whose failure is not reported: the
    // destructor then finds nothing to release.
    ParamInit(KWZ_PARAM_EMPTY);
    InitString(text);
}

CKwzParam::CKwzParam(const _GUID& guid)
{
    ParamInit(KWZ_PARAM_EMPTY);
    InitGUID(guid);
}

CKwzParam::CKwzParam(const CKwzParam& other) : tagKWZPARAM()
{
    // Unlike KwzParamCopy this makes a view, so other's value must outlive the new item.
    CopyView(*this, other);
}

CKwzParam& CKwzParam::operator=(const CKwzParam& other)
{
    // Assigning a view of what this item already holds changes nothing: releasing
    // first would leave both records pointing at freed memory.
    if (SameValue(*this, other))
        return *this;
    ReleaseValue(*this);
    CopyView(*this, other);
    return *this;
}

CKwzParam::CKwzParam(CKwzParam&& other) noexcept : tagKWZPARAM(other)
{
    other.ParamInit(KWZ_PARAM_EMPTY);
}

CKwzParam& CKwzParam::operator=(CKwzParam&& other) noexcept
{
    if (this == &other)
        return *this;
    // A view of this item's own value brings nothing to take over.
    if (!(SameValue(*this, other) && !IsBorrowed() && other.IsBorrowed())) {
        ReleaseValue(*this);
        // When this item is the view and other the owner, the release above does nothing and
        // ownership arrives with the flags. In the opposite case, skipped here, this item keeps
        // owning and only the view is emptied.
        static_cast<tagKWZPARAM&>(*this) = other;
    }
    other.ParamInit(KWZ_PARAM_EMPTY);
    return *this;
}

CKwzParam::~CKwzParam()
{
    ReleaseValue(*this);
}

// A plain record does not release its value by itself, unlike CKwzParam, so its holder calls this
// when done.
void KwzParamClear(tagKWZPARAM& item)
{
    ReleaseValue(item);
    item.ParamInit(KWZ_PARAM_EMPTY);
}

bool KwzParamCopy(tagKWZPARAM& destination, const tagKWZPARAM& source)
{
    // The copy is made whole before the destination lets go of its value, so a failed
    // copy loses nothing and copying an item onto itself reads no freed memory.
    tagKWZPARAM copy = kEmptyItem;
    switch (source.type) {
        case KWZ_PARAM_STRING:
            if (!copy.InitString(source.GetString()))
                return false;
            break;
        case KWZ_PARAM_GUID:
            if (!copy.InitGUID(source.GetGUID()))
                return false;
            break;
        case KWZ_PARAM_SET: {
            IKwzParameterSet* set = source.GetSet();
            IKwzParameterSet* clone = set ? set->Clone() : nullptr;
            if (!clone)
                return false;
            copy.ParamInit(KWZ_PARAM_SET);
            copy.value = AddressOf(clone);
            break;
        }
        case KWZ_PARAM_ARRAY: {
            IKwzParameterArray* array = source.GetArray();
            IKwzParameterArray* clone = array ? array->Clone() : nullptr;
            if (!clone)
                return false;
            copy.ParamInit(KWZ_PARAM_ARRAY);
            copy.value = AddressOf(clone);
            break;
        }
        case KWZ_PARAM_BINDATA:
            // The copy asks the same manager for a further reference; an item without a manager
            // cannot be copied.
            if (!copy._InitBinData(source.GetBinData(), source.manager, false))
                return false;
            break;
        default:
            // Plain numbers hold nothing to release: a view of them is a full copy.
            CopyView(copy, source);
            break;
    }
    ReleaseValue(destination);
    // Plain assignment hands the hold over; the local copy releases nothing when it goes out of
    // scope.
    destination = copy;
    return true;
}

const tagKWZPARAM* KwzParamEmptyItem()
{
    return &kEmptyItem;
}
