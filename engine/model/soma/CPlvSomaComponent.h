// The common base of everything that sits on a topic: the topic's own control part and
// every attached item. It is a control, so it takes part in the map's control chain with
// its own item id. On top of the control it keeps a geometry (a position, an original
// size that is the unscaled local frame, and a current size), a render transformation
// from which the render matrix W is derived on demand, an optional backup of that
// transformation while the user drags, and a command text in its property set.
#pragma once

#include <cstdint>

#include "engine/model/geometry/CPlvFramedCtrl.h"
#include "engine/model/geometry/PlvComponentGeometry.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "foundation/CKwzRect.h"

class CPlvDiagrams;
class CPlvNerve;
class CPlvNeuron;
class IPlvSignManager;
class CPlvSoma;
class IPlvMarkerCore;
class IPresentCanvas;

// The unit code of millimetres in the XML forms' length attributes.
inline constexpr int PLVXML_UNIT_MM = 3;
// The largest length the XML forms read back: 1188 mm.
inline constexpr int32_t PLVXML_MAX_LENGTH = 336756;
// The item id of a component that has none yet.
inline constexpr uint32_t PLVSOMA_NO_ID = 0x80000000;

// Flags of the component.
inline constexpr uint32_t PLVSOMA_FLAG_MATRIX_DIRTY = PLVFRAME_FLAG_MATRIX_DIRTY;
inline constexpr uint32_t PLVSOMA_FLAG_RENINFO_BACKUP = PLVFRAME_FLAG_RENINFO_BACKUP;

// The modes of _RefSigns.
inline constexpr int PLVSIGNREF_ADD = 0;
inline constexpr int PLVSIGNREF_RELEASE = 2;

class CPlvSomaComponent : public CPlvFramedCtrl {
public:
    CPlvSomaComponent() : CPlvFramedCtrl(PLVSOMA_FLAG_MATRIX_DIRTY) {}
    ~CPlvSomaComponent() override;

    // ---- The control's slots ------------------------------------------------------------
    // Drops the backup and every render matrix.
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override;
    // The control's copy with the geometry and the render transformation; the copy keeps
    // the unassigned item id and has no backup.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // Header pass: after the control's id, the position, both sizes, the flags and the
    // render information. Reading leaves at least one render matrix.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:component" holding the control's "m:ctrl", the sizes in millimetres and one
    // "m:renderingInfo" per render matrix; rotation, skew and translation are not kept.
    void _XMLArchive(CKwzXMLBlock& block) override;
    uint32_t _GetItemID() const override { return m_itemID; }
    void _SetItemID(uint32_t id) override
    {
        PlvNoteItemIDWrite(this);
        m_itemID = id;
    }

