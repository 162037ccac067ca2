// The user's preferences and recent files in the project's settings registry (the user
// file, under "PloraVine\Preferences" and "PloraVine\RecentFiles"). Integers, flags and
// texts are the registry's own values, a date is ISO-8601 text and a list of texts is a
// sub-key whose values are named "0", "1", ...
//
// A registry file that did not read back whole is never replaced: its values stay out
// of the run, and what the run sets is kept in memory only.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>

#include "params/registry/XMLRegistry.h"

class RVPreferences {
public:
    static constexpr const wchar_t* kPreferencesKey = L"PloraVine\\Preferences";
    static constexpr const wchar_t* kRecentFilesKey = L"PloraVine\\RecentFiles";

    // Reads the registry file; false when it cannot be opened (the engine has not bound
    // its folders) or did not read back whole.
    bool open();
    // Values are kept in memory only for this run.
    bool detached() const { return !m_open || m_registry.FileProtected(); }
    // The file on disk did not read back whole and is left as it is.
    bool fileKeptOut() const { return m_open && m_registry.FileProtected(); }

    // The stored value read as the type of like (an integer, a flag, a text, a date or a
    // list of texts); none when the user has none.
    std::optional<QVariant> value(const QString& name, const QVariant& like);
    // Stores and writes the file at once; false when the value is held for this run only.
    bool setValue(const QString& name, const QVariant& value);

    QStringList list(const wchar_t* keyPath);
    bool setList(const wchar_t* keyPath, const QStringList& texts);

private:
    std::optional<QString> Text(const std::wstring& name) const;
    QStringList ListAt(const std::wstring& keyPath);
    void WriteListAt(const std::wstring& keyPath, const QStringList& texts);
    void WriteScalar(const std::wstring& name, const QVariant& value);
    bool Reopen();

    CommonMain::XMLRegistry m_registry;
    bool m_open = false;
    std::map<QString, QVariant> m_session;
    std::map<std::wstring, QStringList> m_sessionLists;
};
