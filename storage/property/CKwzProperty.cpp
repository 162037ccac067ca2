/*
 * Converts one typed value between the caller's form, the memory form in m_value and the stream
 * form. KindOf sorts the type codes into a few layouts, and setting, getting, writing and reading
 * all branch on them, so a new type code must fit each of these paths. Single wide texts are
 * re-encoded on their way to and from the stream; fixed values, counted bytes and vectors are
 * copied as they are. An empty m_value stands for a property without a value.
 */
#include "storage/property/CKwzProperty.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "foundation/KwzConvert.h"
#include "storage/cfb/PoleByteAccess.h"
#include "storage/property/KwzPropertyIO.h"
#include "storage/stream/CKwzBufIO.h"

namespace {

enum class Kind { Empty, Fixed, Bytes, WideMultiByte, WideUtf16, Unknown };

// The two wide kinds share one memory form and differ only in the stream, as multibyte text or as
// 16-bit units. A code with the kVector bit gives Unknown here, so callers test IsVector
// separately or strip the bit first.
Kind KindOf(uint32_t type)
{
    switch (type) {
        case 0: return Kind::Empty;
        case 2:
        case 11:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 20:
        case 64:
        case 72: return Kind::Fixed;
        case 30:
        case 65:
        case 70:
        case 71:
        case 75: return Kind::Bytes;
        case 8:
        case 66:
        case 67:
        case 68:
        case 69:
        case 73:
        case 74: return Kind::WideMultiByte;
        case 31: return Kind::WideUtf16;
        default: return Kind::Unknown;
    }
}

// Meaningful only for Kind::Fixed: the default covers the 8-byte types 5, 6, 7, 20 and 64, but
// would answer 8 for any other code too.
uint32_t FixedSize(uint32_t type)
{
    switch (type) {
        case 2:
        case 11: return 2;
        case 3:
        case 4: return 4;
        case 72: return 16;
        default: return 8;
    }
}

// 0x1003 is a vector of type 3; 0x1000 alone is not a vector, because type 0 has no element to
// repeat.
bool IsVector(uint32_t type)
{
    const uint32_t base = type & ~CKwzProperty::kVector;
    return (type & CKwzProperty::kVector) != 0 && base != 0 && KindOf(base) != Kind::Unknown;
}

void StoreU32(std::vector<uint8_t>& out, uint32_t value)
{
    KwzPropAppendU32(out, value);
}

// Bytes of one vector element in stream form at bytes.
size_t ElementSize(uint32_t base, const uint8_t* bytes)
{
    // The count of type 31 is in 16-bit units, that of the other counted types in bytes: a count
    // of 3 makes 4 + 6 = 10 bytes for type 31 and 4 + 3 = 7 for type 30. Elements follow each
    // other without padding.
    switch (KindOf(base)) {
        case Kind::Fixed: return FixedSize(base);
        case Kind::WideUtf16: return 4 + static_cast<size_t>(POLE::readU32(bytes)) * 2;
        default: return 4 + POLE::readU32(bytes);
    }
}

// One vector element read from the stream into out, in stream form.
bool ReadElement(CKwzBufIO& stream, uint32_t base, std::vector<uint8_t>& out)
{
    uint64_t size = 0;
    uint32_t count = 0;
    if (KindOf(base) == Kind::Fixed) {
        size = FixedSize(base);
    } else {
        if (!KwzPropReadU32(stream, count))
            return false;
        StoreU32(out, count);
        // Widened before doubling, since a count of 0x80000000 would wrap to 0 in 32 bits and pass
        // the check below.
        size = KindOf(base) == Kind::WideUtf16 ? uint64_t{count} * 2 : count;
    }
    // Must come before the resize: a count larger than the rest of the stream then fails without
    // that memory being allocated.
    if (size > KwzPropRemaining(stream))
        return false;
    const size_t at = out.size();
    out.resize(at + size);
    return KwzPropReadExact(stream, out.data() + at, static_cast<uint32_t>(size));
}

std::vector<uint16_t> ToUtf16(const wchar_t* text, size_t length)
{
    // Room for the worst case of two units (a surrogate pair) per character: 3 characters get 6
    // units, plus a last one that the converter is not given. The terminator is added after
    // trimming to what was written.
    std::vector<uint16_t> units(length * 2 + 1, 0);
    const wchar_t* source = text;
    uint16_t* target = units.data();
    size_t written = 0;
    _IntUTF32ToUTF16(&source, text + length, &target, units.data() + units.size() - 1, KWZ_UTF_LENIENT, &written);
    units.resize(written);
    units.push_back(0);
    return units;
}

std::wstring FromUtf16(const std::vector<uint16_t>& units)
{
    // The text ends at the first zero unit or, without one, at the end of the units, so a stored
    // terminator is optional. One unit gives at most one wide character, which makes length enough
    // room.
    size_t length = 0;
    while (length < units.size() && units[length] != 0)
        ++length;
    std::wstring text(length, L'\0');
    const uint16_t* source = units.data();
    wchar_t* target = text.data();
    size_t written = 0;
    _IntUTF16ToUTF32(&source, units.data() + length, &target, text.data() + length, KWZ_UTF_LENIENT, &written);
    text.resize(written);
    return text;
}

void StoreWide(std::vector<uint8_t>& out, const std::wstring& text)
{
    out.clear();
    StoreU32(out, static_cast<uint32_t>(text.size() + 1));
    const size_t at = out.size();
    // Zero-filled for one character more than is copied, which leaves the terminator in place:
    // "ab" is stored as the count 3 and three wide characters.
    out.resize(at + (text.size() + 1) * sizeof(wchar_t), 0);
    std::memcpy(out.data() + at, text.data(), text.size() * sizeof(wchar_t));
}

}  // namespace

