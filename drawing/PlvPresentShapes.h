// The drawing library's present-shape table as topics, items and masters hold it:
// counted shape ids and editable copies of their shapes.
#pragma once

#include <cstdint>

class IPresentEngine;
class IPresentShape;
class IPresentShapeCtx;
class IPresentShapeHandler;

// The handler of the engine's drawing library; null without one.
IPresentShapeHandler* PlvGetShapeHandler();
// Moves a held reference from the id in held to the new id: the new id takes a
// reference, the old one is released, and held becomes the new id.
void PlvMoveShapeRef(uint32_t& held, uint32_t id);
// The shape of an id; null without a drawing library.
IPresentShape* PlvGetShape(uint32_t id);
// The id of the shape in the table with one reference for the caller; 0xFFFFFFFF when
// it cannot be entered or there is no drawing library.
uint32_t PlvFindShape(IPresentShape* shape);
void PlvReleaseShape(uint32_t id);

// An editable copy of a shape, freed when the holder goes.
class CPlvShapeCtxHolder {
public:
    explicit CPlvShapeCtxHolder(IPresentShape* shape);
    ~CPlvShapeCtxHolder();
    CPlvShapeCtxHolder(const CPlvShapeCtxHolder&) = delete;
    CPlvShapeCtxHolder& operator=(const CPlvShapeCtxHolder&) = delete;

    IPresentShapeCtx* operator->() const { return m_ctx; }
    explicit operator bool() const { return m_ctx != nullptr; }

private:
    IPresentEngine* m_engine = nullptr;
    IPresentShapeCtx* m_ctx = nullptr;
};
