// The shape editing context: a shape (its five ids) with one state per format (line,
// fill, shadow, 3D format, picture; property ids 0x7000 to 0x7004) and one editing
// context per format for the values inside it. The property panels gather a selection
// into it, exchange it with parameter sets and apply it back; undo keeps copies of it.
#pragma once

#include <cstdint>

#include "drawing/IPresentShapeCtx.h"
#include "drawing/records/CPresent3DFormat.h"
#include "drawing/records/CPresentBaseCtx.h"
#include "drawing/records/CPresentFill.h"
#include "drawing/records/CPresentLine.h"
#include "drawing/records/CPresentPicture.h"
#include "drawing/records/CPresentShadow.h"
#include "drawing/records/CPresentShape.h"
#include "drawing/records/PresentUncounted.h"

// The context operations under the base's names. The context's binary form keeps a name
// of its own, so that the shape's _Serialize stays the table form.
class CPresentShapeCtxBase : public CPresentBaseCtx<CPresentShape, PRESENT_PROP_BASE, 5> {
public:
    bool _Serialize(CKwzDataBlock& block) final { return _SerializeCtx(block); }

protected:
    virtual bool _SerializeCtx(CKwzDataBlock& block) = 0;
};

class CPresentShapeCtx : public CPresentShape, public CPresentShapeCtxBase, public PresentUncounted<IPresentShapeCtx> {
public:
    enum Prop : uint8_t { kLine, kFill, kShadow, k3DFormat, kPicture };

    // Ids 0; every state, and every one of the sub-contexts, unset.
    CPresentShapeCtx() = default;
    // The shape's ids; every state, and every one of the sub-contexts, specified.
    explicit CPresentShapeCtx(const CPresentShape& shape);
    CPresentShapeCtx(const CPresentShapeCtx&) = delete;
    CPresentShapeCtx& operator=(const CPresentShapeCtx&) = delete;
    ~CPresentShapeCtx() override = default;

    // The ids, the states and every sub-context of another context; false when a copy
    // fails.
    bool _CopyFrom(const CPresentShapeCtx& other);

    bool _GetParameterSet(IKwzParameterSet* set) override;
    bool _SetParameterSet(IKwzParameterSet* set, bool* nothingFound) override;
    bool _ApplyTo(CPresentShape& target) override;
    void _Merge(const CPresentShape& shape) override;
    bool _IsMatch(const CPresentShape& shape) override;
    bool _Assign(const CPresentShape& shape) override;
    // The context's own binary form also serves as the shape's self-contained form.
    bool _SerializeFull(CKwzDataBlock& block) override { return _SerializeCtx(block); }

    // IPresentShapeCtx.
    void SetPropertyStates(uint8_t state) override { _SetAllStates(state); }
    void ReservedA() override {}
    void SetPropertyState(uint32_t property, uint8_t state) override;
    IPresentShape* GetPresentShape() override { return static_cast<CPresentShape*>(this); }
    bool Assign(IPresentShape* shape) override;
    bool GetParameterSet(IKwzParameterSet* set) override;
    bool SetParameterSet(IKwzParameterSet* set, bool* nothingFound) override;
    void ApplyTo(IPresentShape* target) override;
    void AssignLineFill(IPresentShape* source) override;
    void Merge(IPresentShape* shape) override;
    bool IsMatch(IPresentShape* shape) override;
    bool Serialize(CKwzDataBlock* block) override;

    // Both faces answer no interface and count nothing.
    PRESULT QueryInterface(const _GUID& iid, void** object) override
    {
        return PresentUncounted<IPresentShapeCtx>::QueryInterface(iid, object);
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    CPresentLineCtx& _GetLineCtx() { return m_lineCtx; }
    CPresentFillCtx& _GetFillCtx() { return m_fillCtx; }
    CPresentShadowCtx& _GetShadowCtx() { return m_shadowCtx; }
    CPresentPictureCtx& _GetPictureCtx() { return m_pictureCtx; }
    CPresent3DFormatCtx& _Get3DFormatCtx() { return m_3dFormatCtx; }

protected:
    bool _SerializeCtx(CKwzDataBlock& block) override;

private:
    // Runs f(property, nested set id, the shape's id member, sub-context) for each
    // format, in property order; f answers false to stop. Answers whether none did.
    template <class F>
    bool _ForEachProp(F&& f);

    // Declared in the order line, fill, shadow, picture, 3D format, so that they end in
    // the order 3D format, picture, shadow, fill, line.
    CPresentLineCtx m_lineCtx;
    CPresentFillCtx m_fillCtx;
    CPresentShadowCtx m_shadowCtx;
    CPresentPictureCtx m_pictureCtx;
    CPresent3DFormatCtx m_3dFormatCtx;
};

// What the facade engine hands out: stand-alone shapes (a copy, or the default shape for
// null) and editing contexts (of a shape, or empty for null; a copy of another context,
// null for null or on failure), each freed by its free operation (null ignored).
IPresentShape* PresentCreateShape(IPresentShape* shape);
void PresentFreeShape(IPresentShape* shape);
IPresentShapeCtx* PresentCreateShapeCtx(IPresentShape* shape);
IPresentShapeCtx* PresentCopyShapeCtx(IPresentShapeCtx* ctx);
void PresentFreeShapeCtx(IPresentShapeCtx* ctx);
