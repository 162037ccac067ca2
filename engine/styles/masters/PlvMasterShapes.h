// A drawing shape a master names by id, exchanged with a parameter set through an
// editing context.
#pragma once

#include <cstdint>

class CKwzParameterSet;
class IKwzShapeMapperCtx;

// The shape of the id written into the set; false without a drawing library or when
// the context refuses.
bool PlvMasterGetShapeSet(uint32_t id, CKwzParameterSet& set);
// The set applied to a copy of the shape of held: a set that changes nothing keeps the
// id; otherwise held names the equal shared shape (or a new entry) and the old id is
// released. False, held unchanged, when the context refuses the set or the table
// cannot take the shape.
bool PlvMasterSetShapeSet(uint32_t& held, CKwzParameterSet& set);
// Lets the shape of a non-zero id note its own records (fills, lines) with the drawing
// records' mapper of a save.
void PlvCollectShapeRecords(IKwzShapeMapperCtx& mapper, uint32_t id);
