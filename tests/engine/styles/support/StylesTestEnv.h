// Process-wide state the style tests set up and put back: the theme colour table (back
// to its default scheme alone), the host's engine texts, the settings registry's folder
// "${ProgramInfo}", and scheme folders bound to "${Contents}" and "${UserData}".
#pragma once

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "engine/shell/PlvLoadString.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "foundation/KwzPathVar.h"
#include "tests/params/support/ParamsTempFolder.h"

// Empties the theme colour table down to its default scheme on entry and on exit.
class ThemeColorTableScope {
public:
    ThemeColorTableScope() { Reset(); }
    ~ThemeColorTableScope() { Reset(); }
    ThemeColorTableScope(const ThemeColorTableScope&) = delete;
    ThemeColorTableScope& operator=(const ThemeColorTableScope&) = delete;

private:
    static void Reset()
    {
        GetPlvThemeColorTbl()->_Exit();
        GetPlvThemeColorTbl()->_Init();
    }
};

// The host's engine texts: every key answers "<key>" in brackets, as long as the scope
// lives.
class EngineTextScope {
public:
    EngineTextScope() : m_installed(Answer) {}

private:
    static bool Answer(const char*, const char* key, wchar_t* buffer, int capacity)
    {
        std::swprintf(buffer, static_cast<size_t>(capacity), L"<%s>", key);
        return true;
    }
    PlvLoadStringProc::Scoped m_installed;
};

// A temporary folder that holds the settings registry ("${ProgramInfo}").
class RegistryFolder : public ParamsTempFolder {
protected:
    void SetUp() override
    {
        _IntRemovePathVar(L"ProgramInfo");
        ASSERT_TRUE(_IntAddPathVar(L"ProgramInfo", m_temp.Path().wstring().c_str()));
    }
    void TearDown() override { _IntRemovePathVar(L"ProgramInfo"); }
};

// A temporary folder with "Contents" and "UserData" bound to folders inside it, and the
// scheme folders below them.
class SchemeFolders : public ParamsTempFolder {
protected:
    void SetUp() override
    {
        m_builtIn = m_temp.Path() / "Contents" / "BuiltIn" / "Theme" / "Color";
        m_user = m_temp.Path() / "UserData" / "Theme" / "Color";
        std::filesystem::create_directories(m_builtIn);
        _IntRemovePathVar(L"Contents");
        _IntRemovePathVar(L"UserData");
        ASSERT_TRUE(_IntAddPathVar(L"Contents", (m_temp.Path() / "Contents").wstring().c_str()));
        ASSERT_TRUE(_IntAddPathVar(L"UserData", (m_temp.Path() / "UserData").wstring().c_str()));
    }
    void TearDown() override
    {
        _IntRemovePathVar(L"Contents");
        _IntRemovePathVar(L"UserData");
    }

    // A scheme file of UTF-16 text in a folder.
    static void WriteScheme(const std::filesystem::path& file, const std::wstring& xml)
    {
        PlvWriteFile(file, Utf16(xml));
    }

    ThemeColorTableScope m_table;
    EngineTextScope m_texts;
    std::filesystem::path m_builtIn;
    std::filesystem::path m_user;
};
