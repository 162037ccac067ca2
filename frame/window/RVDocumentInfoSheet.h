// The document-information sheet of a map window: the document's title, subject, author,
// e-mail address, company, category, keywords and comments, each field bound to its row
// of the command table, with OK and Cancel. OK applies the rows only when a field was edited:
// a sheet only looked at leaves the map unchanged.
#pragma once

#include <QDialog>
#include <vector>

class QWidget;
class RVAxonTable;
class RVAxonTableItem;

class RVDocumentInfoSheet : public QDialog {
    Q_OBJECT
public:
    // The rows of the document's properties, in the order the fields show them.
    static const std::vector<const char*>& fieldKeys();

    RVDocumentInfoSheet(RVAxonTable& table, QWidget* window);

    // The field of the key's row; null for another key.
    QWidget* field(const char* key) const;

    // Whether the user has changed any field's text since the sheet opened.
    bool isEdited() const { return m_edited; }

private:
    QWidget* AddField(RVAxonTableItem* row, bool severalLines);

    std::vector<QWidget*> m_fields;
    bool m_edited = false;
};
