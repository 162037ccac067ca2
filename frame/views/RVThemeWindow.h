// The theme chooser's window: it takes the keyboard, but it never becomes the main
// window, so the map window used last stays the one that commands and panels act for.
#pragma once

#include <QWidget>

class RVThemeWindow : public QWidget {
    Q_OBJECT
public:
    explicit RVThemeWindow(QWidget* parent = nullptr);

    static constexpr bool canBecomeKeyWindow() { return true; }
    static constexpr bool canBecomeMainWindow() { return false; }
};
