// Applying a drawing-properties set to an editing controller's selection through one of
// its presentation handlers: topic shapes, branch lines, pictures, boundaries or
// relationships. Each answers the handler's result, false when the controller has no such
// handler (nothing changes then).
#pragma once

class IKwzParameterSet;
class IPlvMarker;

bool PlvSetDrawShapeProperties(IPlvMarker* marker, IKwzParameterSet* set);
bool PlvSetFiberShapeProperties(IPlvMarker* marker, IKwzParameterSet* set);
bool PlvSetPictureShapeProperties(IPlvMarker* marker, IKwzParameterSet* set);
bool PlvSetBoundaryShapeProperties(IPlvMarker* marker, IKwzParameterSet* set);
bool PlvSetRelationshipShapeProperties(IPlvMarker* marker, IKwzParameterSet* set);
