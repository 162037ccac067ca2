// The one font panel of the process: the platform's font chooser in a window of its own.
// A font the person picks goes to the map window active last, as the window's changeFont.
#pragma once

#include <QWidget>

class QFont;
class QFontDialog;

class RVFontPanel : public QWidget {
    Q_OBJECT
public:
    // The shared panel, made on first use; null before.
    static RVFontPanel* sharedFontPanel();
    // Makes the panel when needed and brings it to the front.
    static void orderFrontFontPanel();
    QFontDialog* chooser() const { return m_chooser; }

private:
    RVFontPanel();
    void OnFontChosen(const QFont& font) const;

    QFontDialog* m_chooser;
};
