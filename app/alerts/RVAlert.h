// The one builder and runner of the application's questions and warnings: an alert key
// names an entry of the configuration's alert map, whose texts come from the "frame"
// table. Alerts answer 1000, 1001 and 1002 for their first, second and third buttons.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class RVAlert {
public:
    static constexpr int kFirstButton = 1000;
    static constexpr int kSecondButton = 1001;
    static constexpr int kThirdButton = 1002;

    using CompletionHandler = std::function<void(int)>;

    // None for a key without an entry; explicit texts stand in for the entry's keys.
    static std::unique_ptr<QMessageBox> alertFromTable(const QString& key,
                                                       const std::optional<QString>& message = std::nullopt,
                                                       const std::optional<QString>& infoText = std::nullopt);

    // The pressed button's code; 0 at once for a key without an entry.
    static int runModal(const QString& key, const std::optional<QString>& message = std::nullopt,
                        const std::optional<QString>& infoText = std::nullopt);
    static int runModalWithNilable(const QString& key, int defaultRet);
    // A failure told modally with its one OK button: what failed and why.
    static int runModalWithError(const QString& failure, const QString& reason);

    // Shows the alert window-modal on the window; the handler gets the pressed button's
    // code. Nothing is shown, and the handler never called, for a key without an entry.
    static void runSheet(const QString& key, QWidget* window, CompletionHandler handler,
                         const std::optional<QString>& message = std::nullopt,
                         const std::optional<QString>& infoText = std::nullopt);
    // Waits in a local event loop for the sheet's end; 0 at once for a key without an
    // entry.
    static int runModalSheet(const QString& key, QWidget* window, const std::optional<QString>& message = std::nullopt,
                             const std::optional<QString>& infoText = std::nullopt);

    // The code of the button that ended the alert.
    static int answerOf(const QMessageBox& box);
};
