// The one Qt application of the user interface benchmarks, made on first use on the
// offscreen platform: a program may hold only one.
#pragma once

#include <QApplication>
#include <QByteArray>

inline QApplication& BenchApplication()
{
    static int argc = 1;
    static char name[] = "bench_app";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own globals may be gone when the program's statics end, and a
    // benchmark that drove the windows leaves objects whose ending needs them.
    static auto* application = new QApplication(argc, argv);
    return *application;
}
