/*
 * Runs modal file choosers, message boxes and windows through one replaceable object. Current()
 * hands out the installed runner, or a built-in one when there is none. The methods wait for the
 * person's answer, except OpenAlertSheet(), and a cancelled chooser comes back as an empty result.
 */
#include "platform/ui/PlvDialogRunner.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

#include "platform/ui/PlvFilterFileTypes.h"

namespace {

// Returns a reference to the pointer, so that Install() can assign through it.
PlvDialogRunner*& Installed()
{
    static PlvDialogRunner* installed = nullptr;
    return installed;
}

// The paths chosen in a file chooser that names the files it lists by its filter; none
// when the person cancelled.
QStringList Chosen(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                   QFileDialog::FileMode mode, QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen)
{
    QFileDialog dialog(parent, caption, start, filter);
    // The dialog does not take ownership of its icon provider, so this object has to live while
    // the dialog runs.
    PlvFilterFileTypes types(filter);
    dialog.setIconProvider(&types);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

}  // namespace

QString PlvDialogRunner::OpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    // For the empty list of a cancelled chooser, value(0) gives an empty string, where plain
    // indexing would be out of range.
    return Chosen(parent, caption, QString(), filter, QFileDialog::ExistingFile).value(0);
}

QString PlvDialogRunner::OpenPanelPath(QWidget* parent, const OpenPanel& panel)
{
    QFileDialog dialog(parent, panel.caption, panel.directory, panel.filter);
    PlvFilterFileTypes types(panel.filter);
    dialog.setIconProvider(&types);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A refused path runs the same dialog again, until a path is accepted or the person cancels.
    // Without shouldAccept the first choice is returned.
    while (dialog.exec() == QDialog::Accepted) {
        const QString path = dialog.selectedFiles().value(0);
        if (!panel.shouldAccept || panel.shouldAccept(path, &dialog))
            return path;
    }
    return QString();
}

QStringList PlvDialogRunner::OpenFileNames(QWidget* parent, const QString& caption, const QString& filter)
{
    return Chosen(parent, caption, QString(), filter, QFileDialog::ExistingFiles);
}

QString PlvDialogRunner::ExistingFolder(QWidget* parent, const QString& caption)
{
    return QFileDialog::getExistingDirectory(parent, caption, QString(), QFileDialog::ShowDirsOnly);
}

QString PlvDialogRunner::SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                      const QString& filter)
{
    return Chosen(parent, caption, suggested, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave).value(0);
}

PlvDialogRunner::SaveAnswer PlvDialogRunner::AskToSave(QWidget* parent, const QString& documentName)
{
    QMessageBox box(QMessageBox::Warning, QObject::tr("Save changes"),
                    QObject::tr("Do you want to save the changes you made to \"%1\"?").arg(documentName),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setWindowModality(Qt::WindowModal);
    // Escape reports Cancel, and so does the default case, so changes are discarded only on the
    // explicit button.
    switch (box.exec()) {
        case QMessageBox::Save: return SaveAnswer::Save;
        case QMessageBox::Discard: return SaveAnswer::Discard;
        default: return SaveAnswer::Cancel;
    }
}

void PlvDialogRunner::ShowError(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

QString PlvDialogRunner::AskSecret(QWidget* parent, const QString& title, const QString& label, bool& ok)
{
    // ok separates a confirmed empty text from a cancelled dialog, as both return an empty string.
    return QInputDialog::getText(parent, title, label, QLineEdit::Password, QString(), &ok);
}

bool PlvDialogRunner::RunWindow(QDialog& window)
{
    return window.exec() == QDialog::Accepted;
}

void PlvDialogRunner::RunAlert(QMessageBox& box)
{
    box.exec();
}

void PlvDialogRunner::OpenAlertSheet(QMessageBox& box)
{
    box.setWindowModality(Qt::WindowModal);
    // open() returns at once, so the box must outlive this call, and its answer arrives later
    // through its signals.
    box.open();
}

PlvDialogRunner& PlvDialogRunner::Current()
{
    static PlvDialogRunner interactive;
    return Installed() != nullptr ? *Installed() : interactive;
}

void PlvDialogRunner::Install(PlvDialogRunner* runner)
{
    // Only the pointer is kept, so the runner must stay alive while installed; null brings the
    // built-in one back.
    Installed() = runner;
}
