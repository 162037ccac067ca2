// One key of the in-memory Windows-style registry and its typed values. Keys form a
// tree through first-child and sibling links; the registry store owns every key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Value types.
inline constexpr uint32_t KWZ_REG_SZ = 1;  // text: UTF-8 bytes with their terminator
inline constexpr uint32_t KWZ_REG_BINARY = 3;
inline constexpr uint32_t KWZ_REG_DWORD = 4;  // 32-bit number

struct CRegistryItem {
    std::wstring name;
    uint32_t type = 0;
    std::vector<uint8_t> data;
};

class CRegistryKey {
public:
    explicit CRegistryKey(std::wstring name = {}) : m_name(std::move(name)) {}

    const std::wstring& GetName() const { return m_name; }
    uint32_t GetKeyLevel() const { return m_level; }
    void SetKeyLevel(uint32_t level) { m_level = level; }
    const std::wstring& GetDefaultText() const { return m_defaultText; }
    void SetDefaultText(const wchar_t* text) { m_defaultText = text != nullptr ? text : L""; }

    uint32_t GetSubkeyCount() const { return m_subkeyCount; }
    uint32_t GetMaxSubkeyNameLength() const { return m_maxSubkeyName; }
    uint32_t GetValueCount() const { return static_cast<uint32_t>(m_values.size()); }
    uint32_t GetMaxValueNameLength() const { return m_maxValueName; }
    uint32_t GetMaxValueDataLength() const { return m_maxValueData; }
    const std::vector<CRegistryItem>& GetValues() const { return m_values; }

    CRegistryKey* GetParent() const { return m_parent; }
    void SetParent(CRegistryKey* key) { m_parent = key; }
    CRegistryKey* GetChild() const { return m_child; }
    void SetChild(CRegistryKey* key) { m_child = key; }
    CRegistryKey* GetRight() const { return m_right; }
    void SetRight(CRegistryKey* key) { m_right = key; }
    CRegistryKey* GetLeft() const { return m_left; }
    void SetLeft(CRegistryKey* key) { m_left = key; }

    // The child of that name, letters a to z compared in either case; null when none.
    CRegistryKey* FindChild(const wchar_t* name) const;
    // The index-th child from 0, or null.
    CRegistryKey* ChildAt(uint32_t index) const;
    // Links child in as the last child, one level below; counts and lengths follow.
    void AddChild(CRegistryKey* child);
    // Unlinks child from its siblings and from this key.
    void RemoveChild(CRegistryKey* child);

    // The value of that exact name, or null.
    const CRegistryItem* FindValue(const wchar_t* name) const;
    // Creates the value, or replaces the data of one of the same type. False, changing
    // nothing, when a value of that name has another type.
    bool SetValue(const wchar_t* name, uint32_t type, const uint8_t* data, uint32_t size);
    bool DeleteValue(const wchar_t* name);

private:
    std::vector<CRegistryItem>::iterator Find(const wchar_t* name);

    std::wstring m_name;
    uint32_t m_level = 0;
    std::wstring m_defaultText;
    uint32_t m_subkeyCount = 0;
    uint32_t m_maxSubkeyName = 0;         // only grows
    uint32_t m_maxValueName = 0;          // only grows
    uint32_t m_maxValueData = 0;          // only grows
    std::vector<CRegistryItem> m_values;  // in creation order
    CRegistryKey* m_parent = nullptr;
    CRegistryKey* m_child = nullptr;
    CRegistryKey* m_right = nullptr;
    CRegistryKey* m_left = nullptr;
};
