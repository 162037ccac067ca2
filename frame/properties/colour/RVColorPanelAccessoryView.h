// What the colour panel shows below its chooser: the theme colours of the active sheet,
// each with five lighter or darker shades, and the "Auto Color" and "No Color" buttons.
// Every choice reaches the shared panel as an RVColor; a swatch hands on a colour bound to
// the theme (a scheme colour), not a fixed value. The grid is rebuilt when the map window
// applies a theme colour set or shows another sheet.
#pragma once

#include <QColor>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "platform/ui/CNotificationCenter.h"

class QLabel;
class QPushButton;
class RVColorPanelColorButton;

class RVColorPanelAccessoryView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 175;
    static constexpr int kHeight = 145;
    static constexpr int kSchemeColors = 10;
    static constexpr int kShades = 5;
    // While there is no window or its palette cannot be read yet, the grid tries again
    // this much later.
    static constexpr int kRetryMillis = 500;

    explicit RVColorPanelAccessoryView(QWidget* parent = nullptr);
    ~RVColorPanelAccessoryView() override;

    // The raw colour of shade row 0-4 under the scheme colour at the index: a scheme
    // colour lightened or darkened by a step chosen by the base colour's brightness.
    static uint64_t rawcolorWithThemeColor(const QColor& color, int64_t schemeIndex, int64_t row);

    // Rebuilds the grid from the current window's palette.
    void mainWindowChanged();
    // A column of a base swatch and its shades per colour.
    void setColorCells(const QList<QColor>& colors);
    void removeAllColorCells();
    QList<RVColorPanelColorButton*> colorCells() const;

    void colorButtonSelected(RVColorPanelColorButton* swatch);
    void autoColorSelected();
    void noneColorSelected();
    void setAutoColorButtonEnabled(bool enabled);
    void setNoneColorButtonEnabled(bool enabled);
    QPushButton* autoColorButton() const { return m_autoColorButton; }
    QPushButton* noneColorButton() const { return m_noneColorButton; }
    uint64_t windowID() const { return m_windowID; }
    void setWindowID(uint64_t windowID) { m_windowID = windowID; }
    bool isWaitingForPalette() const { return m_retry.isActive(); }

private:
    QPushButton* MakeButton(const QString& title, int x);
    RVColorPanelColorButton* AddSwatch(const QColor& color, uint64_t rcolor, int column, int y);
    bool ReadSchemeColors(uint64_t windowID, QList<QColor>& colors) const;

    QLabel* m_title;
    QPushButton* m_autoColorButton;
    QPushButton* m_noneColorButton;
    uint64_t m_windowID = 0;
    QTimer m_retry;
    CNotificationCenter::ObserverId m_themeObserver = 0;
    CNotificationCenter::ObserverId m_sheetObserver = 0;
};
