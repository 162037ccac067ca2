// The engine's five text shape tables (character shape, paragraph shape, numbering,
// bullet, tab definition) over the shared table template.
#pragma once

#include "foundation/CKwzShapeTbl.h"

// The records of the tables and their accessors. Each table is a process-wide object
// built empty by static initialisation; the engine fills the default entries at start
// and empties the tables at exit.
class CPlvCharShape;
class CPlvCharShapeTbl;
class CPlvTabDef;
class CPlvNumberingShape;
class CPlvBulletShape;
class CPlvParaShape;

CPlvCharShapeTbl* GetPlvCharShapeTbl();
CKwzShapeTbl<CPlvTabDef>* GetPlvTabDefTbl();
CKwzShapeTbl<CPlvNumberingShape>* GetPlvNumberingShapeTbl();
CKwzShapeTbl<CPlvBulletShape>* GetPlvBulletShapeTbl();
CKwzShapeTbl<CPlvParaShape>* GetPlvParaShapeTbl();

// The table bound to a record type, for the id holders (chosen by overload).
CKwzShapeTbl<CPlvCharShape>* KwzShapeTblOf(const CPlvCharShape*);
CKwzShapeTbl<CPlvTabDef>* KwzShapeTblOf(const CPlvTabDef*);
CKwzShapeTbl<CPlvNumberingShape>* KwzShapeTblOf(const CPlvNumberingShape*);
CKwzShapeTbl<CPlvParaShape>* KwzShapeTblOf(const CPlvParaShape*);
