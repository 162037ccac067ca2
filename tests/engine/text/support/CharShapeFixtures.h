// Shared set-up of the character shape tests: an engine font list loaded from a host list
// of two faces per language class, a drawing facade with scripted font services, the
// character shape table filled with its default entry, and record blocks over memory.
#pragma once

#include <memory>
#include <optional>

#include "engine/model/PlvPresentFacade.h"
#include "engine/styles/resources/CPlvFontList.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "tests/engine/support/HostFontListDouble.h"
#include "tests/engine/support/ScopedEngineFontList.h"
#include "tests/engine/text/support/FontServiceDoubles.h"
#include "tests/storage/support/RecordBlockBytes.h"

// Without a drawing facade designer of the test's, one with scripted font services is
// installed.
// Faces (ids shared by both classes): class 0 "DejaVu Sans" (1, the default) and "Serif
// Two" (2, measured 2048 high); class 1 "Noto Sans CJK SC" (3, the default, showing CJK
// text) and "Plain Other" (4, no CJK).
class CharShapeEnv {
    // Declared first: the designer is made before the members that use it.
    std::unique_ptr<FontServicesDesigner> m_ownDesigner;

public:
    static constexpr uint32_t kSerif = 2;
    static constexpr uint32_t kCJK = 3;
    static constexpr uint32_t kPlainOther = 4;

    CharShapeEnv() : CharShapeEnv(nullptr) {}
    // With a shared designer, used in place of one of its own: making a designer reads
    // the font configuration, which costs far more than a fuzz input does.
    explicit CharShapeEnv(FontServicesDesigner* shared)
        : m_ownDesigner(shared != nullptr ? nullptr : std::make_unique<FontServicesDesigner>()),
          designer(shared != nullptr ? *shared : *m_ownDesigner),
          m_host({L"DejaVu Sans", L"Serif Two"}, ScopedHostFontList::Names{L"Noto Sans CJK SC", L"Plain Other"}),
          m_installed(&list)
    {
        // A test that installed a drawing facade keeps it; one without a designer lends
        // this designer for the scope.
        if (!PlvGetPresentEngine())
            m_designer.emplace(&designer);
        else if (!PlvGetPresentDesigner())
            if ((m_lentTo = dynamic_cast<PresentEngineDouble*>(PlvGetPresentEngine())))
                m_lentTo->designer = &designer;
        designer.faces.faceMetrics[L"Serif Two"] = {0, 2048, 1600, 448};
        designer.faces.cjkFaces.insert(L"Noto Sans CJK SC");
        GetPlvCharShapeTbl()->_Init();
    }
    ~CharShapeEnv()
    {
        GetPlvCharShapeTbl()->_Exit();
        if (m_lentTo)
            m_lentTo->designer = nullptr;
    }

    FontServicesDesigner& designer;
    CPlvFontList list;

private:
    ScopedHostFontList m_host;
    ScopedEngineFontList m_installed;
    std::optional<ScopedPresentDesigner> m_designer;
    PresentEngineDouble* m_lentTo = nullptr;
};
