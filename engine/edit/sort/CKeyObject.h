// Sort key records. A sort gives every sorted item (a child topic, a paragraph) one
// record per sort key; the records of one item are chained key after key, so that
// moving an item's first record carries its later keys along.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/model/tree/CPlvNeuronTree.h"
#include "engine/text/list/CPlvListPos.h"

struct PlvSortNormal;

class CKeyObject {
public:
    virtual ~CKeyObject() = default;

    // The key's 32-bit integer value.
    virtual uint32_t GetUInt() const { return 0; }
    // The key's text (null when it has none) and its length in cells; whether there is
    // a text.
    virtual bool GetText(const wchar_t** text, uint32_t* length) const = 0;
    // The key's 64-bit value.
    virtual uint64_t GetUInt64() const { return 0; }

    void _SetNextKey(CKeyObject* next) { m_next = next; }
    CKeyObject* _GetNextKey() const { return m_next; }
    // The key in the form its comparison method compares, once a sort made it; null
    // before.
    const PlvSortNormal* _GetNormal() const { return m_normal.get(); }
    void _SetNormal(std::shared_ptr<const PlvSortNormal> normal) { m_normal = std::move(normal); }

protected:
    CKeyObject() = default;
    CKeyObject(const CKeyObject&) = default;
    CKeyObject(CKeyObject&&) = default;
    CKeyObject& operator=(const CKeyObject&) = default;
    CKeyObject& operator=(CKeyObject&&) = default;

private:
    CKeyObject* m_next = nullptr;
    std::shared_ptr<const PlvSortNormal> m_normal;
};

// A child topic's key.
class CKeyObjectTopic : public CKeyObject {
public:
    uint32_t GetUInt() const override { return m_value; }
    // The own text when one was set by _SetString(text), else the borrowed text.
    bool GetText(const wchar_t** text, uint32_t* length) const override;
    uint64_t GetUInt64() const override { return m_value64; }

    void _InitKeyObject(const CPlvNeuronTreeT::iterator* node, uint32_t index)
    {
        m_node = node;
        m_originalIndex = index;
    }
    const CPlvNeuronTreeT::iterator* GetNodeIterator() const { return m_node; }
    uint32_t GetOriginalIndex() const { return m_originalIndex; }
    void SetOriginalIndex(uint32_t index) { m_originalIndex = index; }
    void _SetUInt(uint32_t value) { m_value = value; }
    // Copies text into the key's own text.
    void _SetString(const wchar_t* text);
    // Borrows text (not terminated at length); it must outlive the key's use.
    void _SetString(const wchar_t* text, uint32_t length);

private:
    uint32_t m_originalIndex = 0;
    const CPlvNeuronTreeT::iterator* m_node = nullptr;
    const wchar_t* m_text = nullptr;
    uint32_t m_textLength = 0;
    uint32_t m_value = 0;
    uint64_t m_value64 = 0;
    std::wstring m_ownText;
    bool m_hasOwnText = false;
};

// A paragraph's key in the text sort.
class CKeyObjectParaTPos : public CKeyObject {
public:
    bool GetText(const wchar_t** text, uint32_t* length) const override;

    // A length of 0 leaves the key without a text.
    void _Set(const tagPLVTEXTPOS& pos, const wchar_t* text, uint32_t length, uint32_t index);
    const tagPLVTEXTPOS& _GetTextPos() const { return m_pos; }
    uint32_t _GetParaIndex() const { return m_paraIndex; }

private:
    tagPLVTEXTPOS m_pos;
    const wchar_t* m_text = nullptr;
    uint32_t m_length = 0;
    uint32_t m_paraIndex = 0;
};
