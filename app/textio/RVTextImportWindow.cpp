#include "app/textio/RVTextImportWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string>
#include <string_view>

#include "app/core/RVSettingsWindowRun.h"
#include "filters/text/CTextImport.h"
#include "foundation/KwzStringEncoding.h"
#include "frame/panels/EncodingPopUpButtonCell.h"

namespace {

// The preview decodes at most this many bytes of the file's beginning.
constexpr qint64 kPreviewBytes = 300;
// The longest tail of an incomplete character a cut may leave (UTF-8's four bytes less
// one, a UTF-16 surrogate's two bytes and a half).
constexpr int kLongestCutTail = 3;

// Every character of the text, a leading U+FEFF too (Qt's own conversion takes that for
// a byte-order mark and drops it).
QString EveryCharacter(const std::wstring& text)
{
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const wchar_t c : text) {
        const auto code = static_cast<char32_t>(c);
        if (QChar::requiresSurrogates(code)) {
            out += QChar(QChar::highSurrogate(code));
            out += QChar(QChar::lowSurrogate(code));
        } else {
            out += QChar(static_cast<char16_t>(code));
        }
    }
    return out;
}

// The beginning of the file as text. A byte-order mark at the start of the file is no
// text, as the import's reader takes it: the Unicode forms that do not read their mark
// themselves give it as a leading U+FEFF, which is dropped; any later one is kept.
std::optional<QString> Decoded(uint32_t encoding, const QByteArray& bytes)
{
    std::wstring text;
    if (bytes.isEmpty() ||
        !KwzStringEncodingDecode(encoding, bytes.constData(), static_cast<size_t>(bytes.size()), text))
        return std::nullopt;
    const char* name = KwzStringEncodingName(encoding);
    const bool readsItsMark = encoding == KWZ_STRENC_UNICODE || encoding == KWZ_STRENC_UTF32;
    if (!text.empty() && text.front() == L'\uFEFF' && !readsItsMark && std::string_view(name).starts_with("UTF"))
        text.erase(0, 1);
    return EveryCharacter(text);
}

}  // namespace

RVTextImportWindow::RVTextImportWindow(const CKwzParameterSet& settings, const QString& path)
    : m_settings(settings), m_path(path)
{
    Build();
    m_separated->setChecked(true);
    UpdateSeparators();
    setEncoding(findEncoding(path));
    ChangeEncoding(m_encodings->encoding());
}

std::optional<QString> RVTextImportWindow::show(const QString& settings, const QString& path, bool import)
{
    if (!import)
        return std::nullopt;
    return RVSettingsWindowRun::run<RVTextImportWindow>(settings, path);
}

uint32_t RVTextImportWindow::findEncoding(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? findEncoding(file) : KWZ_STRENC_UTF8;
}

uint32_t RVTextImportWindow::findEncoding(QIODevice& file)
{
    const QByteArray head = file.read(2);
    if (head == QByteArray("\xFF\xFE", 2))
        return KWZ_STRENC_UTF16LE;
    if (head == QByteArray("\xFE\xFF", 2))
        return KWZ_STRENC_UTF16BE;
    return KWZ_STRENC_UTF8;
}

std::optional<QString> RVTextImportWindow::previewOf(QIODevice& file, uint32_t encoding)
{
    const QByteArray head = file.read(kPreviewBytes);
    std::optional<QString> text;
    for (int dropped = 0; !text && dropped <= kLongestCutTail && dropped < head.size(); ++dropped)
        text = Decoded(encoding, head.left(head.size() - dropped));
    return text;
}

QString RVTextImportWindow::preview() const
{
    return m_preview->toPlainText();
}

void RVTextImportWindow::setEncoding(uint32_t number)
{
    m_encodings->selectEncoding(number);
}

void RVTextImportWindow::setSeparated(bool separated)
{
    m_separated->setChecked(separated);
}

void RVTextImportWindow::setSeparator(Separator separator)
{
    m_separators->button(separator)->setChecked(true);
}

void RVTextImportWindow::setOtherCharacter(const QString& text)
{
    m_other->setText(text);
}

