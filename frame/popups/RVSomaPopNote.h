// The pop-up that edits a topic's note as plain text under the topic's title. Closing it
// by leaving it replaces the note's text with the edited text as one undo step, unless
// nothing changed; Escape leaves the note as it was; its delete button removes the note
// after the window asked for confirmation.
#pragma once

#include <QString>

#include "frame/popups/RVSomaPop.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class RVSomaPopNote : public RVSomaPop {
    Q_OBJECT
public:
    explicit RVSomaPopNote(QWidget* parent = nullptr);

    // A text less its one last character when that is white space or a line break.
    static QString trimmed(const QString& text);

    bool loadDataFromParamset(RVParamsetTableItem* paramset, RVFrameController* frameController) override;
    void didShow() override;
    void willClose() override;
    QPointF popupPoint() const override;
    QString axonKey() const override { return QStringLiteral("ID_AXON_NOTE_DELETE"); }
    // Hands the pop-up to its window, which deletes the note once confirmed.
    void onDeleteNote();

    QPlainTextEdit* noteView() const { return m_noteView; }
    QLabel* topicTitle() const { return m_topicTitle; }
    QPushButton* deleteButton() const { return m_deleteButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString RowText(const QString& key) const;
    bool WriteEmptyNote();

    QLabel* m_topicTitle;
    QPlainTextEdit* m_noteView;
    QPushButton* m_deleteButton;
};