CKwzProperty::CKwzProperty(uint32_t id, const void* value, uint32_t type)
{
    Set(id, value, type);
}

bool CKwzProperty::IsSupportedType(uint32_t type)
{
    return KindOf(type) != Kind::Unknown || IsVector(type);
}

bool CKwzProperty::Set(uint32_t id, const void* value, uint32_t type)
{
    // Id and type are taken over and the old value dropped before the type is checked, so a failed
    // call changes the property too.
    m_id = id;
    m_type = type;
    m_value.clear();
    if (!IsSupportedType(type))
        return false;
    if (value == nullptr || type == 0)
        return true;
    const auto* bytes = static_cast<const uint8_t*>(value);
    if (IsVector(type)) {
        const uint32_t base = type & ~kVector;
        // The caller passes no total size, so the elements are walked to add it up; every count in
        // the data must therefore be right. A vector of type 3 with 2 elements takes 4 + 4 + 4 =
        // 12 bytes.
        const uint32_t count = POLE::readU32(bytes);
        size_t size = 4;
        for (uint32_t i = 0; i < count; ++i)
            size += ElementSize(base, bytes + size);
        m_value.assign(bytes, bytes + size);
        return true;
    }
    switch (KindOf(type)) {
        case Kind::Fixed: m_value.assign(bytes, bytes + FixedSize(type)); break;
        case Kind::Bytes: {
            // Type 30 comes as a plain string and gets its count here: "abc" becomes the count 4
            // and 4 bytes. The other byte types bring their count along.
            if (type == 30) {
                const size_t length = std::strlen(static_cast<const char*>(value)) + 1;
                StoreU32(m_value, static_cast<uint32_t>(length));
                m_value.insert(m_value.end(), bytes, bytes + length);
            } else {
                m_value.assign(bytes, bytes + 4 + POLE::readU32(bytes));
            }
            break;
        }
        default: StoreWide(m_value, static_cast<const wchar_t*>(value)); break;
    }
    return true;
}

const void* CKwzProperty::Get(uint32_t* size) const
{
    uint32_t answer = 0;
    const void* at = nullptr;
    // The pointer answered leads into m_value, so it holds only until the property is set, read or
    // destroyed.
    if (!m_value.empty()) {
        const uint8_t* bytes = m_value.data();
        if (IsVector(m_type)) {
            at = bytes;
            answer = static_cast<uint32_t>(m_value.size());
        } else {
            switch (KindOf(m_type)) {
                case Kind::Fixed:
                    at = bytes;
                    answer = FixedSize(m_type);
                    break;
                case Kind::Bytes:
                    answer = POLE::readU32(bytes);
                    at = (m_type == 30 || m_type == 71) ? bytes + 4 : bytes;
                    break;
                case Kind::WideMultiByte:
                case Kind::WideUtf16:
                    answer = POLE::readU32(bytes) * static_cast<uint32_t>(sizeof(wchar_t));
                    at = bytes + 4;
                    break;
                default: break;
            }
        }
    }
    if (size != nullptr)
        *size = answer;
    return at;
}

