// The topics a property dialog's settings reach: the apply scope is a temporary child
// controller whose selection is rebuilt for the dialog's apply mode, so that applying a
// dialog never moves the user's own selection or caret. Beside it, the walk that gives a
// topic set to every topic of a controller's selection, and the addition of the selected
// topics' branches to a scope.
#pragma once

#include <cstdint>

#include "foundation/CKwzComPtr.h"

class IKwzParameterSet;
class IPlvMarker;

// The items of a dialog set that say where and what is applied: the apply mode (0 the
// selection, 1 the focused topic's siblings, 2 its descendants, 3 the siblings with their
// branches), and for a compound dialog which of its two nested sets is meant.
inline constexpr uint32_t PLVAPPLY_MODE = 3;
inline constexpr uint32_t PLVAPPLY_PART = 7;
inline constexpr uint32_t PLVAPPLY_PART_TOPIC = 0x7000;
inline constexpr uint32_t PLVAPPLY_PART_SHAPE = 0x7001;

// The scope controller for the mode, holding one reference; empty when no child
// controller can be made, or when a mode other than 0 finds no focused topic.
CKwzComPtr<IPlvMarker> PlvGetApplyScopeMarker(IPlvMarker* marker, uint32_t mode);
// Gives the topic set to the caret topic (nothing selected) or to every selected topic in
// selection order, each through the applier's property change; the first refusal ends
// with false. A selection of another kind applies nothing and answers true.
bool PlvSetTopicProperties(IPlvMarker* marker, IKwzParameterSet* set);
bool PlvSetTopicPropertiesBy(IPlvMarker* marker, IPlvMarker* applier, IKwzParameterSet* set);
// Adds to the scope's selection every descendant of the topics selected in the marker
// (with nothing selected: the caret topic and its descendants); floating and callout
// topics and what lies below them stay out. False for a selection of another kind or a
// topic that cannot be selected.
bool PlvAddSelectedBranches(IPlvMarker* marker, IPlvMarker* scope);
