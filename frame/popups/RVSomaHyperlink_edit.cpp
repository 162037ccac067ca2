#include "frame/popups/RVSomaHyperlink_edit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Config.h"
#include "app/RVDocument.h"
#include "app/RVPreferences.h"
#include "app/bridge/FrameStringUtil.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/popups/RVSomaPopHyperlink.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

const QString kTypeRow = QStringLiteral("ID_RV_HYPERLINK_TYPE");
const QString kLinkRow = QStringLiteral("ID_RV_HYPERLINK");
const QString kArgRow = QStringLiteral("ID_RV_HYPERLINK_ARG");
const QString kAbsRow = QStringLiteral("ID_RV_HYPERLINK_LINKTYPE");
const QString kSubjectRow = QStringLiteral("ID_RV_HYPERLINK_MAIL_SUBJECT");
const QString kTextRow = QStringLiteral("ID_RV_HYPERLINK_TEXT");
const QString kMailto = QStringLiteral("mailto:");
const QString kWww = QStringLiteral("www.");
const QString kMailListKey = QStringLiteral("kEmailList");
const QString kMailSortKey = QStringLiteral("kEmailSortDescriptor");
const QString kMailAscendingKey = QStringLiteral("kEmailSortDesc_asc");
const QString kEmail = QStringLiteral("email");
const QString kSubject = QStringLiteral("subject");

QString RowText(const RVAxonTable& table, const QString& key)
{
    const RVAxonTableItem* row = table.item(key);
    return row != nullptr ? row->text() : QString();
}

void WriteText(RVAxonTable& table, const QString& key, const QString& value)
{
    if (RVAxonTableItem* row = table.item(key))
        row->setText(value);
}

void WriteInt(RVAxonTable& table, const QString& key, int64_t value)
{
    if (RVAxonTableItem* row = table.item(key))
        row->setIntValue(value);
}

// The addresses without a leading "mailto:", which a link carries and an input may too.
QString WithoutMailto(const QString& text)
{
    return text.size() > kMailto.size() && text.startsWith(kMailto) ? text.mid(kMailto.size()) : text;
}

QLineEdit* NewInput(QWidget* parent, QLayout* layout)
{
    auto* input = new QLineEdit(parent);
    layout->addWidget(input);
    return input;
}

}  // namespace

RVSomaHyperlink_edit::RVSomaHyperlink_edit(RVSomaPopHyperlink* paranet)
    : QWidget(paranet),
      m_paranet(paranet),
      m_records{Record{RVSomaPopHyperlink::Web, {}, {}, false, {}, {}},
                Record{RVSomaPopHyperlink::File, {}, {}, true, {}, {}},
                Record{RVSomaPopHyperlink::EMail, {}, {}, false, {}, {}}},
      m_tabView(new QTabWidget(this)),
      m_okButton(new QPushButton(tr("OK"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    m_tabView->addTab(MakeWebPage(), tr("Web Page"));
    m_tabView->addTab(MakeFilePage(), tr("File"));
    m_tabView->addTab(MakeEMailPage(), tr("E-mail"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_resetButton);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabView);
    layout->addLayout(buttons);
    m_okButton->setDefault(true);
    LoadMailList();
    connect(m_tabView, &QTabWidget::currentChanged, this, [this] { setSelectedIndex(selectedIndex()); });
    connect(m_okButton, &QPushButton::clicked, this, &RVSomaHyperlink_edit::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &RVSomaHyperlink_edit::cancelClicked);
    setSelectedIndex(WebTab);
    resize(kWidth, sizeHint().height());
}

QWidget* RVSomaHyperlink_edit::MakeWebPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("Address:"), page));
    m_linkInput = NewInput(page, layout);
    layout->addStretch(1);
    connect(m_linkInput, &QLineEdit::textEdited, this, &RVSomaHyperlink_edit::onUpdateUI_);
    return page;
}

QWidget* RVSomaHyperlink_edit::MakeFilePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* pathRow = new QHBoxLayout;
    m_pathInput = NewInput(page, pathRow);
    auto* browse = new QPushButton(tr("Choose..."), page);
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);
    m_absCheck = new QCheckBox(tr("Absolute path"), page);
    layout->addWidget(m_absCheck);
    layout->addStretch(1);
    connect(m_pathInput, &QLineEdit::textEdited, this, &RVSomaHyperlink_edit::onUpdateUI_);
    connect(browse, &QPushButton::clicked, this, &RVSomaHyperlink_edit::onOpenFile);
    connect(m_absCheck, &QCheckBox::clicked, this, &RVSomaHyperlink_edit::onSelectAbs);
    return page;
}

