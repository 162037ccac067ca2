// The application started on a contents folder of the test's own: a copy of the built
// one, to which a test adds theme descriptions, their template documents and previews.
#pragma once

#include <QString>
#include <filesystem>
#include <memory>

#include "app/application/RVDocumentController.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/PlvTempFolder.h"

class ThemeWorld {
public:
    ThemeWorld();
    ~ThemeWorld();

    // A description in the contents folder's subfolder ("" for the folder itself) as the
    // engine reads it (UTF-16); only the elements given non-empty are written.
    void Describe(const std::string& folder, const std::string& file, const QString& keyword, const QString& filePath,
                  const QString& previewPath, int id = 0);
    // A theme whose template (a map whose second sheet has that title) and 8 x 6 preview lie in
    // the folder, under the keyword's name.
    void AddTheme(const std::string& folder, const QString& keyword, int id = 0);
    // The absolute path of a file of the contents folder.
    QString Contents(const std::string& relative) const;

    PlvTempFolder folder;
    std::filesystem::path contents;
    ScriptedDialogs dialogs;
    std::unique_ptr<RVDocumentController> controller;
    bool started = false;
};
