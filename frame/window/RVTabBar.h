// The tab bar of a map window, in the look the configuration names: one tab per sheet,
// movable, with scroll buttons for the overflow, tab widths kept between a minimum and a
// maximum, and a title editor laid over a tab. The editor hands its text on with Return
// or when it loses the focus; Escape and "GLOBAL_END_EDITTEXT" close it without handing
// anything on.
#pragma once

#include <QPointer>
#include <QTabBar>

class QLineEdit;

class RVTabBar : public QTabBar {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 80;
    static constexpr int kOptimumWidth = 120;
    static constexpr int kMaximumWidth = 180;

    explicit RVTabBar(QWidget* parent = nullptr);
    ~RVTabBar() override;

    // Opens the title editor on the tab with its whole title selected.
    void editTab(int index);
    bool editMode() const;
    // The tab being edited; -1 when none is.
    int editedIndex() const { return editMode() ? m_editedIndex : -1; }
    QLineEdit* editor() const;
    // Closes the editor, handing its text on when asked to.
    void endEditMode(bool handOver);

Q_SIGNALS:
    void titleEdited(int index, const QString& title);
    // A tab's context menu is asked for at the global point; the index is -1 off the tabs.
    void menuRequested(int index, const QPoint& globalPoint);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceEditor();

    QPointer<QLineEdit> m_editor;
    int m_editedIndex = -1;
};
