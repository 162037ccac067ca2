// What the shape undo items hold of the drawing library: a copy of the shape context
// that was applied, and shape ids of the shared shape table, each with one table
// reference so the shapes stay in the table while the item lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class IPresentShapeCtx;

// An owned copy of a shape context, freed through the drawing facade.
class CPlvShapeCtxCopy {
public:
    CPlvShapeCtxCopy() = default;
    ~CPlvShapeCtxCopy();
    CPlvShapeCtxCopy(CPlvShapeCtxCopy&& other) noexcept;
    CPlvShapeCtxCopy& operator=(CPlvShapeCtxCopy&& other) noexcept;

    // Replaces the copy with one of the context; false, none held, when there is no
    // context, no drawing facade or no memory.
    bool Copy(const IPresentShapeCtx* context);
    IPresentShapeCtx* Get() const { return m_context; }

private:
    void Free();

    IPresentShapeCtx* m_context = nullptr;
};

// Shape ids in the order they were added, each holding one table reference.
class CPlvHeldShapeIDs {
public:
    CPlvHeldShapeIDs() = default;
    ~CPlvHeldShapeIDs();
    CPlvHeldShapeIDs(CPlvHeldShapeIDs&& other) noexcept;
    CPlvHeldShapeIDs& operator=(CPlvHeldShapeIDs&& other) noexcept;

    // Room for count ids; false without memory.
    bool Reserve(std::size_t count);
    // Adds the id with a reference of its own, within the reserved room.
    void Add(uint32_t id);
    std::size_t Size() const { return m_ids.size(); }
    uint32_t operator[](std::size_t index) const { return m_ids[index]; }

private:
    void ReleaseAll();

    std::vector<uint32_t> m_ids;
};
