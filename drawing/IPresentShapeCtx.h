// The editing context of a shape: the formats of a selection gathered shape by shape
// (each of the line, fill, shadow, 3D format and picture specified, unset or mixed),
// exchanged with a parameter set and applied back to shapes.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CKwzDataBlock;
class IKwzParameterSet;
class IPresentShape;

class IPresentShapeCtx : public IUnknown {
public:
    // Every property's state (0 specified, 1 unset, 2 mixed).
    virtual void SetPropertyStates(uint8_t state) = 0;
    // Holds its place; does nothing.
    virtual void ReservedA() = 0;
    // The state of one property, 0x7000 (line) to 0x7004 (picture); other ids change
    // nothing.
    virtual void SetPropertyState(uint32_t property, uint8_t state) = 0;
    // The edited shape (the context's own five ids).
    virtual IPresentShape* GetPresentShape() = 0;
    // Takes the shape's ids; states and sub-formats stay.
    virtual bool Assign(IPresentShape* shape) = 0;
    // The specified and mixed formats into the set (emptied first).
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    // Takes every format the set holds; *nothingFound tells that it held none.
    virtual bool SetParameterSet(IKwzParameterSet* set, bool* nothingFound) = 0;
    // The specified values onto the shape, each changed format stored in its table.
    virtual void ApplyTo(IPresentShape* target) = 0;
    // Gives the edited line the fill of the source shape's line.
    virtual void AssignLineFill(IPresentShape* source) = 0;
    // Gathers one more shape of the selection.
    virtual void Merge(IPresentShape* shape) = 0;
    // Every specified format matches the shape's.
    virtual bool IsMatch(IPresentShape* shape) = 0;
    // The context's binary form (states, then the shape with its formats).
    virtual bool Serialize(CKwzDataBlock* block) = 0;

protected:
    ~IPresentShapeCtx() override = default;
};
