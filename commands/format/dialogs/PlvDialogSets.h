// What the property dialogs share: filling their sets with the selection's current values
// from the editing controller's handlers and observers, reading the apply mode and the
// compound dialog's part, and applying a set to the topics or through a handler of the
// apply scope.
#pragma once

#include <cstdint>

#include "params/sets/CKwzParameterSet.h"

class IPlvMarker;

// An applying step of a shape set on a controller's selection (PlvShapeHandlers.h).
using PlvShapeApply = bool (*)(IPlvMarker* marker, IKwzParameterSet* set);

// Item 3 and item 7 of the set; 0 when missing.
uint32_t PlvGetApplyMode(const CKwzParameterSet& set);
uint32_t PlvGetApplyPart(const CKwzParameterSet& set);
// The nested set under the item, made with the set id when missing; empty on failure.
CKwzParameterSet PlvGetPartSet(CKwzParameterSet& set, uint32_t item, uint32_t setID);

// The current values of the topic shapes, branch lines, relationships, boundaries or
// pictures of the selection (of the topic observer) merged into the set; false without
// the handler (observer).
bool PlvFillFromTopicShapes(IPlvMarker* marker, CKwzParameterSet& set);
bool PlvFillFromBranchLines(IPlvMarker* marker, CKwzParameterSet& set);
bool PlvFillFromRelationships(IPlvMarker* marker, CKwzParameterSet& set);
bool PlvFillFromBoundaries(IPlvMarker* marker, CKwzParameterSet& set);
bool PlvFillFromPictures(IPlvMarker* marker, CKwzParameterSet& set);
bool PlvFillFromTopicInfo(IPlvMarker* marker, CKwzParameterSet& set);
// The focused topics' branch line kind and anchor, when the observer holds them; false
// without a focused topic.
bool PlvFillBranchKind(IPlvMarker* marker, CKwzParameterSet& set);
// The character and paragraph values (the characters read afresh): true whenever the
// handler exists.
bool PlvFillFromCharShapes(IPlvMarker* marker, CKwzParameterSet& set);
bool PlvFillFromParaShapes(IPlvMarker* marker, CKwzParameterSet& set);

// The set given to every topic of the mode's scope by the marker's own property change;
// false without a scope or when a topic refuses.
bool PlvApplyTopicsOfScope(IPlvMarker* marker, uint32_t mode, IKwzParameterSet* set);
// The set applied by the step on the mode's scope; false without a scope.
bool PlvApplyOnScope(IPlvMarker* marker, uint32_t mode, PlvShapeApply apply, IKwzParameterSet* set);
// The set applied on the scope extended by the selected branches (PlvAddSelectedBranches):
// by the step, or to the scope's topics without one.
bool PlvApplyOnBranches(IPlvMarker* marker, uint32_t mode, PlvShapeApply apply, IKwzParameterSet* set);
// The character and paragraph steps on a controller's selection.
bool PlvSetCharShapeProperties(IPlvMarker* marker, IKwzParameterSet* set);
bool PlvSetParaShapeProperties(IPlvMarker* marker, IKwzParameterSet* set);
