/*
 * Shows the export choices and keeps the option set in step with them. Build creates the controls
 * and connects their change signals to UpdateData, which rewrites all five items from the current
 * state of the controls. The setters only change controls and leave the writing to those signals.
 * OK and Cancel therefore just close the dialog, as m_settings is already current by then.
 */
#include "app/textio/RVTextExportWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/core/RVSettingsWindowRun.h"
#include "filters/text/CTextExport.h"
#include "foundation/KwzStringEncoding.h"
#include "frame/panels/EncodingPopUpButtonCell.h"

RVTextExportWindow::RVTextExportWindow(const CKwzParameterSet& settings) : m_settings(settings)
{
    // Build must come first, since the setters below use the controls it creates. The five items
    // of the incoming set are not shown but replaced by these starting values; its other items
    // stay as they came.
    Build();
    // A plain OK writes UTF-8, which every editor reads; the filter's default encoding is
    // one click away.
    setEncoding(KWZ_STRENC_UTF8);
    setEncodingRow(ListedEncoding);
    setRange(AllSheets);
    setIndent(true);
    setNumbering(true);
    // A control already in the wanted state sends no signal, so this call makes sure the set
    // matches the controls whatever the setters changed.
    UpdateData();
}

std::optional<QString> RVTextExportWindow::show(const QString& settings)
{
    return RVSettingsWindowRun::run<RVTextExportWindow>(settings);
}

void RVTextExportWindow::setEncodingRow(EncodingRow row)
{
    // The group is exclusive, so checking one button unchecks the other. Both changes can signal
    // and UpdateData may run twice, which is harmless because it writes the whole state each time.
    m_encodingRows->button(row)->setChecked(true);
}

void RVTextExportWindow::setEncoding(uint32_t number)
{
    m_encodings->selectEncoding(number);
}

void RVTextExportWindow::setRange(RangeRow row)
{
    m_ranges->button(row)->setChecked(true);
}

void RVTextExportWindow::setIndent(bool on)
{
    m_indent->setChecked(on);
}

void RVTextExportWindow::setNumbering(bool on)
{
    m_numbering->setChecked(on);
}

void RVTextExportWindow::Build()
{
    setWindowTitle(tr("Export Text"));
    m_encodingRows = new QButtonGroup(this);
    auto* standard = new QRadioButton(tr("Default encoding"), this);
    auto* listed = new QRadioButton(tr("Encoding:"), this);
    // The enum values serve as button ids, which is what lets button(row) and checkedId() work
    // with them directly.
    m_encodingRows->addButton(standard, DefaultEncoding);
    m_encodingRows->addButton(listed, ListedEncoding);
    m_encodings = new EncodingPopUpButtonCell(this);
    // A second group is needed because all four radio buttons share one parent: without groups Qt
    // would treat them as a single choice, and picking a range would clear the encoding row.
    m_ranges = new QButtonGroup(this);
    auto* all = new QRadioButton(tr("All sheets"), this);
    auto* current = new QRadioButton(tr("The current sheet"), this);
    m_ranges->addButton(all, AllSheets);
    m_ranges->addButton(current, CurrentSheet);
    m_indent = new QCheckBox(tr("Indent topics by level"), this);
    m_numbering = new QCheckBox(tr("Number the topics"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    // The casts give the braced list one element type, which the loop needs. Its order is the
    // order from top to bottom in the window.
    for (QWidget* widget :
         {static_cast<QWidget*>(standard), static_cast<QWidget*>(listed), static_cast<QWidget*>(m_encodings),
          static_cast<QWidget*>(all), static_cast<QWidget*>(current), static_cast<QWidget*>(m_indent),
          static_cast<QWidget*>(m_numbering), static_cast<QWidget*>(buttons)})
        layout->addWidget(widget);
    // Connected only after all the controls exist, since UpdateData reads every one of them
    // whichever signal calls it.
    connect(m_encodingRows, &QButtonGroup::idToggled, this, [this] { UpdateData(); });
    connect(m_encodings, &QComboBox::currentIndexChanged, this, [this] { UpdateData(); });
    connect(m_ranges, &QButtonGroup::idToggled, this, [this] { UpdateData(); });
    connect(m_indent, &QCheckBox::toggled, this, [this] { UpdateData(); });
    connect(m_numbering, &QCheckBox::toggled, this, [this] { UpdateData(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Writes the five items from the controls; the default encoding is written as the
// platform's Unicode encoding, whatever the list shows.
void RVTextExportWindow::UpdateData()
{
    const auto flag = [](bool on) { return static_cast<int32_t>(on ? 1 : 0); };
    const bool standard = m_encodingRows->checkedId() == DefaultEncoding;
    m_settings.SetInt(PLV_TEXTEXPORT_DEFAULT_ENCODING, KWZ_PARAM_UINT8, flag(standard));
    m_settings.SetInt(PLV_TEXTEXPORT_ALL_SHEETS, KWZ_PARAM_UINT8, flag(m_ranges->checkedId() == AllSheets));
    m_settings.SetInt(PLV_TEXTEXPORT_INDENT, KWZ_PARAM_UINT8, flag(m_indent->isChecked()));
    m_settings.SetInt(PLV_TEXTEXPORT_NUMBERING, KWZ_PARAM_UINT8, flag(m_numbering->isChecked()));
    // The list keeps its selection while the default row is checked, so going back to the listed
    // row writes that selection again.
    const uint32_t encoding = standard ? KWZ_STRENC_UNICODE : m_encodings->encoding();
    m_settings.SetInt(PLV_TEXTEXPORT_ENCODING, KWZ_PARAM_ULONG, static_cast<int32_t>(encoding));
}
