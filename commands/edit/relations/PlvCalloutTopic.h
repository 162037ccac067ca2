// A callout topic for a selected boundary or relationship: made as the first child of the
// central topic and tied to the item by a callout connection on the item's own topic (for
// a relationship, naming the relationship's instance). Callout insertion and the pastes
// onto boundaries and relationships share it.
#pragma once

#include <cstdint>

class CPlvMarker;
class CPlvNeuron;
class IKwzParameterSet;
class IPlvSoma;

// The new callout topic, made through the controller with the topic set (538); the caret
// is left on the item's topic. Null for another selection kind (PLV_SELKIND_*), when the
// item has no topic, or when the controller refuses the topic or the connection.
CPlvNeuron* PlvInsertCalloutTopic(CPlvMarker* marker, uint32_t selKind, IPlvSoma* item, IKwzParameterSet* topicSet);
