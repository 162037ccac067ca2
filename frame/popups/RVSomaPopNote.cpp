/*
 * Shows a topic's note in a plain text editor and writes it back when the pop-up closes. Loading
 * copies the note and the topic's title out of the axon table rows; closing compares the editor
 * with the note's row and either puts the new text in that row or marks the pop-up as not to be
 * saved, before the base class finishes. The row thus holds the stored text until closing, which
 * the comparison relies on.
 */
#include "frame/popups/RVSomaPopNote.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/window/RVFrameActions.h"

namespace {

const QString kNoteText = QStringLiteral("ID_RV_NOTE_REPLACE_TEXT");
const QString kNoteRect = QStringLiteral("ID_RV_NOTE_POPOVER_RECT");
const QString kTopicSet = QStringLiteral("ID_AXON_TOPIC_REPLACE_TEXT");
const QString kTopicText = QStringLiteral("ID_RV_SELECTED_TOPIC_REPLACE_TEXT");
constexpr QSize kEditorSize(300, 160);

}  // namespace

RVSomaPopNote::RVSomaPopNote(QWidget* parent)
    : RVSomaPop(parent),
      m_topicTitle(new QLabel(this)),
      m_noteView(new QPlainTextEdit(this)),
      m_deleteButton(new QPushButton(tr("Delete"), this))
{
    // Plain text keeps a title such as "<b>x</b>" from being drawn as markup.
    m_topicTitle->setTextFormat(Qt::PlainText);
    m_noteView->setMinimumSize(kEditorSize);
    m_noteView->installEventFilter(this);
    auto* header = new QHBoxLayout;
    header->addWidget(m_topicTitle, 1);
    header->addWidget(m_deleteButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(m_noteView, 1);
    connect(m_deleteButton, &QPushButton::clicked, this, &RVSomaPopNote::onDeleteNote);
}

// Takes off one character at most: "Note" with a line break gives "Note", while a text ending in
// two spaces keeps one. The test for empty comes first because back() may not be called on an
// empty string.
QString RVSomaPopNote::trimmed(const QString& text)
{
    if (!text.isEmpty() && text.back().isSpace())
        return text.chopped(1);
    return text;
}

bool RVSomaPopNote::loadDataFromParamset(RVParamsetTableItem* paramset, RVFrameController* frameController)
{
    // A topic without a note refuses the read: writing the empty note once makes it, and
    // the second read finds it.
    if (!RVSomaPop::loadDataFromParamset(paramset, frameController) &&
        !(WriteEmptyNote() && RVSomaPop::loadDataFromParamset(paramset, frameController)))
        return false;
    m_noteView->setPlainText(trimmed(RowText(kNoteText)));
    // The topic's own parameters are opened before the title is read from their row.
    frameController->axonTable().openParametsetState(kTopicSet);
    m_topicTitle->setText(trimmed(RowText(kTopicText)));
    return true;
}

void RVSomaPopNote::didShow()
{
    m_noteView->setFocus(Qt::PopupFocusReason);
}

void RVSomaPopNote::willClose()
{
    RVAxonTableItem* row = frameController() != nullptr ? frameController()->axonTable().item(kNoteText) : nullptr;
    // A map window that is closing has settled its changes already: nothing more is sent.
    if (paramset() != nullptr && frameController() != nullptr && frameController()->isClosing())
        setNonSave(true);
    else if (paramset() != nullptr && row != nullptr) {
        // An unchanged note, empty or not, sends nothing: no undo step, no changed map.
        const QString edited = m_noteView->toPlainText();
        // The editor was filled with the trimmed text, so the stored text is trimmed in the same
        // way here. Otherwise a stored "Plan" with a closing line break would differ from an
        // untouched "Plan" and be sent.
        if (trimmed(row->text()) == edited)
            setNonSave(true);
        else
            row->setText(edited);
    }
    RVSomaPop::willClose();
}

bool RVSomaPopNote::WriteEmptyNote()
{
    RVAxonTableItem* row = frameController() != nullptr ? frameController()->axonTable().item(kNoteText) : nullptr;
    if (row == nullptr)
        return false;
    row->setText(QString());
    // The base class is called directly, as this class's willClose would find the empty row equal
    // to the still empty editor and mark the pop-up as not to be saved.
    RVSomaPop::willClose();
    return true;
}

QPointF RVSomaPopNote::popupPoint() const
{
    RVAxonTableItem* row = frameController() != nullptr ? frameController()->axonTable().item(kNoteRect) : nullptr;
    if (row == nullptr)
        return {};
    // The corner at the far end of the width: a rectangle at (10, 20), 100 wide, gives (110, 20).
    const QRectF rect = row->rectValue();
    return QPointF(rect.x() + rect.width(), rect.y());
}

void RVSomaPopNote::onDeleteNote()
{
    if (frameController() != nullptr)
        frameController()->frameActions().onSomaDelete(this);
}

void RVSomaPopNote::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close(false);
    RVSomaPop::keyPressEvent(event);
}

bool RVSomaPopNote::eventFilter(QObject* watched, QEvent* event)
{
    // The editor has the focus, so Escape reaches it before the pop-up.
    if (watched == m_noteView && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close(false);
        // Returning true ends the key press here, so the editor does not handle it as well.
        return true;
    }
    return RVSomaPop::eventFilter(watched, event);
}

// A missing window or row reads as an empty text, which callers cannot tell from an empty row.
QString RVSomaPopNote::RowText(const QString& key) const
{
    RVAxonTableItem* row = frameController() != nullptr ? frameController()->axonTable().item(key) : nullptr;
    return row != nullptr ? row->text() : QString();
}
