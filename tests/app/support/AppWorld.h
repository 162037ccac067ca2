// The application started as the program starts it, on the built contents folder and a
// user's folder of the test's own: the document controller awake with the real engine,
// the dialogs answered from a script. Fixture books are made through the engine's own
// calls.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "app/Config.h"
#include "app/RVDocumentController.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/PlvTempFolder.h"

class AppWorld {
public:
    AppWorld();
    ~AppWorld();

    // Where the program's resources lie in the build and the source tree.
    static Config::Places TestPlaces();
    // A book of the sheets with these titles, saved at the path; false when the engine
    // refused a step.
    static bool MakeBook(const QString& path, const QStringList& sheetTitles);
    QString PathOf(const QString& name) const;

    PlvTempFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<RVDocumentController> controller;
    bool started = false;
};