QWidget* RVSomaHyperlink_edit::MakeEMailPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("To:"), page));
    m_mailInput = NewInput(page, layout);
    layout->addWidget(new QLabel(tr("Subject:"), page));
    m_mailTitleInput = NewInput(page, layout);
    m_mailModel = new QStandardItemModel(0, 2, this);
    m_mailModel->setHorizontalHeaderLabels({tr("E-mail"), tr("Subject")});
    m_mailSort = new QSortFilterProxyModel(this);
    m_mailSort->setSourceModel(m_mailModel);
    m_mailTable = new QTableView(page);
    m_mailTable->setModel(m_mailSort);
    m_mailTable->setSortingEnabled(true);
    m_mailTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mailTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_mailTable->horizontalHeader()->setStretchLastSection(true);
    m_mailTable->setMaximumHeight(100);
    layout->addWidget(m_mailTable);
    m_resetButton = new QPushButton(tr("Clear List"), this);
    connect(m_mailInput, &QLineEdit::textEdited, this, &RVSomaHyperlink_edit::onUpdateUI_);
    connect(m_mailTitleInput, &QLineEdit::textEdited, this, &RVSomaHyperlink_edit::onUpdateUI_);
    connect(m_mailTable, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { useMailRow(index.row()); });
    connect(m_resetButton, &QPushButton::clicked, this, &RVSomaHyperlink_edit::onClearMailList);
    return page;
}

void RVSomaHyperlink_edit::setKVOs_(Tab tab, const RVAxonTable& table)
{
    Record& record = m_records[tab];
    if (const RVAxonTableItem* type = table.item(kTypeRow); type != nullptr && type->intValue() != 0)
        record.type = type->intValue();
    if (const QString link = RowText(table, kLinkRow); !link.isEmpty())
        record.url = tab == EMailTab ? WithoutMailto(link) : link;
    if (const QString arg = RowText(table, kArgRow); !arg.isEmpty())
        record.arg = arg;
    const RVAxonTableItem* isAbs = table.item(kAbsRow);
    record.isAbs = isAbs != nullptr && isAbs->intValue() != 0;
    if (const QString subject = RowText(table, kSubjectRow); !subject.isEmpty())
        record.subject = subject;
    if (const QString text = RowText(table, kTextRow); !text.isEmpty())
        record.text = text;
    ShowRecords();
}

void RVSomaHyperlink_edit::setParameterSetFromKVOs_(RVAxonTable& table)
{
    ReadInputs();
    Record& record = m_records[selectedIndex()];
    record.url = record.url.trimmed();
    QString link = record.url;
    if (record.type == RVSomaPopHyperlink::File) {
        const QString suffix = QFileInfo(record.url).suffix().toLower();
        // A map file is linked as another map, opened as a document.
        if (suffix == QStringLiteral("qdm") || suffix == QStringLiteral("qdmt"))
            record.type = RVSomaPopHyperlink::OtherMap;
    }
    if (record.type == RVSomaPopHyperlink::EMail) {
        const QString address = WithoutMailto(record.url);
        link = kMailto + address;
        RememberMail(address, record.subject);
    }
    StoreMailOrder();
    WriteInt(table, kTypeRow, record.type);
    WriteText(table, kLinkRow, link);
    WriteText(table, kArgRow, record.arg);
    WriteInt(table, kAbsRow, record.isAbs ? 1 : 0);
    WriteText(table, kSubjectRow, record.subject);
    WriteText(table, kTextRow, record.text);
}

RVSomaHyperlink_edit::Tab RVSomaHyperlink_edit::selectedIndex() const
{
    return static_cast<Tab>(m_tabView->currentIndex());
}

void RVSomaHyperlink_edit::setSelectedIndex(Tab tab)
{
    m_tabView->setCurrentIndex(tab);
    m_resetButton->setVisible(tab == EMailTab);
    m_resetButton->setEnabled(!m_mailList.isEmpty());
    onUpdateUI_();
}

bool RVSomaHyperlink_edit::enableOKbtn() const
{
    return m_okButton->isEnabled();
}

void RVSomaHyperlink_edit::setFirstResponder()
{
    if (selectedIndex() == WebTab)
        m_linkInput->setFocus();
    else if (selectedIndex() == EMailTab)
        m_mailTitleInput->setFocus();
}

void RVSomaHyperlink_edit::onUpdateUI_()
{
    if (selectedIndex() == WebTab && m_linkInput->text().startsWith(kWww)) {
        m_linkInput->setText(QStringLiteral("http://") + m_linkInput->text());
        m_linkInput->setCursorPosition(static_cast<int>(m_linkInput->text().size()));
    }
    ReadInputs();
    const Record& record = m_records[selectedIndex()];
    bool usable = false;
    switch (selectedIndex()) {
        case WebTab:
        case FileTab: usable = !record.url.isEmpty(); break;
        case EMailTab: usable = FrameStringUtil::validateEmail(WithoutMailto(record.url)); break;
    }
    m_okButton->setEnabled(usable);
}

void RVSomaHyperlink_edit::onSelectAbs()
{
    ReadInputs();
    Record& record = m_records[FileTab];
    record.isAbs = m_absCheck->isChecked();
    RVDocument* document =
        m_paranet->frameController() != nullptr ? m_paranet->frameController()->documentX() : nullptr;
    if (record.isAbs) {
        if (document != nullptr)
            record.url = document->relativePathToAbsPath(record.url);
    } else if (!record.url.isEmpty() && !record.url.startsWith(QLatin1Char('.'))) {
        const std::optional<QString> relative =
            DocumentFile().isEmpty() ? std::nullopt : FrameStringUtil::relativePathFrom(DocumentFile(), record.url);
        if (relative)
            record.url = *relative;
        else
            record.isAbs = true;
    }
    ShowRecords();
    onUpdateUI_();
}

