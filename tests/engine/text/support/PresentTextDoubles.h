// Stand-ins for the drawing library's text services in the text tests: a designer whose
// measurer gives scripted advances and counts what it measures, and a canvas that
// records what is drawn. Fonts come from the real typography service, so requests are
// matched against the installed fonts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/CPresentTypography.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentContext.h"
#include "drawing/IPresentTextDesigner.h"
#include "drawing/IPresentTextMeasurer.h"
#include "drawing/PRESENTTEXTATTR.h"
#include "tests/drawing/support/QuietCanvas.h"

// Advances: 0 for a space, 200 for 'W', 100 for anything else.
inline int32_t ScriptedAdvance(wchar_t ch)
{
    return ch == L' ' ? 0 : ch == L'W' ? 200 : 100;
}

class ScriptedMeasurer : public IPresentTextMeasurer {
public:
    bool _MeasureText(const PRESENTTEXTATTR& attr, const wchar_t* chars, int32_t count, int32_t* positions) override
    {
        ++calls;
        measured += count;
        lastFlags = attr.flags;
        if (fail || !attr.font || !attr.defaultFace)
            return false;
        int32_t position = 0;
        for (int32_t i = 0; i < count; ++i)
            positions[i] = position += advance(chars[i]);
        return true;
    }

    std::function<int32_t(wchar_t)> advance = ScriptedAdvance;
    bool fail = false;
    int calls = 0;
    int64_t measured = 0;
    uint32_t lastFlags = 0;
};

class ScriptedDesigner : public IPresentTextDesigner {
public:
    struct Context : IPresentContext {
        CGraphicsContext* GetNativeContext() override { return nullptr; }
        void LogicalToDevice(int32_t*, int32_t*) override {}
    };

    IPresentTextMeasurer* _GetTextMeasurer(IPresentContext* context) override { return context ? &measurer : nullptr; }
    void _ReleaseTextMeasurer(IPresentTextMeasurer*) override {}
    IPresentContext* _CreatePresentContext() override
    {
        ++created;
        return new Context;
    }
    void _FreePresentContext(IPresentContext* context) override
    {
        ++freed;
        delete context;
    }

    ScriptedMeasurer measurer;
    int created = 0;
    int freed = 0;
};

// Installs a designer and the real typography for the life of a test.
class PresentServices {
public:
    explicit PresentServices(IPresentTextDesigner* designer) : m_typography(CPresentTypography::Create())
    {
        g_pPresentTextDesigner = designer;
        g_pPresentTypography = m_typography.get();
    }
    ~PresentServices()
    {
        g_pPresentTextDesigner = nullptr;
        g_pPresentTypography = nullptr;
    }
    bool _IsReady() const { return m_typography != nullptr; }

private:
    std::unique_ptr<CPresentTypography> m_typography;
};

class RecordingCanvas : public plv_test::QuietCanvas {
public:
    struct Text {
        PRESENTTEXTATTR attr;
        int64_t x, y;
        std::wstring chars;
        std::vector<int32_t> advances;
        bool hasShade;
        tagRECT shade;
    };
    struct Line {
        tagPOINT from, to;
        uint64_t color;
        uint32_t dash;
        bool doubled;
        int32_t thickness;
    };

    void _DrawText(const PRESENTTEXTATTR& attr, int64_t x, int64_t y, const wchar_t* chars, int32_t count,
                   const int32_t* advances, const tagRECT* shade) override
    {
        texts.push_back({attr, x, y, std::wstring(chars, static_cast<size_t>(count)),
                         std::vector<int32_t>(advances, advances + count), shade != nullptr,
                         shade ? *shade : tagRECT{}});
    }
    void _DrawLine(const tagPOINT& from, const tagPOINT& to, uint64_t color, uint32_t dash, bool doubled,
                   int32_t thickness) override
    {
        lines.push_back({from, to, color, dash, doubled, thickness});
    }

    std::vector<Text> texts;
    std::vector<Line> lines;
};
