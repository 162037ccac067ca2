// Stand-ins for the drawing library's text services in the text tests: a calligraphy
// that gives scripted advances, counts what it measures and records what is drawn, and a
// designer that lends it for every context. Font records come from the real typography
// (with scripted font services), and contexts are the real rendering contexts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/IPresentCalligraphy.h"
#include "drawing/PresentTextRun.h"
#include "drawing/facade/PresentCalligraphy.h"
#include "drawing/facade/PresentContext.h"
#include "drawing/facade/PresentTypography.h"
#include "platform/text/CFontCatalog.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/text/support/FontServiceDoubles.h"

// Advances: 0 for a space, 200 for 'W', 100 for anything else.
inline int32_t ScriptedAdvance(wchar_t ch)
{
    return ch == L' ' ? 0 : ch == L'W' ? 200 : 100;
}

class ScriptedCalligraphy : public FaceQueryCalligraphy {
public:
    struct Text {
        PresentTextRun attr;
        int64_t x, y;
        std::wstring chars;
        std::vector<int32_t> advances;
    };
    struct Line {
        tagPOINT from, to;
        uint64_t color;
        uint32_t dash;
        bool doubled;
        int32_t thickness;
    };
    struct Fill {
        tagRECT rect;
        uint64_t color;
    };

    void SetPalette(const Present::Type::SchemePalette*) override {}
    bool DrawText(const PresentTextRun& attr, const wchar_t* chars, int32_t count, const int32_t* advances) override
    {
        texts.push_back({attr, attr.x, attr.y, std::wstring(chars, static_cast<size_t>(count)),
                         std::vector<int32_t>(advances, advances + count)});
        return true;
    }
    bool MeasureText(const PresentTextRun& attr, const wchar_t* chars, int32_t count, int32_t* positions,
                     int64_t*) override
    {
        ++calls;
        measured += count;
        lastFlags = attr.flags;
        if (fail || !attr.font || !attr.fallback)
            return false;
        int32_t position = 0;
        for (int32_t i = 0; i < count; ++i)
            positions[i] = position += advance(chars[i]);
        return true;
    }
    bool DrawLine(const tagPOINT& from, const tagPOINT& to, uint64_t color, uint32_t dash, bool doubled,
                  int32_t thickness) override
    {
        lines.push_back({from, to, color, dash, doubled, thickness});
        return true;
    }
    bool DrawHighlight(const tagRECT& rect) override
    {
        selections.push_back(rect);
        return true;
    }
    int32_t ReservedB() override { return 0; }
    void SetSnapshotFlag(bool) override {}
    void _FillRect(const tagRECT& rect, uint64_t color) override { fills.push_back({rect, color}); }

    std::function<int32_t(wchar_t)> advance = ScriptedAdvance;
    bool fail = false;
    int calls = 0;
    int64_t measured = 0;
    uint32_t lastFlags = 0;
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Fill> fills;
    std::vector<tagRECT> selections;
};

using RecordingCanvas = ScriptedCalligraphy;

// Lends its scripted calligraphy for any context.
class ScriptedDesigner : public FontServicesDesigner {
public:
    FaceQueryCalligraphy* Calligraphy() override { return &measurer; }

    ScriptedCalligraphy measurer;
};

// Measures with real calligraphy over the contexts it makes, at their resolution.
class CalligraphyDesigner : public ScriptedDesigner {
public:
    IPresentCalligraphy* CreateContextCalligraphy(IPresentContext* context) override
    {
        if (!context)
            return nullptr;
        auto* own = static_cast<PresentContext*>(context);
        return new PresentCalligraphy(typography, own->GetNativeContext(), own->GetRenderingContext().GetDpiX(), true);
    }
    bool FreeCalligraphy(IPresentCalligraphy* calligraphy) override
    {
        delete static_cast<PresentCalligraphy*>(calligraphy);
        return true;
    }
};

// Installs a designer for the life of a test.
class PresentServices {
public:
    explicit PresentServices(ScriptedDesigner* designer) : m_designer(designer), m_scope(designer) {}
    bool _IsReady() const { return m_designer->typography.GetCatalog() != nullptr; }

private:
    ScriptedDesigner* m_designer;
    ScopedPresentDesigner m_scope;
};
