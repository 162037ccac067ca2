// Entering the text a text exchange reads or rewrites, in a child controller of the
// command's controller: the caret topic's title, or its note (made first when asked).
#pragma once

class CPlvList;
class CPlvMarker;
class CPlvNeuron;
class CPlvSoma;

// Enters the title of the controller's caret topic; the title's list, or null (nothing
// entered) without a caret topic or title.
CPlvList* PlvEnterTitle(CPlvMarker* marker);
// The caret topic's first note; null without one.
CPlvSoma* PlvGetTopicNote(CPlvNeuron* topic);
// Enters the note of the controller's caret topic; with create, a topic without a note gets
// one first (the topic selected alone). The note's list, or null.
CPlvList* PlvEnterNote(CPlvMarker* marker, bool create);
