// One entry of an undo history (and of the text-list stack): a counted reference to an
// undo item and the nesting level at which it was recorded (0: the item opens a step).
#pragma once

#include <cstdint>

#include "engine/undo/IPlvUndoItem.h"

class CUndoElement {
public:
    CUndoElement() = default;
    // Takes over the caller's reference to the item.
    CUndoElement(IPlvUndoItem* item, int32_t level) : m_item(item), m_level(level) {}
    CUndoElement(const CUndoElement& other) : m_item(other.m_item), m_level(other.m_level)
    {
        if (m_item != nullptr)
            m_item->AddRef();
    }
    CUndoElement& operator=(const CUndoElement& other)
    {
        SetUndoItem(other.m_item);
        m_level = other.m_level;
        return *this;
    }
    ~CUndoElement()
    {
        if (m_item != nullptr)
            m_item->Release();
    }

    IPlvUndoItem* GetUndoItem() const { return m_item; }
    // Holds the item with a reference of its own and releases the one held before.
    void SetUndoItem(IPlvUndoItem* item)
    {
        if (item != nullptr)
            item->AddRef();
        IPlvUndoItem* old = m_item;
        m_item = item;
        if (old != nullptr)
            old->Release();
    }
    int32_t GetLevel() const { return m_level; }
    void SetLevel(int32_t level) { m_level = level; }
    bool IsTopLevelItem() const { return m_level == 0; }

private:
    IPlvUndoItem* m_item = nullptr;
    int32_t m_level = -1;
};
