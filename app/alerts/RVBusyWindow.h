// A window naming a file while a long read of it runs on the application's own thread:
// shown only for a file above 4 MB, painted once before the read starts, and gone when
// the window is destroyed, whatever the read's end.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class QFileInfo;
class QProgressDialog;

class RVBusyWindow {
public:
    static constexpr int64_t kBusyBytes = 4 * 1024 * 1024;

    RVBusyWindow(const QFileInfo& file, const QString& label);
    ~RVBusyWindow();
    RVBusyWindow(const RVBusyWindow&) = delete;
    RVBusyWindow& operator=(const RVBusyWindow&) = delete;

private:
    std::unique_ptr<QProgressDialog> m_window;
};