    // ---- Operations every component has ------------------------------------------------
    // Gives the component its first render matrix; answers the number it has.
    virtual int _SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set);
    // The component's topic changed: flags bit 0 detached, bit 1 attached; a context
    // asks for the change to be propagated.
    virtual void _OnParentChange(CPlvRootNerveCtx* ctx, CPlvNerve* nerve, CPlvNeuron* topic, uint32_t flags);
    virtual void _Reset(CPlvRootNerveCtx* ctx);
    // The item id as one unsigned 32-bit value, and as the attribute "m:id" of the
    // block's current parent element (read only when present).
    virtual void _ArchiveInstID(CKwzArchive& archive);
    virtual void _XMLArchiveInstID(CKwzXMLBlock& block);
    // Sign references of the kinds that show signs: PLVSIGNREF_ADD adds, PLVSIGNREF_RELEASE
    // gives back.
    virtual bool _RefSigns(CPlvNerve* nerve, int mode);
    virtual bool _OnSignChanged(IPlvSignManager* manager, const _GUID& sign, uint32_t change);
    virtual bool _OnSignRefresh(IPlvSignManager* manager, int kind);
    // The attached item this component is; null for the topic's own component.
    virtual CPlvSoma* _GetSoma();
    // The component's rectangle for layout; the base answers the empty rectangle.
    virtual CKwzRect _GetRect(int mode);
    // The rectangle at the component's place in the map; false for the base.
    virtual bool _GetPlacedRect(IPlvMarkerCore* marker, CKwzRect* rect, bool content, bool validate);
    virtual bool _HasText();
    // Lays the component's text out for a width; answers keepSize unless a kind has text.
    virtual bool _FormatText(int32_t width, CKwzSize* size, bool keepSize);
    virtual void _OnSizeChanged();

    // ---- Transformation ---------------------------------------------------------------
    // Scales the head so that the bounding box of _GetRect(0) takes the wanted size. A
    // wanted width of 0 becomes 1 in the caller's record; a box side of 0 takes the
    // given factor (1 without one). Answers 0 when the size is already right, else -1.
    virtual int _ScaleToSize(CKwzSize* wanted, double* factorX, double* factorY);
    // Resizes by dragging a handle seen on screen (0 top-left, clockwise to 7 left):
    // the corner or edge across from it stays in place.
    virtual void _ResizeByHandle(int32_t dx, int32_t dy, int handle);
    // Grows the current size with the local origin in place; each side keeps at least
    // one millimetre, and a negative size mirrors the component.
    virtual void _ResizeBy(int32_t dx, int32_t dy);

    // ---- The component tree (the topic holds its component and items) ------------------
    virtual int _GetChildCount();
    virtual int _GetLeafCount();
    virtual CPlvSomaComponent* _GetFirstChild();
    virtual CPlvSomaComponent* _GetLastChild();
    virtual CPlvSomaComponent* _GetFirstLeaf();
    virtual CPlvSomaComponent* _GetLastLeaf();
    virtual CPlvSomaComponent* _GetPrevLeaf();
    virtual CPlvSomaComponent* _GetNextLeaf();
    // The component and every component below it.
    virtual int _GetComponentCount() { return 1; }
    // The index before the first child, where a walk with _GetNextChildAt starts.
    virtual int _GetChildStartIndex() { return -1; }
    // The child one step before (after) the index, which then names it; null, the index
    // kept, when there is none.
    virtual CPlvSomaComponent* _GetPrevChildAt(int&) { return nullptr; }
    virtual CPlvSomaComponent* _GetNextChildAt(int&) { return nullptr; }
    // The child before (after) a child; null at either end and for a stranger.
    virtual CPlvSomaComponent* _GetPrevSibling(CPlvSomaComponent*) { return nullptr; }
    virtual CPlvSomaComponent* _GetNextSibling(CPlvSomaComponent*) { return nullptr; }
    virtual bool _IsValidComponent() { return true; }
    // A fixed component cannot be moved or resized on its own.
    virtual bool _IsFixedComponent() { return false; }

    // ---- Drawing ------------------------------------------------------------------------
    // Creates or replaces the component's diagrams on the canvas of a view.
    virtual void _CreateDiagram(IPresentCanvas* canvas, int view);
    // Merges what the component draws in a view into the rectangle.
    virtual void _UnionDrawRect(CKwzRect& rect, int view);
    // Places the component's diagrams for the next frame; false without a layout result.
    virtual bool _UpdateDiagram(IPresentCanvas* canvas, int view);
    // The holder of the component's drawing objects on the view canvases.
    virtual CPlvDiagrams* _GetDiagrams() = 0;
    // The drawing pass of a view: the diagrams created when missing or out of date, then
    // placed for the next frame. A component never created draws nothing.
    bool _DrawInView(IPresentCanvas* canvas, int view);

    // ---- The render matrix --------------------------------------------------------------
    // While the counter is not 0 the frame matrix includes scale and skew.
    virtual int _BeginFullFrame() { return ++m_fullFrame; }
    virtual int _EndFullFrame() { return --m_fullFrame; }
    // U := T · (rotation of the head), or T · (composition of the head) in full frame.
    void _UpdateFrameMatrix() override;
    // W := T · M1 · … · Mn and U from it; the dirty flag is cleared.
    void _RecalcRenderMatrix() override;

    // ---- Geometry -----------------------------------------------------------------------
    void _SetTranslateFactor(const CKwzPoint& point)
    {
        _SetTranslate(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
    }
    // A component has no parent component.
    CPlvSomaComponent* _GetParent() { return nullptr; }
    // The original and current size; each side at least 10.
    void _InitSize(uint32_t cx, uint32_t cy);
    void _SetCurrentSize(int32_t cx, int32_t cy)
    {
        m_cx = cx;
        m_cy = cy;
    }
    // The head render matrix back to identity.
    void _ClearRenderCache();
    // _ResizeBy, then moves the component so that its bounding box starts at its origin.
    void _ResizeAndRealign(int32_t dx, int32_t dy);

protected:
    // Scales the head by (sx, sy) about its translation, folding its old scale and skew
    // into the new scale, and takes the current size from it; answers -1.
    int _ScaleHeadBy(double sx, double sy);
    // Grows the current size (one millimetre at least each side) and scales the head to
    // it with the local anchor point keeping its place.
    void _ResizeAbout(int32_t dx, int32_t dy, const CKwzPoint& anchor);

private:
    int16_t m_fullFrame = 0;
    uint32_t m_itemID = PLVSOMA_NO_ID;
};
