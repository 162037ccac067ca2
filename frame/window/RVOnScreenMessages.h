// The on-screen messages the engine asks a map window for by number: a title with a
// subtitle, or a window picture, shown over the active sheet's view by the overlay.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

class RVOnScreenMessages {
public:
    struct Entry {
        // Keys of the window's texts, or the name of a window picture.
        QString titleKey;
        QString subtitleKey;
        QString imageName;
    };

    // The entry of a message number; none for 0 and numbers past 7.
    static std::optional<Entry> entryFor(int32_t number);
    // Shows the message of the number over the view; nothing for a number without one.
    static void show(QWidget* view, int32_t number);
    static void show(QWidget* view, const QString& title, const QString& comment, double seconds);
    // Fades the message of the number now when it is the one showing over the view.
    static void hide(QWidget* view, int32_t number);
    // The number of the message shown last over the view; 0 after texts of their own.
    static int32_t shownNumber(const QWidget* view);
};
