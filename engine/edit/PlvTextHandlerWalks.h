// The stretches of text the text property handlers walk, by what the range holds: the
// whole text of each selected topic or of the caret topic, or each text selection
// record; and the re-layout marks after a snapshot gives text its old shapes back.
#pragma once

#include <cstdint>
#include <functional>

class CKwzParaPos;
class CPlvList;
class CPlvListPos;
class CPlvRange;

// The handlers' scans enter the text of every control kind they may enter.
inline constexpr uint32_t PLV_TEXTHANDLER_ENTER = 0xFFFFFFFF;

// The runs or groups a read merges before it gives up, and the records a snapshot keeps.
inline constexpr int32_t PLV_TEXTHANDLER_LIMIT = 129;

// One stretch: from a list position to a paragraph position of the same list; false
// stops the walk.
using PLVTEXTSTRETCH = std::function<bool(const CPlvListPos& from, const CKwzParaPos& to)>;

// With wholeTopics the whole text of every selected topic, in selection order, else the
// caret topic's whole text (false when it has none). With resumeMapping a suspended
// layout of the (last) walked topic's map is resumed. Answers the last stretch's answer.
bool PlvWalkTopicTexts(CPlvRange& range, bool wholeTopics, bool resumeMapping, const PLVTEXTSTRETCH& walk);
// Every text selection record; an end at its paragraph's edges takes in the whole edge
// (from cell 0, to the cell count), with wholeParas every paragraph whole.
bool PlvWalkTextSelection(CPlvRange& range, bool wholeParas, const PLVTEXTSTRETCH& walk);
// The topic owning the list re-formats its text; an item other than the topic's text box
// is placed and sized again.
void PlvInvalidateListOwner(CPlvList* list);
