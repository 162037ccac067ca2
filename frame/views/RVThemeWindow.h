// The theme chooser's window: it takes the keyboard, but it never becomes the main
// window, so the map window used last stays the one that commands and panels act for. It
// runs as a dialog: modally on its own, or as a sheet on a map window.
#pragma once

#include <QDialog>

class RVThemeWindow : public QDialog {
    Q_OBJECT
public:
    explicit RVThemeWindow(QWidget* parent = nullptr);

    static constexpr bool canBecomeKeyWindow() { return true; }
    static constexpr bool canBecomeMainWindow() { return false; }
};
