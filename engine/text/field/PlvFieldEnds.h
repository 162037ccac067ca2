// Finding the marks of a field in a paragraph list: its begin carries the field control,
// its field-end character the field's kind and the z-order that pairs it with its begin.
#pragma once

#include <cstdint>

class CKwzPara;
class CPlvFieldCtrl;

// From the group after the field begin at (para, index), the first field end of the
// field id whose z-order is zOrder, passing over the ends of nested fields of the same
// id; the search follows the paragraphs to the list's last one. On success para and
// index name the end; otherwise they are left as they were.
bool PlvFindFieldEnd(CKwzPara*& para, uint32_t& index, uint32_t fieldID, uint32_t zOrder);

// The field begin at the cell, or null for any other cell.
CPlvFieldCtrl* PlvFieldBeginAt(CKwzPara* para, uint32_t index);
