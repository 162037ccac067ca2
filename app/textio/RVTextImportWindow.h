// The window in which the person sets how a plain text file becomes topics: its
// encoding, with a preview of the file's beginning, and whether levels are marked, by a
// tab, a space or another character. It edits the text filter's option set and hands
// the edited set back as XML text.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "params/sets/CKwzParameterSet.h"

class QButtonGroup;
class QIODevice;
class QCheckBox;
class EncodingPopUpButtonCell;
class QLineEdit;
class QPlainTextEdit;

class RVTextImportWindow : public QDialog {
    Q_OBJECT

public:
    enum Separator { Tab = 0, Space = 1, Other = 2 };

    RVTextImportWindow(const CKwzParameterSet& settings, const QString& path);

    // The text filters' window hook for an import; an export is not this window's and
    // answers as cancelled.
    static std::optional<QString> show(const QString& settings, const QString& path, bool import);
    // The encoding the window opens with: the one a byte order mark names (UTF-8, UTF-16
    // in either order), else UTF-8. Reads no more than the mark, whatever the file.
    static uint32_t findEncoding(const QString& path);
    static uint32_t findEncoding(QIODevice& file);
    // The file's first 300 bytes decoded in the encoding, a character the cut splits
    // dropped; none when they do not decode. Nothing past them is read.
    static std::optional<QString> previewOf(QIODevice& file, uint32_t encoding);

    const CKwzParameterSet& settings() const { return m_settings; }
    QString preview() const;
    void setEncoding(uint32_t number);
    void setSeparated(bool separated);
    void setSeparator(Separator separator);
    void setOtherCharacter(const QString& text);

private:
    void Build();
    void UpdateSeparators();
    void ChangeEncoding(uint32_t number);

    CKwzParameterSet m_settings;
    QString m_path;
    EncodingPopUpButtonCell* m_encodings = nullptr;
    QPlainTextEdit* m_preview = nullptr;
    QCheckBox* m_separated = nullptr;
    QButtonGroup* m_separators = nullptr;
    QLineEdit* m_other = nullptr;
};
