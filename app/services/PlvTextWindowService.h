// The hook through which the text filters' import and export windows are shown, filled
// by the panels once they exist. A window takes the filter's option set as XML text and
// answers the edited set's XML text, or nothing when the user cancelled; until the hook
// is filled every window answers as cancelled.
#pragma once

#include <QString>
#include <optional>

class PlvTextWindowService {
public:
    // The edited set's text; none when cancelled. The path is the file to import, empty
    // for an export.
    using Proc = std::optional<QString> (*)(const QString& settings, const QString& path, bool import);

    // Null empties the hook.
    static void install(Proc proc) { Installed() = proc; }
    static std::optional<QString> show(const QString& settings, const QString& path, bool import)
    {
        Proc proc = Installed();
        return proc != nullptr ? proc(settings, path, import) : std::nullopt;
    }

private:
    static Proc& Installed()
    {
        static Proc proc = nullptr;
        return proc;
    }
};
