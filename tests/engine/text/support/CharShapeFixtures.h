// Shared set-up of the character shape tests: an engine font list with two faces per
// language slot, the character shape table filled with its default entry, and record
// blocks over memory.
#pragma once

#include "engine/styles/CPlvFontList.h"
#include "engine/text/CPlvCharShapeTbl.h"
#include "tests/storage/support/RecordBlockBytes.h"

// Faces: slot 0 "DejaVu Sans" (id 1, the default) and "Serif Two" (id 2, with metrics);
// slot 1 "Noto Sans CJK SC" (id 1, CJK) and "Plain Other" (id 2, no CJK).
class CharShapeEnv {
public:
    CharShapeEnv()
    {
        static const tagKWZTEXTMETRICS serifMetrics = {1000, 2048, 800, 200};
        list._AddFace(0, L"DejaVu Sans", 1);
        list._AddFace(0, L"Serif Two", 1, &serifMetrics);
        list._AddFace(1, L"Noto Sans CJK SC", 1, nullptr, true);
        list._AddFace(1, L"Plain Other", 1);
        m_previous = g_pPlvFontList;
        g_pPlvFontList = &list;
        GetPlvCharShapeTbl()->_Init();
    }
    ~CharShapeEnv()
    {
        GetPlvCharShapeTbl()->_Exit();
        g_pPlvFontList = m_previous;
    }
    CPlvFontList list;

private:
    IKwzFontList* m_previous;
};
