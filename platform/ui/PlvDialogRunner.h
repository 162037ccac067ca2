// The one runner of the application's modal questions: file choosers, the save-or-discard
// question and error messages all go through it, so that tests can install a runner that
// answers from a script instead of waiting for a person.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

class PlvDialogRunner {
public:
    // The answers of the question asked before changes would be lost.
    enum class SaveAnswer { Save, Discard, Cancel };

    virtual ~PlvDialogRunner() = default;

    // What an open panel offers, and its delegate.
    struct OpenPanel {
        QString caption;
        QString filter;
        // The folder the panel starts in; empty for the last one used.
        QString directory;
        // Decides whether a chosen path may end the panel. When it refuses it has told the
        // person why, and the panel stays open for another choice.
        std::function<bool(const QString& path, QWidget* panel)> shouldAccept;
    };

    // The path the person chose, empty when they cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter);
    // The one path the person chose and the panel's delegate accepted, empty when they
    // cancelled.
    virtual QString OpenPanelPath(QWidget* parent, const OpenPanel& panel);
    // The paths of the files the person chose, none when they cancelled.
    virtual QStringList OpenFileNames(QWidget* parent, const QString& caption, const QString& filter);
    // The folder the person chose, empty when they cancelled; folders may be made.
    virtual QString ExistingFolder(QWidget* parent, const QString& caption);
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                 const QString& filter);
    virtual SaveAnswer AskToSave(QWidget* parent, const QString& documentName);
    virtual void ShowError(QWidget* parent, const QString& title, const QString& text);
    // The text typed, never echoed on screen; ok is false when the person cancelled.
    virtual QString AskSecret(QWidget* parent, const QString& title, const QString& label, bool& ok);
    // Runs a built alert until a button ends it: modally, or as a window-modal sheet that
    // emits finished when it ends.
    virtual void RunAlert(QMessageBox& box);
    virtual void OpenAlertSheet(QMessageBox& box);
    // Runs a built window modally; true when it was accepted.
    virtual bool RunWindow(QDialog& window);

    // The runner in use: the interactive one unless a test installed another.
    static PlvDialogRunner& Current();
    // Installs a runner the caller keeps alive; null puts the interactive one back.
    static void Install(PlvDialogRunner* runner);
};
