// One typed property of a property set: its id, its variant type code (0x1000 marks a
// vector) and its value.
//
// In memory the value is kept as its stream form without padding (a fixed-size value
// as its bytes, a counted value as a 32-bit count followed by its data, a vector as a
// 32-bit element count followed by the elements in stream form), except that wide
// text types keep a 32-bit character count (terminator included) followed by wide
// characters.
#pragma once

#include <cstdint>
#include <vector>

class CKwzBufIO;

class CKwzProperty {
public:
    static constexpr uint32_t kVector = 0x1000;

    // A null value or type 0 makes an empty property.
    explicit CKwzProperty(uint32_t id = 0, const void* value = nullptr, uint32_t type = 0);

    // Values: a pointer to the value for fixed-size types; a zero-terminated narrow
    // string for 30; a zero-terminated wide string for 8, 31, 66 to 69, 73 and 74; a
    // 32-bit byte count followed by the bytes for 65, 70, 71 and 75; the memory form
    // for vectors. An unsupported type fails and leaves the property without a value.
    bool Set(uint32_t id, const void* value, uint32_t type);
    // Replaces the value, keeping the type.
    bool SetValue(const void* value) { return Set(m_id, value, m_type); }
    // Fixed-size types: the value; wide text: the characters after the count (size in
    // bytes of wide characters, terminator included); 30 and 71: the bytes after the
    // count (size = the count); 65, 70, 75: the count itself (size = the count);
    // vectors: the element count (size = the whole vector). Null when empty.
    const void* Get(uint32_t* size) const;
    uint32_t GetID() const { return m_id; }
    uint32_t GetType() const { return m_type; }

    // Type and value as the stream holds them, padded to a multiple of 4.
    bool GetStreamForm(std::vector<uint8_t>& out) const;
    bool WriteToStream(CKwzBufIO& stream) const;
    // Type and value at the stream's position; unknown types and values that run
    // beyond the stream fail.
    bool ReadFromStream(CKwzBufIO& stream);

    static bool IsSupportedType(uint32_t type);

private:
    uint32_t m_id = 0;
    uint32_t m_type = 0;
    std::vector<uint8_t> m_value;
};
