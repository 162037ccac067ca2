// The run of a settings window over the engine's settings text: the text read into a
// parameter set, the window made over it and run, and its settings written back as text.
#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "params/sets/CKwzParameterSet.h"
#include "platform/ui/PlvDialogRunner.h"

class RVSettingsWindowRun {
public:
    // The window's settings once the person accepted it; nothing when the text holds no
    // settings, the person cancelled or the settings cannot be written.
    template <class Window, class... Extra>
    static std::optional<QString> run(const QString& settings, Extra&&... extra)
    {
        CKwzParameterSet set;
        if (!read(settings, set))
            return std::nullopt;
        Window window(set, std::forward<Extra>(extra)...);
        if (!PlvDialogRunner::Current().RunWindow(window))
            return std::nullopt;
        return write(window.settings());
    }

private:
    static bool read(const QString& settings, CKwzParameterSet& set);
    static std::optional<QString> write(const CKwzParameterSet& set);
};
