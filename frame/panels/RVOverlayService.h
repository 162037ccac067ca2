// The hook through which a map window's on-screen messages reach the overlay that shows
// them over its sheet view, filled at start-up by the panels once they exist; until then
// no overlay shows.
#pragma once

#include <QString>

class QWidget;

class RVOverlayService {
public:
    struct Hooks {
        // The window picture of the name over the view, for the seconds (0: the
        // overlay's own 3 s).
        void (*beginOverlayWithImage)(QWidget* view, const QString& imageName, double seconds) = nullptr;
        void (*beginOverlayWithLabel)(QWidget* view, const QString& title, const QString& comment,
                                      double seconds) = nullptr;
    };

    // Empty hooks empty the service.
    static void install(const Hooks& hooks) { Installed() = hooks; }
    static void beginOverlayWithImage(QWidget* view, const QString& imageName, double seconds)
    {
        if (auto hook = Installed().beginOverlayWithImage)
            hook(view, imageName, seconds);
    }
    static void beginOverlayWithLabel(QWidget* view, const QString& title, const QString& comment, double seconds)
    {
        if (auto hook = Installed().beginOverlayWithLabel)
            hook(view, title, comment, seconds);
    }

private:
    static Hooks& Installed()
    {
        static Hooks hooks;
        return hooks;
    }
};
