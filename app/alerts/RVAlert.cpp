/*
 * Builds message boxes from entries of the alert map and runs them modally or as sheets.
 * AddButtons stores the added buttons on the box in order; when the box ends, answerOf finds the
 * clicked one in that list and turns its position into a code from 1000 up. Without a
 * configuration or an entry no box is made, and runModal and runModalSheet answer 0, which is no
 * button's code.
 */
#include "app/alerts/RVAlert.h"

#include <QEventLoop>
#include <QKeySequence>
#include <QPushButton>
#include <QVariant>

#include "app/core/Config.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

// The list travels on the box itself, so answerOf needs nothing but the box, even in a sheet's
// late callback.
const char* const kButtonsProperty = "RVAlertButtons";

struct ButtonKeys {
    const char* title;
    const char* key;
    const char* mask;
};

// In the order they are added, which gives their answers.
constexpr ButtonKeys kButtons[] = {
    {"RVALERT_RIGHTBUTTON", "RVALERT_RIGHTBUTTON_KEY", "RVALERT_RIGHTBUTTON_MASK"},
    {"RVALERT_MIDBUTTON", "RVALERT_MIDBUTTON_KEY", "RVALERT_MIDBUTTON_MASK"},
    {"RVALERT_LEFTBUTTON", "RVALERT_LEFTTBUTTON_KEY", "RVALERT_LEFTBUTTON_MASK"},
};

// A text key of the entry looked up in the "frame" table; none when either lacks it.
std::optional<QString> EntryText(const QVariantMap& entry, const char* name)
{
    const QString key = entry.value(QString::fromLatin1(name)).toString();
    if (key.isEmpty() || Config::getConfig() == nullptr)
        return std::nullopt;
    return Config::getConfig()->engineText("frame", key.toStdString());
}

QMessageBox::Icon IconOfStyle(int style)
{
    return style == 2 ? QMessageBox::Critical : QMessageBox::Warning;
}

// The first button is the default, answering Return unless the entry names another key;
// the second is the escape button unless the entry names another key.
void AddButtons(QMessageBox& box, const QVariantMap& entry)
{
    QList<QPushButton*> added;
    for (const ButtonKeys& keys : kButtons) {
        // The first missing title ends the list, so the codes have no gaps: titles for right and
        // middle alone give 1000 and 1001.
        const std::optional<QString> title = EntryText(entry, keys.title);
        if (!title)
            break;
        QPushButton* button =
            box.addButton(*title, added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        const QString key = entry.value(QString::fromLatin1(keys.key)).toString();
        const int mask = entry.value(QString::fromLatin1(keys.mask)).toInt();
        // Return and Escape are left to the box's default and escape buttons; other keys become
        // shortcuts from the key's first character and the mask. A third button without a key gets
        // neither.
        if (added.isEmpty() && (key.isEmpty() || key == QStringLiteral("\r")))
            box.setDefaultButton(button);
        else if (added.size() == 1 && (key.isEmpty() || key == QStringLiteral("\x1b")))
            box.setEscapeButton(button);
        else if (!key.isEmpty())
            button->setShortcut(
                QKeySequence(QKeyCombination(Qt::KeyboardModifiers(mask), Qt::Key(key.at(0).unicode()))));
        added.append(button);
    }
    box.setProperty(kButtonsProperty, QVariant::fromValue(added));
}

}  // namespace

std::unique_ptr<QMessageBox> RVAlert::alertFromTable(const QString& key, const std::optional<QString>& message,
                                                     const std::optional<QString>& infoText)
{
    Config* config = Config::getConfig();
    if (config == nullptr || !config->alertRes().contains(key))
        return nullptr;
    const QVariantMap entry = config->alertRes().value(key).toMap();
    auto box = std::make_unique<QMessageBox>();
    // An explicit text wins even when it is empty, as only its presence is tested.
    if (const std::optional<QString> text = message ? message : EntryText(entry, "RVALERT_MESSAGE"))
        box->setText(*text);
    if (const std::optional<QString> text = infoText ? infoText : EntryText(entry, "RVALERT_INFOTEXT"))
        box->setInformativeText(*text);
    const QString icon = entry.value(QStringLiteral("RVALERT_ICON")).toString();
    if (const std::optional<QIcon> image = icon.isEmpty() ? std::nullopt : config->frameImageWithKey(icon))
        box->setIconPixmap(image->pixmap(64, 64));
    else
        box->setIcon(IconOfStyle(entry.value(QStringLiteral("RVALERT_STYLE")).toInt()));
    AddButtons(*box, entry);
    return box;
}

int RVAlert::answerOf(const QMessageBox& box)
{
    const auto added = box.property(kButtonsProperty).value<QList<QPushButton*>>();
    // indexOf answers -1 for a button not in the list, and that is raised to 0 below: the OK of
    // runModalWithError thus answers 1000, while a third added button, at index 2, answers 1002.
    const qsizetype index = added.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    // Without added buttons the platform's single button stands first.
    return kFirstButton + static_cast<int>(std::max<qsizetype>(index, 0));
}

int RVAlert::runModal(const QString& key, const std::optional<QString>& message, const std::optional<QString>& infoText)
{
    std::unique_ptr<QMessageBox> box = alertFromTable(key, message, infoText);
    if (box == nullptr)
        return 0;
    PlvDialogRunner::Current().RunAlert(*box);
    return answerOf(*box);
}

int RVAlert::runModalWithNilable(const QString& key, int defaultRet)
{
    const int answer = runModal(key);
    return answer != 0 ? answer : defaultRet;
}

int RVAlert::runModalWithError(const QString& failure, const QString& reason)
{
    QMessageBox box(QMessageBox::Critical, QString(), failure, QMessageBox::Ok);
    box.setInformativeText(reason);
    PlvDialogRunner::Current().RunAlert(box);
    return answerOf(box);
}

void RVAlert::runSheet(const QString& key, QWidget* window, CompletionHandler handler,
                       const std::optional<QString>& message, const std::optional<QString>& infoText)
{
    std::unique_ptr<QMessageBox> built = alertFromTable(key, message, infoText);
    if (built == nullptr)
        return;
    QMessageBox* box = built.release();
    // The unique_ptr has let go, so the box is now freed by its own close or by its parent window.
    // The flags are passed again because setParent would otherwise turn the box from a window into
    // a child widget.
    box->setParent(window, box->windowFlags());
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [box, handler = std::move(handler)](int) {
        if (handler)
            handler(answerOf(*box));
    });
    PlvDialogRunner::Current().OpenAlertSheet(*box);
}

int RVAlert::runModalSheet(const QString& key, QWidget* window, const std::optional<QString>& message,
                           const std::optional<QString>& infoText)
{
    // Checked before any waiting, because runSheet does not call the handler for such a key and
    // nothing would end the loop.
    if (Config::getConfig() == nullptr || !Config::getConfig()->alertRes().contains(key))
        return 0;
    QEventLoop loop;
    std::optional<int> answer;
    runSheet(
        key, window,
        [&](int code) {
            answer = code;
            loop.quit();
        },
        message, infoText);
    // The alert may already have ended inside runSheet. That quit came before exec and would not
    // stop it, so the loop is entered only while the answer is missing.
    if (!answer)
        loop.exec();
    return answer.value_or(0);
}