bool CKwzProperty::GetStreamForm(std::vector<uint8_t>& out) const
{
    out.clear();
    if (!IsSupportedType(m_type))
        return false;
    StoreU32(out, m_type);
    // Vectors are already in stream form and can take the path of counted bytes. Type 0 matches no
    // branch below and writes its type code alone.
    const Kind kind = IsVector(m_type) ? Kind::Bytes : KindOf(m_type);
    if (kind == Kind::Fixed) {
        if (m_value.empty())
            out.resize(out.size() + FixedSize(m_type), 0);
        else
            out.insert(out.end(), m_value.begin(), m_value.end());
    } else if (kind == Kind::Bytes) {
        // Counted bytes and vectors are held in their stream form.
        if (m_value.empty())
            StoreU32(out, 0);
        else
            out.insert(out.end(), m_value.begin(), m_value.end());
    } else if (kind == Kind::WideMultiByte || kind == Kind::WideUtf16) {
        // The terminator that StoreWide adds is what lets wcslen stop here. An absent value is
        // written as empty text, with a count of 1 for the terminator.
        const wchar_t* text = m_value.empty() ? L"" : reinterpret_cast<const wchar_t*>(m_value.data() + 4);
        if (kind == Kind::WideMultiByte) {
            const std::string narrow = KwzPropToMultiByte(text, std::wcslen(text) * 4);
            StoreU32(out, static_cast<uint32_t>(narrow.size() + 1));
            out.insert(out.end(), narrow.begin(), narrow.end());
            out.push_back(0);
        } else {
            const std::vector<uint16_t> units = ToUtf16(text, std::wcslen(text));
            StoreU32(out, static_cast<uint32_t>(units.size()));
            for (uint16_t unit : units)
                KwzPropAppendU16(out, unit);
        }
    }
    KwzPropPad(out);
    return true;
}

bool CKwzProperty::WriteToStream(CKwzBufIO& stream) const
{
    std::vector<uint8_t> form;
    if (!GetStreamForm(form))
        return false;
    return stream.Write(form.data(), static_cast<uint32_t>(form.size())) == static_cast<int64_t>(form.size());
}

bool CKwzProperty::ReadFromStream(CKwzBufIO& stream)
{
    // The id is not part of this form and stays as it was. The value is built in a local and
    // stored only when complete, so a failure leaves the property without one. Padding behind the
    // value is not consumed.
    m_value.clear();
    uint32_t type = 0;
    if (!KwzPropReadU32(stream, type))
        return false;
    m_type = type;
    if (!IsSupportedType(type))
        return false;
    std::vector<uint8_t> value;
    if (IsVector(type)) {
        uint32_t count = 0;
        if (!KwzPropReadU32(stream, count))
            return false;
        // Every element takes at least 2 bytes of the stream.
        if (uint64_t{count} * 2 > KwzPropRemaining(stream))
            return false;
        StoreU32(value, count);
        for (uint32_t i = 0; i < count; ++i)
            if (!ReadElement(stream, type & ~kVector, value))
                return false;
        m_value = std::move(value);
        return true;
    }
    switch (KindOf(type)) {
        case Kind::Empty: return true;
        case Kind::Fixed:
        case Kind::Bytes:
            if (!ReadElement(stream, type, value))
                return false;
            m_value = std::move(value);
            return true;
        case Kind::WideMultiByte: {
            if (!ReadElement(stream, type, value))
                return false;
            std::wstring text;
            if (!KwzPropFromMultiByte(reinterpret_cast<const char*>(value.data() + 4), value.size() - 4, text))
                return false;
            StoreWide(m_value, text);
            return true;
        }
        case Kind::WideUtf16: {
            if (!ReadElement(stream, type, value))
                return false;
            // The first 4 bytes are the count: a count of 3 gives 10 bytes and (10 - 4) / 2 = 3
            // units.
            std::vector<uint16_t> units((value.size() - 4) / 2);
            for (size_t i = 0; i < units.size(); ++i)
                units[i] = POLE::readU16(value.data() + 4 + 2 * i);
            StoreWide(m_value, FromUtf16(units));
            return true;
        }
        default: return false;
    }
}
