// What the masters read from and write into a topic's text: the plain text of a
// paragraph, the shape ids of its head paragraph, and one paragraph and character shape
// given to every paragraph of a list.
#pragma once

#include <cstdint>

class CKwzPara;
class CKwzStringW;
class CPlvList;

// The paragraph's text without its controls: a paragraph without controls gives its
// characters up to the end mark; otherwise characters are copied, a tab as a tab, other
// controls dropped, until a zero cell or the end. False when memory runs out.
bool PlvGetParaPlainText(const CKwzPara& para, CKwzStringW& text);
// The plain text of the list's only paragraph; false for no list or more than one
// paragraph.
bool PlvGetSingleParaText(const CPlvList* list, CKwzStringW& text);
// The paragraph shape id of the head paragraph and the character shape id of its first
// run; false (ids untouched) without a list or paragraph.
bool PlvGetHeadParaShapeIDs(const CPlvList* list, uint32_t& paraShapeID, uint32_t& charShapeID);
// Every paragraph takes the paragraph shape and the character shape over its length.
void PlvApplyTextShape(CPlvList* list, uint32_t paraShapeID, uint32_t charShapeID);
