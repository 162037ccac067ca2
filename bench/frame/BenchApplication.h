// The one application object of the frame benchmarks (fonts and widgets need it), made
// on first use on the offscreen platform and kept for the whole run.
#pragma once

#include <QApplication>

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_frame";
    static char* argv[] = {name, nullptr};
    static const bool platform = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    (void)platform;
}
