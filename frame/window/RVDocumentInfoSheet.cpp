/*
 * Builds a window-modal form with one field per summary key, each bound to its row in the table.
 * Typing writes to the row at once, before OK or Cancel is pressed, and sets m_edited; the buttons
 * themselves only close the dialog with a result. The order of fieldKeys ties everything together:
 * it is the order of the form and of m_fields.
 */
#include "frame/window/RVDocumentInfoSheet.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cstring>

#include "app/core/Config.h"
#include "frame/command/RVAxonTable.h"

namespace {

// Named because it is both a key in the list and the test for the field with several lines.
const char kComments[] = "ID_RV_SUMMARY_COMMENTS";

// Writes the field's edits to the row as a bound control does.
template <typename Field, typename TextOf, typename Signal>
void Bind(Field* field, RVAxonTableItem* row, TextOf textOf, Signal changed)
{
    // The row is the connection's context, so Qt ends the connection when the row is deleted and
    // the captured pointer is not used after that.
    QObject::connect(field, changed, row,
                     [field, row, textOf] { row->setValueForKeyPath(textOf(field), QStringLiteral("text")); });
}

}  // namespace

const std::vector<const char*>& RVDocumentInfoSheet::fieldKeys()
{
    static const std::vector<const char*> keys = {
        "ID_RV_SUMMARY_TITLE",   "ID_RV_SUMMARY_SUBJECT",  "ID_RV_SUMMARY_AUTHOR",   "ID_RV_SUMMARY_EMAIL",
        "ID_RV_SUMMARY_COMPANY", "ID_RV_SUMMARY_CATEGORY", "ID_RV_SUMMARY_KEYWORDS", kComments};
    return keys;
}

RVDocumentInfoSheet::RVDocumentInfoSheet(RVAxonTable& table, QWidget* window) : QDialog(window)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(RVLocalResString(QStringLiteral("RVDOCINFO_TITLE")));
    auto* form = new QFormLayout;
    for (const char* key : fieldKeys()) {
        // The table must have a row for each key, since AddField reads the row's text without a
        // check.
        RVAxonTableItem* row = table.item(QString::fromLatin1(key));
        // Label keys are the prefix plus the field key, for example RVDOCINFO_ID_RV_SUMMARY_TITLE.
        form->addRow(RVLocalResString(QStringLiteral("RVDOCINFO_") + QString::fromLatin1(key)),
                     AddField(row, std::strcmp(key, kComments) == 0));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // Adding the form to the dialog's layout makes the dialog the parent of the fields, which were
    // created without one.
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QWidget* RVDocumentInfoSheet::AddField(RVAxonTableItem* row, bool severalLines)
{
    QWidget* made = nullptr;
    if (severalLines) {
        // The text is filled in before the signals are connected, so loading it does not count as
        // an edit.
        auto* field = new QPlainTextEdit(row->text());
        Bind(
            field, row, [](QPlainTextEdit* edit) { return edit->toPlainText(); }, &QPlainTextEdit::textChanged);
        connect(field, &QPlainTextEdit::textChanged, this, [this] { m_edited = true; });
        made = field;
    } else {
        auto* field = new QLineEdit(row->text());
        Bind(
            field, row, [](QLineEdit* edit) { return edit->text(); }, &QLineEdit::textEdited);
        // textEdited fires only for the person's changes; the plain text editor above has just
        // textChanged, which also fires when code sets the text.
        connect(field, &QLineEdit::textEdited, this, [this] { m_edited = true; });
        made = field;
    }
    // Added in key order, which lets field() use a key's position as the index here.
    m_fields.push_back(made);
    return made;
}

QWidget* RVDocumentInfoSheet::field(const char* key) const
{
    const auto& keys = fieldKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (std::strcmp(keys[i], key) == 0)
            return m_fields[i];
    return nullptr;
}