void RVSomaHyperlink_edit::onOpenFile()
{
    m_paranet->setDisableClose(true);
    const QString chosen = PlvDialogRunner::Current().OpenFileName(this, QString(), QString());
    m_paranet->setDisableClose(false);
    window()->activateWindow();
    if (chosen.isEmpty())
        return;
    Record& record = m_records[FileTab];
    record.url = QDir::fromNativeSeparators(chosen);
    record.type = QFileInfo(record.url).isDir() ? RVSomaPopHyperlink::Folder : RVSomaPopHyperlink::File;
    ShowRecords();
    onSelectAbs();
}

void RVSomaHyperlink_edit::onClearMailList()
{
    m_mailList.clear();
    StoreMailList();
}

void RVSomaHyperlink_edit::useMailRow(int row)
{
    const QModelIndex source = m_mailSort->mapToSource(m_mailSort->index(row, 0));
    if (!source.isValid())
        return;
    const QVariantMap entry = m_mailList.value(source.row()).toMap();
    m_records[EMailTab].url = entry.value(kEmail).toString();
    m_records[EMailTab].subject = entry.value(kSubject).toString();
    ShowRecords();
    onUpdateUI_();
}

void RVSomaHyperlink_edit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT cancelClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RVSomaHyperlink_edit::ShowRecords()
{
    m_linkInput->setText(m_records[WebTab].url);
    m_pathInput->setText(m_records[FileTab].url);
    m_absCheck->setChecked(m_records[FileTab].isAbs);
    m_mailInput->setText(m_records[EMailTab].url);
    m_mailTitleInput->setText(m_records[EMailTab].subject);
}

void RVSomaHyperlink_edit::ReadInputs()
{
    m_records[WebTab].url = m_linkInput->text();
    m_records[FileTab].url = m_pathInput->text();
    m_records[EMailTab].url = m_mailInput->text();
    m_records[EMailTab].subject = m_mailTitleInput->text();
}

void RVSomaHyperlink_edit::LoadMailList()
{
    Config* config = Config::getConfig();
    if (config == nullptr) {
        ShowMailList();
        return;
    }
    RVPreferences& preferences = config->preferences();
    // The settings keep lists of texts: each entry is kept as a small JSON object.
    const QStringList stored = preferences.value(kMailListKey, QStringList()).value_or(QVariant()).toStringList();
    for (const QString& text : stored)
        if (const QJsonDocument entry = QJsonDocument::fromJson(text.toUtf8()); entry.isObject())
            m_mailList.append(entry.object().toVariantMap());
    ShowMailList();
    const QString key = preferences.value(kMailSortKey, kEmail).value_or(kEmail).toString();
    const bool ascending = preferences.value(kMailAscendingKey, true).value_or(true).toBool();
    m_mailTable->sortByColumn(key == kSubject ? 1 : 0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void RVSomaHyperlink_edit::ShowMailList()
{
    m_mailModel->removeRows(0, m_mailModel->rowCount());
    for (const QVariant& entry : m_mailList) {
        const QVariantMap fields = entry.toMap();
        m_mailModel->appendRow(
            {new QStandardItem(fields.value(kEmail).toString()), new QStandardItem(fields.value(kSubject).toString())});
    }
    m_resetButton->setEnabled(!m_mailList.isEmpty());
}

void RVSomaHyperlink_edit::StoreMailList()
{
    ShowMailList();
    Config* config = Config::getConfig();
    if (config == nullptr)
        return;
    QStringList stored;
    for (const QVariant& entry : m_mailList)
        stored.append(QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(entry.toMap())).toJson(QJsonDocument::Compact)));
    config->preferences().setValue(kMailListKey, stored);
}

void RVSomaHyperlink_edit::RememberMail(const QString& address, const QString& subject)
{
    for (const QVariant& entry : m_mailList) {
        const QVariantMap fields = entry.toMap();
        if (fields.value(kEmail).toString() == address && fields.value(kSubject).toString() == subject)
            return;
    }
    m_mailList.append(QVariantMap{{kEmail, address}, {kSubject, subject}});
    StoreMailList();
}

void RVSomaHyperlink_edit::StoreMailOrder() const
{
    Config* config = Config::getConfig();
    if (config == nullptr)
        return;
    const int column = m_mailTable->horizontalHeader()->sortIndicatorSection();
    config->preferences().setValue(kMailSortKey, column == 1 ? kSubject : kEmail);
    config->preferences().setValue(kMailAscendingKey,
                                   m_mailTable->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder);
}

QString RVSomaHyperlink_edit::DocumentFile() const
{
    RVFrameController* window = m_paranet->frameController();
    return window != nullptr && window->documentX() != nullptr ? window->documentX()->fileURL() : QString();
}
