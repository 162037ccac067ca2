// The media browser's floating window. Closing it with its close button tells the
// controller (which stores that the browser is closed); showing it, and each time the
// editing state may have changed while it shows, posts "kRVMediaUpdateUI" so the tabs
// re-read the map's state.
#pragma once

#include <QWidget>

#include <functional>

class RVMPanel : public QWidget {
    Q_OBJECT
public:
    explicit RVMPanel(std::function<void()> onClose);

    // Posts "kRVMediaUpdateUI" while the window shows.
    void update();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> m_onClose;
};
