// A typography with scripted font services for the font list tests: which families exist
// (every family unless listed as missing), the default names of both classes and the
// system, base and substitute names. Font records and the faces the calligraphy draws with
// are the real typography's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drawing/IPresentTypography.h"
#include "drawing/facade/PresentTypography.h"

// The public containers are the script: a test fills them, and the overrides only look names up in
// them. A lookup without an entry returns 0 and leaves the name buffer as it was.
class ScriptedTypography : public PresentTypography {
public:
    // A null name never exists. Other names are compared exactly, including case, and the class
    // byte plays no part.
    bool FontExist(uint8_t, const wchar_t* faceName) override { return faceName && !missing.count(faceName); }
    void GetDefaultFontName(uint8_t language, wchar_t* buffer, uint32_t capacity) override
    {
        // Language 1 selects the second default name; any other value falls back to the first.
        Write(defaultNames[language == 1 ? 1 : 0], buffer, capacity);
    }
    // The 400 is stored before the lookup, so value is set even when no base name is found.
    int32_t GetBaseFontName(const wchar_t* faceName, wchar_t* buffer, uint16_t* value) override
    {
        *value = 400;
        return Answer(baseNames, faceName, buffer);
    }
    int32_t GetSystemFontName(const wchar_t* faceName, wchar_t* buffer) override
    {
        return Answer(systemNames, faceName, buffer);
    }
    int32_t GetSubstFontNameSimple(const wchar_t* faceName, wchar_t* buffer) override
    {
        return Answer(substitutes, faceName, buffer);
    }
    int32_t GetSubstClassFontNameSimple(uint8_t, const wchar_t*, wchar_t* buffer, uint32_t* first,
                                        uint32_t* second) override
    {
        // The caller's first is the index of the last candidate seen, and the search goes on
        // behind it. With three candidates and a start of 0, the calls give candidates 1 and 2 and
        // then return 0. A start of 0xFFFFFFFF wraps round to candidate 0.
        const uint32_t index = *first + 1;
        if (index >= candidates.size())
            return 0;
        *first = index;
        // Counts hits only; a failed call leaves both counters alone.
        ++*second;
        Write(candidates[index], buffer, PRESENT_FONT_NAME_CAPACITY);
        return 1;
    }

    std::wstring defaultNames[2] = {L"DejaVu Sans", L"Noto Sans CJK SC"};
    std::set<std::wstring> missing;
    std::map<std::wstring, std::wstring> baseNames;
    std::map<std::wstring, std::wstring> systemNames;
    std::map<std::wstring, std::wstring> substitutes;
    std::vector<std::wstring> candidates;

private:
    static void Write(const std::wstring& name, wchar_t* buffer, uint32_t capacity)
    {
        // Cuts a long name so that the terminator still fits. The capacity must be at least 1,
        // since 0 - 1 would wrap to a huge length.
        const size_t length = std::min<size_t>(name.size(), capacity - 1);
        std::copy_n(name.c_str(), length, buffer);
        buffer[length] = L'\0';
    }
    static int32_t Answer(const std::map<std::wstring, std::wstring>& names, const wchar_t* faceName, wchar_t* buffer)
    {
        // A null name is looked up as the empty name, because a wstring cannot be built from null.
        const auto found = names.find(faceName ? faceName : L"");
        if (found == names.end())
            return 0;
        // The buffer has no length of its own here, so the caller must provide
        // PRESENT_FONT_NAME_CAPACITY characters.
        Write(found->second, buffer, PRESENT_FONT_NAME_CAPACITY);
        return 1;
    }
};
