// A small property bag keyed by text: typed values kept as text items, with a
// one-line text form that is written and parsed back, e.g.
//   width:int:12 title:wstring:3:a b
// Sets nest: a set item's value is the child set's whole text form.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CKwzStringW.h"

// Item type codes.
inline constexpr int32_t KWZ_SPS_SET = 10;
inline constexpr int32_t KWZ_SPS_INT = 100;
inline constexpr int32_t KWZ_SPS_BOOL = 200;
inline constexpr int32_t KWZ_SPS_FLOAT = 300;
inline constexpr int32_t KWZ_SPS_WSTRING = 400;
inline constexpr int32_t KWZ_SPS_UINT = 500;
inline constexpr int32_t KWZ_SPS_ARRAY = 10000;

struct tagITEM {
    CKwzStringW key;
    int32_t nType;
    int32_t nState;  // 1 once written
    CKwzStringW value;
};

class CKwzStringParameterSet {
public:
    // Named "DefaultSet".
    CKwzStringParameterSet();
    explicit CKwzStringParameterSet(const wchar_t* name);
    CKwzStringParameterSet(const CKwzStringParameterSet&) = delete;
    CKwzStringParameterSet& operator=(const CKwzStringParameterSet&) = delete;
    virtual ~CKwzStringParameterSet() = default;

    const wchar_t* GetName() const { return m_strName; }
    void SetName(const wchar_t* name) { m_strName = name; }
    // No items, an empty stale buffer, the name "DefaultSet".
    void Reset();

    // The first item with exactly this key; null when none.
    tagITEM* FindItem(const wchar_t* key);
    // Appends an item (the text form goes stale); false when it could not be made.
    bool AddItem(const wchar_t* key, int32_t type, const wchar_t* value);

    // Each overwrites the first item with the key (type, state 1, value) or appends
    // one; false only when no item could be made.
    bool SetInt(const wchar_t* key, int32_t value);
    bool SetBool(const wchar_t* key, bool value);
    bool SetFloat(const wchar_t* key, double value);
    bool SetUInt(const wchar_t* key, uint32_t value);
    bool SetWString(const wchar_t* key, const wchar_t* value);
    bool SetWChar(const wchar_t* key, wchar_t value);
    // Stores the child's text form under the child's name; false when the child's text
    // cannot be written.
    bool SetSet(CKwzStringParameterSet& child);

    // Each answers false when the item is missing or of another type.
    bool GetInt(const wchar_t* key, int32_t& value);
    bool GetBool(const wchar_t* key, bool& value);
    bool GetFloat(const wchar_t* key, double& value);
    bool GetUInt(const wchar_t* key, uint32_t& value);
    // Copies at most size characters into buffer, terminated at size - 1 when the value
    // has size characters or more; answers the value's length, -1 when missing or of
    // another type.
    int GetWString(const wchar_t* key, wchar_t* buffer, int size);
    bool GetWString(const wchar_t* key, CKwzStringW& value);
    // The first character; true only when the value is exactly one character.
    bool GetWChar(const wchar_t* key, wchar_t& value);
    // A new set named after the key, parsed leniently from the item; null when the item
    // is missing, of another type or does not parse.
    std::unique_ptr<CKwzStringParameterSet> GetSet(const wchar_t* key);
    // The same into the given set, which is reset first.
    bool GetSet(const wchar_t* key, CKwzStringParameterSet& set);

    // The text form, rebuilt first when stale; null when an item cannot be written.
    const wchar_t* GetText();
    // Its length, or -1.
    int GetTextLength();
    // Replaces the items by those of the text. Strict: any malformed or cut-off item
    // fails the parse. Lenient: parsing stops there, keeping the items before it. A
    // null text or a failed parse resets the set and answers false.
    bool SetText(const wchar_t* text, bool strict);

    bool _GetBufferValid() const { return (m_uFlags & kBufferValid) != 0; }
    void _SetBufferValid(bool valid);

private:
    static constexpr uint32_t kBufferValid = 1;

    // The item of the key with the new type and value, state 1; the buffer goes stale.
    bool PutItem(const wchar_t* key, int32_t type, const wchar_t* value);
    // The item's value when it exists with this type; null otherwise.
    const CKwzStringW* TypedValue(const wchar_t* key, int32_t type);
    bool BuildText();
    // Parses m_strBuffer into the items; false at the first malformed item (the items
    // before it are kept).
    bool ParseBuffer();

    uint32_t m_uFlags = 0;
    CKwzStringW m_strName;
    CKwzStringW m_strBuffer;
    std::vector<std::unique_ptr<tagITEM>> m_items;
};
