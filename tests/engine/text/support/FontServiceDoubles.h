// The drawing facade as the font list asks it: a typography with scripted font services,
// a calligraphy answering scripted metrics and CJK support per face name, and a designer
// that lends both and makes real measuring contexts.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "drawing/IPresentCalligraphy.h"
#include "drawing/PresentFontRecord.h"
#include "drawing/PresentTextRun.h"
#include "drawing/facade/PresentContext.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/drawing/support/ScriptedTypography.h"

// Answers the face questions only; draws and measures nothing.
class FaceQueryCalligraphy : public PresentUncounted<IPresentCalligraphy> {
public:
    void SetPalette(const Present::Type::SchemePalette*) override {}
    bool DrawText(const PresentTextRun&, const wchar_t*, int32_t, const int32_t*) override { return false; }
    bool MeasureText(const PresentTextRun&, const wchar_t*, int32_t, int32_t*, int64_t*) override { return false; }
    // The scripted metrics of the group's face; false for a face without.
    bool GetFontMetrics(const PresentTextRun& run, uint8_t group, PresentFontMetrics* metrics) override
    {
        ++metricsCalls;
        const auto found = faceMetrics.find(FaceOf(run, group));
        if (found == faceMetrics.end())
            return false;
        *metrics = found->second;
        return true;
    }
    // Whether the group's face is listed as showing CJK text.
    bool QueryCJKSupport(const PresentTextRun& run, uint8_t group, uint8_t* supported) override
    {
        ++cjkCalls;
        *supported = cjkFaces.count(FaceOf(run, group)) ? 1 : 0;
        return true;
    }
    bool DrawLine(const tagPOINT&, const tagPOINT&, uint64_t, uint32_t, bool, int32_t) override { return false; }
    bool DrawHighlight(const tagRECT&) override { return false; }
    int32_t ReservedB() override { return 0; }
    void SetSnapshotFlag(bool) override {}
    void _FillRect(const tagRECT&, uint64_t) override {}

    static std::wstring FaceOf(const PresentTextRun& run, uint8_t group)
    {
        if (!run.font || group >= PRESENT_FONT_GROUPS)
            return {};
        const wchar_t* name = run.font->entries[group].faceName;
        return std::wstring(name, std::find(name, name + PRESENT_FACE_NAME_LEN, L'\0'));
    }

    std::map<std::wstring, PresentFontMetrics> faceMetrics;
    std::set<std::wstring> cjkFaces;
    int metricsCalls = 0;
    int cjkCalls = 0;
};

// Lends the typography and a calligraphy for any context, and counts the contexts it
// makes and frees.
class FontServicesDesigner : public DesignerDouble {
public:
    IPresentTypography* GetTypography() override { return &typography; }
    IPresentCalligraphy* CreateContextCalligraphy(IPresentContext* context) override
    {
        return context ? Calligraphy() : nullptr;
    }
    IPresentContext* CreateContext() override
    {
        ++created;
        return new PresentContext;
    }
    bool FreeContext(IPresentContext* context) override
    {
        ++freed;
        delete static_cast<PresentContext*>(context);
        return true;
    }
    // The calligraphy lent for every context.
    virtual FaceQueryCalligraphy* Calligraphy() { return &faces; }

    ScriptedTypography typography;
    FaceQueryCalligraphy faces;
    int created = 0;
    int freed = 0;
};