void RVTextImportWindow::Build()
{
    setWindowTitle(tr("Import Text"));
    m_encodings = new EncodingPopUpButtonCell(this);
    m_preview = new QPlainTextEdit(this);
    m_preview->setReadOnly(true);
    m_separated = new QCheckBox(tr("Lines are topics, their levels marked by"), this);
    m_separators = new QButtonGroup(this);
    auto* tab = new QRadioButton(tr("a tab"), this);
    auto* space = new QRadioButton(tr("a space"), this);
    auto* other = new QRadioButton(tr("another character:"), this);
    m_separators->addButton(tab, Tab);
    m_separators->addButton(space, Space);
    m_separators->addButton(other, Other);
    tab->setChecked(true);
    m_other = new QLineEdit(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout;
    form->addRow(tr("Encoding:"), m_encodings);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : {static_cast<QWidget*>(m_preview), static_cast<QWidget*>(m_separated),
                            static_cast<QWidget*>(tab), static_cast<QWidget*>(space), static_cast<QWidget*>(other),
                            static_cast<QWidget*>(m_other), static_cast<QWidget*>(buttons)})
        layout->addWidget(widget);
    layout->insertLayout(0, form);
    connect(m_encodings, &QComboBox::currentIndexChanged, this, [this] { ChangeEncoding(m_encodings->encoding()); });
    connect(m_separated, &QCheckBox::toggled, this, [this] { UpdateSeparators(); });
    connect(m_separators, &QButtonGroup::idToggled, this, [this] { UpdateSeparators(); });
    // Only one character marks a level: anything typed after it is dropped.
    connect(m_other, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.size() > 1)
            m_other->setText(text.left(1));
        else
            UpdateSeparators();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Writes the separator items from the controls; unchecked, nothing marks levels or
// separates topics.
void RVTextImportWindow::UpdateSeparators()
{
    const bool separated = m_separated->isChecked();
    const int row = m_separators->checkedId();
    for (QAbstractButton* button : m_separators->buttons())
        button->setEnabled(separated);
    m_other->setEnabled(separated && row == Other);
    const auto flag = [](bool on) { return static_cast<int32_t>(on ? 1 : 0); };
    m_settings.SetInt(PLV_TEXTIMPORT_LEVEL_TAB, KWZ_PARAM_UINT8, flag(separated && row == Tab));
    m_settings.SetInt(PLV_TEXTIMPORT_LEVEL_SPACE, KWZ_PARAM_UINT8, flag(separated && row == Space));
    m_settings.SetInt(PLV_TEXTIMPORT_LEVEL_OTHER, KWZ_PARAM_UINT8, flag(separated && row == Other));
    const std::wstring other = separated && row == Other ? m_other->text().toStdWString() : std::wstring();
    m_settings.SetString(PLV_TEXTIMPORT_LEVEL_OTHER_TEXT, other.c_str());
    m_settings.SetInt(PLV_TEXTIMPORT_TOPIC_NEWLINE, KWZ_PARAM_UINT8, flag(separated));
    for (uint32_t off : {PLV_TEXTIMPORT_LEVEL_SEMICOLON, PLV_TEXTIMPORT_LEVEL_COMMA, PLV_TEXTIMPORT_TOPIC_COMMA,
                         PLV_TEXTIMPORT_TOPIC_SEMICOLON})
        m_settings.SetInt(off, KWZ_PARAM_UINT8, 0);
}

// Writes the encoding and shows the file's beginning in it. A cut that ends inside a
// character drops that character; nothing past the first bytes is ever read, whatever
// the file's size.
void RVTextImportWindow::ChangeEncoding(uint32_t number)
{
    m_settings.SetInt(PLV_TEXTIMPORT_ENCODING, KWZ_PARAM_INT32, static_cast<int32_t>(number));
    QFile file(m_path);
    const std::optional<QString> text = file.open(QIODevice::ReadOnly) ? previewOf(file, number) : std::nullopt;
    m_preview->setPlainText(text.value_or(QString()));
}
