// Where one piece of a shape object stands on one page: its position, its content size
// (the drawing alone) and its full size (with margins and caption), the page it is shown
// on and whether the object goes on on the next page. Pagination lists the placements of
// a page in a shape holder through their next link; a placement knows the holder that
// lists it and leaves it when it is destroyed, so a page description never keeps a
// placement of a deleted object.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CPlvShapeHolder;
class CPlvShapeObject;

// Page shown of a placement that is not placed.
inline constexpr uint16_t PLVPLACEMENT_NO_PAGE = 0xFFFF;
// Bits of the state word.
inline constexpr uint32_t PLVPLACEMENT_HAS_MORE = 0x1;
inline constexpr uint32_t PLVPLACEMENT_EXISTS = 0x10000;

class CPlvShapePlacement {
public:
    CPlvShapePlacement() = default;
    CPlvShapePlacement(const CPlvShapePlacement&) = delete;
    CPlvShapePlacement& operator=(const CPlvShapePlacement&) = delete;
    virtual ~CPlvShapePlacement();

    // Position 0, content and full sizes -1 (new), not placed, no more.
    virtual void _Reset(CPlvShapeObject* owner, int index);
    virtual int _GetIndex() const = 0;
    virtual CPlvShapeObject* _GetShapeObject() const = 0;
    // The room the placement was last sized for.
    virtual int32_t _GetAvailHeight() const = 0;
    virtual void _SetAvailHeight(int32_t height) = 0;
    virtual int32_t _GetAvailWidth() const = 0;
    virtual void _SetAvailWidth(int32_t width) = 0;

    int32_t _GetHorzPos() const { return m_horzPos; }
    void _SetHorzPos(int32_t pos) { m_horzPos = pos; }
    int32_t _GetVertPos() const { return m_vertPos; }
    void _SetVertPos(int32_t pos) { m_vertPos = pos; }
    int32_t _GetConSizeX() const { return m_conSizeX; }
    void _SetConSizeX(int32_t size) { m_conSizeX = size; }
    int32_t _GetConSizeY() const { return m_conSizeY; }
    void _SetConSizeY(int32_t size) { m_conSizeY = size; }
    void _SetConSize(int32_t x, int32_t y)
    {
        m_conSizeX = x;
        m_conSizeY = y;
    }
    int32_t _GetSizeX() const { return m_sizeX; }
    void _SetSizeX(int32_t size) { m_sizeX = size; }
    int32_t _GetSizeY() const { return m_sizeY; }
    void _SetSizeY(int32_t size) { m_sizeY = size; }
    uint16_t _GetPageShown() const { return m_pageShown; }
    void _SetPageShown(uint16_t page) { m_pageShown = page; }
    bool _GetHasMore() const { return (m_state & PLVPLACEMENT_HAS_MORE) != 0; }
    void _SetHasMore(bool on) { _SetState(PLVPLACEMENT_HAS_MORE, on); }
    bool _IsNew() const { return m_conSizeX < 0 && m_conSizeY < 0; }
    bool _IsPlaced() const { return m_pageShown != PLVPLACEMENT_NO_PAGE; }

    // Width and height on the page; in vertical text they change places.
    int32_t _GetWidth(bool vertical) const { return vertical ? m_sizeY : m_sizeX; }
    int32_t _GetHeight(bool vertical) const { return vertical ? m_sizeX : m_sizeY; }
    int64_t _GetHorzEnd(bool vertical) const { return int64_t{m_horzPos} + _GetWidth(vertical); }
    int64_t _GetVertEnd(bool vertical) const { return int64_t{m_vertPos} + _GetHeight(vertical); }
    // Where the content starts inside the placement: the left and top insets.
    CKwzPoint _GetConPt() const { return CKwzPoint(_GetInset(0), _GetInset(2)); }
    // The room on a side (0 left, 1 right, 2 top, 3 bottom) between the placement's edge
    // and its content: the margin, plus gap and caption on the caption's side (a left
    // caption on every placement, the others on the first only).
    int32_t _GetInset(int side) const;
    // Widens a rectangle of the content to the placement's edges by the four insets.
    void _InflateByInsets(CKwzRect* rect) const;
    // The z-order comparison of the owning objects.
    int _CompareZOrder(const CPlvShapePlacement& other) const;
    bool _IsCollidedHorz(bool vertical, int64_t begin, int64_t end) const;
    bool _IsCollidedVert(bool vertical, int64_t begin, int64_t end) const;
    bool _IsCollided(bool vertical, const CPlvShapePlacement& other) const;
    // The placement's top-left corner in page coordinates of the owner's placed list.
    CKwzPoint _GetPageOrigin() const;

    // The holder's link, and the holder that lists the placement (null for none).
    CPlvShapePlacement* _GetNext() const { return m_next; }
    CPlvShapeHolder* _GetHolder() const { return m_holder; }

protected:
    bool _GetState(uint32_t bit) const { return (m_state & bit) != 0; }
    void _SetState(uint32_t bit, bool on) { m_state = on ? (m_state | bit) : (m_state & ~bit); }

private:
    int32_t m_horzPos = 0;
    int32_t m_vertPos = 0;
    int32_t m_conSizeX = -1;
    int32_t m_conSizeY = -1;
    int32_t m_sizeX = -1;
    int32_t m_sizeY = -1;
    uint16_t m_pageShown = PLVPLACEMENT_NO_PAGE;
    uint32_t m_state = 0;
    // Written by the holder only.
    friend class CPlvShapeHolder;
    CPlvShapePlacement* m_next = nullptr;
    CPlvShapeHolder* m_holder = nullptr;
};
