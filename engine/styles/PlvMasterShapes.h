// The drawing shapes a master names by id in the drawing library's shared shape table:
// counted ids, and the exchange of a shape with a parameter set through an editing
// context.
#pragma once

#include <cstdint>

class CKwzParameterSet;
class IPresentShape;

// The shape record of an id; null without a drawing library.
IPresentShape* PlvMasterGetShape(uint32_t id);
// The new id takes a reference, the old one is released, and held becomes the new id.
void PlvMasterMoveShapeRef(uint32_t& held, uint32_t id);
// Releases held unless it is 0 or 1, the fixed entries.
void PlvMasterReleaseShape(uint32_t id);
// The shape of the id written into the set; false without a drawing library or when
// the context refuses.
bool PlvMasterGetShapeSet(uint32_t id, CKwzParameterSet& set);
// The set applied to a copy of the shape of held: a set that changes nothing keeps the
// id; otherwise held names the equal shared shape (or a new entry) and the old id is
// released. False, held unchanged, when the context refuses the set or the table
// cannot take the shape.
bool PlvMasterSetShapeSet(uint32_t& held, CKwzParameterSet& set);
