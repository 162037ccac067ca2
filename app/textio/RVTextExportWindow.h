// The window in which the person sets how a map is written as plain text: the encoding
// (the filter's default one, or one chosen from the list), all sheets or only the
// current one, and whether topics are indented by level and numbered. It edits the text
// filter's option set and hands the edited set back as XML text.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "params/sets/CKwzParameterSet.h"

class QButtonGroup;
class QCheckBox;
class EncodingPopUpButtonCell;

class RVTextExportWindow : public QDialog {
    Q_OBJECT

public:
    // The rows of the encoding choice and of the range choice.
    enum EncodingRow { DefaultEncoding = 0, ListedEncoding = 1 };
    enum RangeRow { AllSheets = 0, CurrentSheet = 1 };

    explicit RVTextExportWindow(const CKwzParameterSet& settings);

    // Runs the window over the filter's set given as XML text: the edited set's text,
    // or none when the person cancelled or the text is no set.
    static std::optional<QString> show(const QString& settings);

    const CKwzParameterSet& settings() const { return m_settings; }
    void setEncodingRow(EncodingRow row);
    // Selects the listed encoding of this number; the first listed one when it is not
    // listed.
    void setEncoding(uint32_t number);
    void setRange(RangeRow row);
    void setIndent(bool on);
    void setNumbering(bool on);

private:
    void Build();
    void UpdateData();

    CKwzParameterSet m_settings;
    QButtonGroup* m_encodingRows = nullptr;
    EncodingPopUpButtonCell* m_encodings = nullptr;
    QButtonGroup* m_ranges = nullptr;
    QCheckBox* m_indent = nullptr;
    QCheckBox* m_numbering = nullptr;
};
