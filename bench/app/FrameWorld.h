// A started application showing a map of 20,000 topics in a 1,280 × 800 window that has
// painted once, with the map saved beside it: what the map window benchmarks start from.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QString>
#include <QWidget>

#include "app/document/RVDocument.h"
#include "bench/app/BenchApplication.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/services/PlvBookServiceEntries.h"
#include "engine/view/IPlvMapView.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "tests/app/support/AppWorld.h"

struct FrameWorld {
    static constexpr int kWindowWidth = 1280;
    static constexpr int kWindowHeight = 800;
    // 100 main topics of 199 subtopics each, with the central topic 20,000 topics.
    static constexpr int kBranches = 100;
    static constexpr int kPerBranch = 199;
    static constexpr int kTopics = kBranches * (kPerBranch + 1) + 1;

    FrameWorld()
    {
        RVDocument* made = world.controller->newDocument();
        if (ShownView(made) == nullptr || !GrowMap(made) || !QFile::copy(timed, shown))
            return;
        QString error;
        document = world.controller->openDocumentURL(shown, error);
        made->close();
        SettleEvents();
        view = ShownView(document);
        if (view == nullptr)
            return;
        SettleEvents();
        PaintFrame(view);
    }

    // Lets the windows run what was queued, then deletes what a close left behind.
    static void SettleEvents()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static RVSheetView* ShownView(RVDocument* document)
    {
        RVSheetView* view = document != nullptr ? document->frameController()->activeSheetView() : nullptr;
        if (view != nullptr)
            view->window()->resize(kWindowWidth, kWindowHeight);
        return view;
    }

    // Paints the view's visible area as the screen would show it.
    static void PaintFrame(RVSheetView* view) { benchmark::DoNotOptimize(view->canvas()->grab()); }

    // Gives the map of the engine window branches main topics of perBranch subtopics
    // each, outside the undo history; false when the window has no map.
    static bool GrowTopics(uint64_t windowID, int branches, int perBranch)
    {
        IPlvMapView* map = PlvFindViewByWindowID(static_cast<int32_t>(windowID));
        IPlvMarker* marker = map != nullptr ? PlvAsMarker(map->_GetMarker()) : nullptr;
        if (marker == nullptr)
            return false;
        CPlvRootNerve* root = marker->_GetRootNerve();
        for (int i = 0; i < branches; ++i) {
            CPlvNeuron* branch = root->_InsertNewNeuron(root->_GetHeadNeuron(), PLV_INSERTTOPIC_LAST_CHILD, nullptr);
            for (int k = 0; branch != nullptr && k < perBranch; ++k)
                root->_InsertNewNeuron(branch, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
        }
        root->_UpdateLink();
        return true;
    }

    // Grows the wide and deep map and saves it.
    bool GrowMap(RVDocument* made) const
    {
        QString error;
        return GrowTopics(ShownView(made)->windowID(), kBranches, kPerBranch) && made->saveDocumentAsEx(timed, error);
    }

    // The application comes first: the world's windows need it.
    QApplication& application = BenchApplication();
    AppWorld world;
    // The map as made, opened by the timed opens, and the copy the world shows: opening a
    // shown file again would only show its window.
    const QString timed = world.PathOf(QStringLiteral("map.qdm"));
    const QString shown = world.PathOf(QStringLiteral("shown.qdm"));
    RVDocument* document = nullptr;
    RVSheetView* view = nullptr;
};
