// The application started as the program starts it, on the built contents folder and a
// user's folder of the test's own: the document controller awake with the real engine,
// the dialogs answered from a script. Fixture books are made through the engine's own
// calls.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/application/RVDocumentController.h"
#include "app/core/Config.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/PlvTempFolder.h"

class CPlvNeuron;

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
    // The engine's account of a book: its sheets in order, and a sheet's title.
    static std::vector<uint32_t> SheetIDs(uint32_t bookID);
    static QString SheetTitle(uint32_t bookID, uint32_t sheetID);
    // The first paragraph of a topic's text; empty when it has none.
    static std::wstring TopicTitle(CPlvNeuron* topic);

    PlvTempFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<RVDocumentController> controller;
    bool started = false;
};
