// A topic's plain title as the host sees it, read by the process's title reader.
#pragma once

class CPlvNeuron;
class IPlvMarker;

// Puts the reading controller's caret on the topic and reads the topic's title with the
// title reader; null when the controller or topic is missing or the title cannot be read.
// The text stays valid until the title reader's next read.
const wchar_t* PlvReadTopicTitle(IPlvMarker* reader, CPlvNeuron* topic);
