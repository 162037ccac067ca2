// The shape tables a paragraph shape and a paragraph hold ids of (and the font list
// that character shapes compare their faces through), filled with their default
// entries for one test and emptied after it, and small helpers that make distinct
// table entries to hold references on.
#pragma once

#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/CPlvTabDef.h"
#include "tests/engine/text/support/CharShapeFixtures.h"

class ParaShapeEnv {
public:
    ParaShapeEnv() : ParaShapeEnv(nullptr) {}
    // With the character shapes' designer shared (see CharShapeEnv).
    explicit ParaShapeEnv(FontServicesDesigner* sharedDesigner) : m_chars(sharedDesigner)
    {
        GetPlvTabDefTbl()->_Init();
        GetPlvNumberingShapeTbl()->_Init();
        GetPlvBulletShapeTbl()->_Init();
        GetPlvParaShapeTbl()->_Init();
    }
    ~ParaShapeEnv()
    {
        GetPlvParaShapeTbl()->_Exit();
        GetPlvBulletShapeTbl()->_Exit();
        GetPlvNumberingShapeTbl()->_Exit();
        GetPlvTabDefTbl()->_Exit();
    }

    // A numbering entry other than the default, with one reference for the caller.
    static int32_t NewNumbering(uint32_t start)
    {
        CPlvNumberingShape numbering;
        numbering._Init(0);
        numbering._SetStartNumber(start);
        return GetPlvNumberingShapeTbl()->_New(numbering);
    }
    static int32_t NewBullet(wchar_t mark)
    {
        CPlvBulletShape bullet;
        bullet._SetBulletChar(mark);
        return GetPlvBulletShapeTbl()->_New(bullet);
    }
    static int32_t NewTabDef(int32_t position)
    {
        CPlvTabDef tabDef;
        const KWZTABITEM item{position, 0, 0, 0};
        tabDef._SetTabItems(&item, 1);
        return GetPlvTabDefTbl()->_New(tabDef);
    }
    static int32_t NumberingRefs(int32_t id) { return GetPlvNumberingShapeTbl()->_Get(id)->_GetRefCnt(); }
    static int32_t BulletRefs(int32_t id) { return GetPlvBulletShapeTbl()->_Get(id)->_GetRefCnt(); }
    static int32_t TabDefRefs(int32_t id) { return GetPlvTabDefTbl()->_Get(id)->_GetRefCnt(); }

private:
    CharShapeEnv m_chars;
};
