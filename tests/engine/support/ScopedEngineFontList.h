// Installs a font list as the engine's for the scope: a test engine installed already
// (one holding a drawing facade) takes the list; otherwise a test engine of its own is
// installed.
#pragma once

#include "engine/styles/IKwzFontList.h"
#include "tests/engine/support/PlvEngineDoubles.h"

class ScopedEngineFontList {
public:
    explicit ScopedEngineFontList(IPlvFontList* list)
    {
        m_engine = dynamic_cast<TestEngine*>(g_pPlvEngine);
        if (!m_engine) {
            m_engine = &m_own;
            g_pPlvEngine = &m_own;
        }
        m_previous = m_engine->fontList;
        m_engine->fontList = list;
    }
    ~ScopedEngineFontList()
    {
        m_engine->fontList = m_previous;
        if (m_engine == &m_own)
            g_pPlvEngine = nullptr;
    }
    ScopedEngineFontList(const ScopedEngineFontList&) = delete;
    ScopedEngineFontList& operator=(const ScopedEngineFontList&) = delete;

private:
    TestEngine m_own;
    TestEngine* m_engine = nullptr;
    IPlvFontList* m_previous = nullptr;
};
