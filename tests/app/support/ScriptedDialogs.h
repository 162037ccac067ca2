// A dialog runner that answers from a script instead of waiting for a person, and keeps
// every error it was asked to show. Installed while it lives.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/ui/PlvDialogRunner.h"

class ScriptedDialogs final : public PlvDialogRunner {
public:
    ScriptedDialogs() { Install(this); }
    ~ScriptedDialogs() override { Install(nullptr); }

    QString OpenFileName(QWidget*, const QString&, const QString&) override { return Next(paths); }
    // Each refused path leaves the panel open for the next answer.
    QString OpenPanelPath(QWidget* parent, const OpenPanel& panel) override
    {
        panelFilters.append(panel.filter);
        QString path = Next(paths);
        while (!path.isEmpty() && panel.shouldAccept && !panel.shouldAccept(path, parent))
            path = Next(paths);
        return path;
    }
    QStringList OpenFileNames(QWidget*, const QString&, const QString&) override
    {
        if (pathLists.empty())
            return {};
        const QStringList chosen = pathLists.front();
        pathLists.pop_front();
        return chosen;
    }
    QString ExistingFolder(QWidget*, const QString&) override { return Next(paths); }
    QString SaveFileName(QWidget*, const QString&, const QString& suggested, const QString&) override
    {
        suggestions.append(suggested);
        return Next(paths);
    }
    SaveAnswer AskToSave(QWidget*, const QString& name) override
    {
        asked.append(name);
        if (saveAnswers.empty())
            return SaveAnswer::Cancel;
        const SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    void ShowError(QWidget*, const QString&, const QString& text) override { errors.append(text); }
    QString AskSecret(QWidget*, const QString&, const QString& label, bool& ok) override
    {
        secretQuestions.append(label);
        ok = !secrets.empty();
        return Next(secrets);
    }

    // An alert is shown and answered by the next key of alertKeys, pressed on it; with no
    // key left it is closed with Escape.
    void RunAlert(QMessageBox& box) override { Press(box); }
    void OpenAlertSheet(QMessageBox& box) override { Press(box); }
    // A window is shown and answered by the next key of windowKeys (Return with none
    // left), pressed on it.
    bool RunWindow(QDialog& window) override
    {
        windows.append(window.windowTitle());
        window.show();
        if (whenShown)
            whenShown();
        const int key = windowKeys.empty() ? Qt::Key_Return : windowKeys.front();
        if (!windowKeys.empty())
            windowKeys.pop_front();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        return window.result() == QDialog::Accepted;
    }

    // The answers, each taken once in order; an empty list answers "cancelled".
    std::deque<QString> paths;
    // The file types each open panel with a delegate offered.
    QStringList panelFilters;
    // The answers of open panels that choose several files.
    std::deque<QStringList> pathLists;
    std::deque<QString> secrets;
    std::deque<SaveAnswer> saveAnswers;
    QStringList asked;
    // What each save panel suggested, folder and name.
    QStringList suggestions;
    QStringList secretQuestions;
    QStringList errors;
    std::deque<int> alertKeys;
    std::deque<int> windowKeys;
    // The title of every window run.
    QStringList windows;
    // The message and informative text of every alert shown, joined by a line feed.
    QStringList alerts;
    // Runs as each window or alert shows, before it is answered.
    std::function<void()> whenShown;

private:
    void Press(QMessageBox& box)
    {
        alerts.append(box.text() + QLatin1Char('\n') + box.informativeText());
        box.show();
        if (whenShown)
            whenShown();
        const int key = alertKeys.empty() ? Qt::Key_Escape : alertKeys.front();
        if (!alertKeys.empty())
            alertKeys.pop_front();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
    }

    static QString Next(std::deque<QString>& answers)
    {
        if (answers.empty())
            return QString();
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
