// The section links of a text list: the table of column-definition nodes, one per
// section, rebuilt lazily from the paragraphs that start a section (break flag 0x2)
// when the list's section links are stale, and the lookup of the column definition
// that governs a paragraph. A list without section starts keeps an empty table, and
// every lookup falls back to the shared default definition.
#pragma once

#include "engine/text/CPlvArray2.h"
#include "engine/text/CPlvColDefNode.h"

class CKwzPara;
class CPlvColDef;
class CPlvList;

// Refreshes the paragraph information and, when the section links are stale, rebuilds
// the node table of a list kind that has one. False when the rebuild ran out of
// memory; the links count as fresh either way, until the next invalidation.
bool PlvUpdateSecDefLink(CPlvList& list);

// Appends a node for a section starting at para with its definition (the list's head
// marks the end of the text); false, with the table's used count unchanged, when the
// node or its cells cannot be stored.
bool PlvAddColDefNode(CPlvArray2<CPlvColDefNode>& table, CPlvColDef* def, CKwzPara* para, const CKwzPara* head);

// The node whose section holds the paragraph; null without a table or nodes, when the
// links cannot be rebuilt, or for a paragraph before the first node.
CPlvColDefNode* PlvGetColDefNode(CPlvList& list, const CKwzPara* para);

// The column definition of the paragraph's section, else the shared default (null only
// when that cannot be made).
CPlvColDef* PlvGetListColDef(CPlvList& list, const CKwzPara* para);
