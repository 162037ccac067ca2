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
        // Fades the message showing over the view now; nothing when none shows.
        void (*endOverlay)(QWidget* view) = nullptr;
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
    static void endOverlay(QWidget* view)
    {
        if (auto hook = Installed().endOverlay)
            hook(view);
    }

private:
    static Hooks& Installed()
    {
        static Hooks hooks;
        return hooks;
    }
};
