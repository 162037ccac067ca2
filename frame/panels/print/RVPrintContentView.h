// The map's tab of the print dialog: the print options of the book as controls, stepping
// through its sheets, and the picture of the current sheet's pages. Every change is
// stored in the book at once and redraws the picture.
#pragma once

#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QToolButton;
class RVPrintOverview;
class RVPrintViewController;

class RVPrintContentView : public QWidget {
    Q_OBJECT
public:
    explicit RVPrintContentView(RVPrintViewController& controller, QWidget* parent = nullptr);

    RVPrintOverview* overview() const { return m_overview; }
    // Shows the settings as the book holds them now.
    void refresh();
    // The current sheet's title line, shortened with "..." to the width.
    static QString shortenedTitle(const QString& sheetTitle, double width);

Q_SIGNALS:
    // The preview button: the pages as they would print.
    void previewRequested();

protected:
    // The title is shortened again to the new width.
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    QSpinBox* IntegerControl(const char* key, int minimum, int maximum);
    QDoubleSpinBox* MarginControl(const char* key);
    QCheckBox* SwitchControl(const char* key, const QString& title);
    QToolButton* StepButton(const QString& title, int step);
    void ShowPosition();
    void ShowTitle();

    RVPrintViewController& m_controller;
    RVPrintOverview* m_overview = nullptr;
    QLabel* m_position = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    bool m_refreshing = false;
};
