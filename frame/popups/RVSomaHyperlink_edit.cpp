/*
 * Moves a link's values between the command's table, four records and the inputs of four tabs.
 * setKVOs_ fills a record from the table and ShowRecords puts all records into the inputs;
 * ReadInputs takes typed text back, and setParameterSetFromKVOs_ writes the selected tab's record
 * out. Since ShowRecords and ReadInputs each overwrite the other side, a changed record has to be
 * shown before anything reads the inputs again. The topic tab draws on two cached topic trees, one
 * for this map and one for another map file, and the e-mail tab on a list kept in the settings.
 * User actions end in onUpdateUI_, which decides whether OK is enabled.
 */
#include "frame/popups/RVSomaHyperlink_edit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/alerts/RVAlert.h"
#include "app/bridge/FrameStringUtil.h"
#include "app/bridge/MindDataset.h"
#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "app/prefs/RVPreferences.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/popups/RVSomaPopHyperlink.h"
#include "frame/popups/RVTopicTreeModel.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

// Keys of the link command's rows. A row the table lacks reads as empty text and is skipped on
// writing, so these keys also work with a table that holds only some of them.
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
const QString kMapFilter = QStringLiteral("Maps (*.qdm *.qdmt)");

// Both ways of listing a tree, from the open document and from a map file, are given this same
// text.
QString NoName()
{
    return RVLocalResString(QStringLiteral("RV_SOMA_HYPERLINK_TOPIC_NONAME"));
}

// The kinds of link each tab writes; a stored link of another kind leaves the tab's own.
bool TabTakesType(RVSomaHyperlink_edit::Tab tab, int64_t type)
{
    // The web tab's second test takes the numbers above ThisMap, so such a link shows up as a
    // plain address and keeps its number through OK.
    switch (tab) {
        // Kinds this program does not know stay as they are.
        case RVSomaHyperlink_edit::WebTab: return type == RVSomaPopHyperlink::Web || type > RVSomaPopHyperlink::ThisMap;
        case RVSomaHyperlink_edit::TopicTab:
            return type == RVSomaPopHyperlink::ThisMap || type == RVSomaPopHyperlink::OtherMap;
        case RVSomaHyperlink_edit::FileTab:
            return type == RVSomaPopHyperlink::File || type == RVSomaPopHyperlink::Folder;
        case RVSomaHyperlink_edit::EMailTab: return type == RVSomaPopHyperlink::EMail;
    }
    return false;
}

// A row's text as the editor shows it: without the control characters a foreign file may
// have left in a link, so that OK stores what was shown.
QString RowText(const RVAxonTable& table, const QString& key)
{
    // A missing row and an empty one both come back as empty text, which setKVOs_ takes as "keep
    // what the record has".
    const RVAxonTableItem* row = table.item(key);
    return row != nullptr ? FrameStringUtil::shownText(row->text()) : QString();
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

// The input gets its parent at once, so it can also go into a row layout that has not yet been
// added to the page.
QLineEdit* NewInput(QWidget* parent, QLayout* layout)
{
    auto* input = new QLineEdit(parent);
    layout->addWidget(input);
    return input;
}

}  // namespace

// The records stand in the order of the Tab values, because m_records is indexed by Tab. Topic and
// file records start out absolute until setKVOs_ or the check box says otherwise.
RVSomaHyperlink_edit::RVSomaHyperlink_edit(RVSomaPopHyperlink* paranet)
    : QWidget(paranet),
      m_paranet(paranet),
      m_records{Record{RVSomaPopHyperlink::Web, {}, {}, false, {}, {}},
                Record{RVSomaPopHyperlink::ThisMap, {}, {}, true, {}, {}},
                Record{RVSomaPopHyperlink::File, {}, {}, true, {}, {}},
                Record{RVSomaPopHyperlink::EMail, {}, {}, false, {}, {}}},
      m_tabView(new QTabWidget(this)),
      m_okButton(new QPushButton(tr("OK"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    // Tabs have to be added in the order of the Tab values, as selectedIndex casts the tab view's
    // index straight to Tab.
    m_tabView->addTab(MakeWebPage(), tr("Web Page"));
    m_tabView->addTab(MakeTopicPage(), tr("Topic"));
    m_tabView->addTab(MakeFilePage(), tr("File"));
    m_tabView->addTab(MakeEMailPage(), tr("E-mail"));
    auto* buttons = new QHBoxLayout;
    // The button was created by MakeEMailPage, so the pages must be built before this row.
    buttons->addWidget(m_resetButton);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabView);
    layout->addLayout(buttons);
    m_okButton->setDefault(true);
    // Needs the e-mail table, its model and the clear button, all of which exist once the pages
    // are made.
    LoadMailList();
    // Connected after the tabs are in: adding the first tab already changes the current index, and
    // the handler would then run with inputs and buttons still missing.
    connect(m_tabView, &QTabWidget::currentChanged, this, [this] { setSelectedIndex(selectedIndex()); });
    connect(m_okButton, &QPushButton::clicked, this, &RVSomaHyperlink_edit::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &RVSomaHyperlink_edit::cancelClicked);
    // The web tab is already current here, so the call goes past the early return and sets up the
    // clear button and OK.
    setSelectedIndex(WebTab);
    setViewSizeWithTabViewItem(WebTab);
}

QWidget* RVSomaHyperlink_edit::MakeWebPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("Address:"), page));
    m_linkInput = NewInput(page, layout);
    layout->addStretch(1);
    // textEdited reports only the user's edits, not setText. onUpdateUI_ can therefore rewrite
    // this same input without calling itself again.
    connect(m_linkInput, &QLineEdit::textEdited, this, &RVSomaHyperlink_edit::onUpdateUI_);
    return page;
}

QWidget* RVSomaHyperlink_edit::MakeTopicPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* choiceRow = new QHBoxLayout;
    m_mapChoice = new QButtonGroup(page);
    auto* thisMap = new QRadioButton(tr("This map"), page);
    auto* otherMap = new QRadioButton(tr("Another map"), page);
    // The button ids are the link types themselves, so onSelectMap can store the id it receives as
    // the record's type.
    m_mapChoice->addButton(thisMap, RVSomaPopHyperlink::ThisMap);
    m_mapChoice->addButton(otherMap, RVSomaPopHyperlink::OtherMap);
    thisMap->setChecked(true);
    choiceRow->addWidget(thisMap);
    choiceRow->addWidget(otherMap);
    layout->addLayout(choiceRow);
    auto* mapRow = new QHBoxLayout;
    m_mapInput = NewInput(page, mapRow);
    // The path comes from the open panel or the record, not from typing, which is why ReadInputs
    // leaves this input out.
    m_mapInput->setReadOnly(true);
    m_mapBrowse = new QPushButton(tr("Choose..."), page);
    mapRow->addWidget(m_mapBrowse);
    layout->addLayout(mapRow);
    m_sheetChoice = new QComboBox(page);
    layout->addWidget(m_sheetChoice);
    m_topicModel = new RVTopicTreeModel(this);
    m_topicOutline = new QTreeView(page);
    m_topicOutline->setHeaderHidden(true);
    m_topicOutline->setUniformRowHeights(true);
    m_topicOutline->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_topicOutline->setModel(m_topicModel);
    m_topicOutline->setMinimumHeight(160);
    layout->addWidget(m_topicOutline);
    connect(m_mapChoice, &QButtonGroup::idClicked, this, &RVSomaHyperlink_edit::onSelectMap);
    connect(m_mapBrowse, &QPushButton::clicked, this, &RVSomaHyperlink_edit::onOpenFile);
    // activated fires for a choice by the user only. Filling the box or setting its index in code
    // does not come back into setSelectedSheetIndex.
    connect(m_sheetChoice, &QComboBox::activated, this, &RVSomaHyperlink_edit::onSelectSheet);
    // The selection model is created by setModel, so this connection has to follow it; giving the
    // view another model would replace the selection model and lose the connection.
    connect(m_topicOutline->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RVSomaHyperlink_edit::onUpdateUI_);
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
    // clicked, unlike toggled, stays silent when ShowRecords sets the box, so showing a record
    // does not convert its path.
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
    // The table shows sorted rows through this proxy, while the model beneath keeps the order of
    // m_mailList. Rows taken from the view must be mapped before they index the list.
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
    // Belongs to the editor and not to the page, since it sits in the button row beneath the tabs;
    // setSelectedIndex shows it for the e-mail tab alone.
    m_resetButton = new QPushButton(tr("Clear List"), this);
    connect(m_mailInput, &QLineEdit::textEdited, this, &RVSomaHyperlink_edit::onUpdateUI_);
    connect(m_mailTitleInput, &QLineEdit::textEdited, this, &RVSomaHyperlink_edit::onUpdateUI_);
    connect(m_mailTable, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { useMailRow(index.row()); });
    connect(m_resetButton, &QPushButton::clicked, this, &RVSomaHyperlink_edit::onClearMailList);
    return page;
}

// Empty values leave the record as it was, so a tab keeps its defaults when the command has no
// link yet. The choice between this map and another one is not switched here: it follows
// m_inOtherMap, which setInOtherMap sets.
void RVSomaHyperlink_edit::setKVOs_(Tab tab, const RVAxonTable& table)
{
    Record& record = m_records[tab];
    // A tab can be filled from a link of another kind; without the test, a File type would end up
    // in the web tab's record and be written back by OK.
    if (const RVAxonTableItem* type = table.item(kTypeRow); type != nullptr && TabTakesType(tab, type->intValue()))
        record.type = type->intValue();
    // A topic of this map is carried by its reference; the topic tab's path is another map's.
    const bool thisMapTopic = tab == TopicTab && record.type == RVSomaPopHyperlink::ThisMap;
    if (const QString link = RowText(table, kLinkRow); !link.isEmpty() && !thisMapTopic)
        record.url = tab == EMailTab ? WithoutMailto(link) : link;
    if (const QString arg = RowText(table, kArgRow); !arg.isEmpty())
        record.arg = arg;
    // Unlike the texts, this flag is always overwritten: a missing row counts as relative, even
    // for the records that start out absolute.
    const RVAxonTableItem* isAbs = table.item(kAbsRow);
    record.isAbs = isAbs != nullptr && isAbs->intValue() != 0;
    if (const QString subject = RowText(table, kSubjectRow); !subject.isEmpty())
        record.subject = subject;
    if (const QString text = RowText(table, kTextRow); !text.isEmpty())
        record.text = text;
    ShowRecords();
}

// Only the selected tab's record reaches the table; what was typed on the others stays in their
// records.
void RVSomaHyperlink_edit::setParameterSetFromKVOs_(RVAxonTable& table)
{
    ReadInputs();
    Record& record = m_records[selectedIndex()];
    // Trimmed here as onUpdateUI_ trims it for its check, so the link stored is the one that was
    // judged usable.
    record.url = record.url.trimmed();
    QString link = record.url;
    // The kind is copied before it can change below. "Plan.QDM" picked on the file tab turns from
    // File into OtherMap, but no topic was chosen for it, so the copy keeps it out of
    // WriteTopicReference.
    const int64_t type = record.type;
    if (type == RVSomaPopHyperlink::File) {
        const QString suffix = QFileInfo(record.url).suffix().toLower();
        // A map file is linked as another map, opened as a document.
        if (suffix == QStringLiteral("qdm") || suffix == QStringLiteral("qdmt"))
            record.type = RVSomaPopHyperlink::OtherMap;
    }
    // For this map the reference replaces the link; for another map the link stays the file's path
    // and the topic goes into the argument.
    if (type == RVSomaPopHyperlink::ThisMap || type == RVSomaPopHyperlink::OtherMap)
        WriteTopicReference(record, link);
    if (record.type == RVSomaPopHyperlink::EMail) {
        const QString address = WithoutMailto(record.url);
        link = kMailto + address;
        RememberMail(address, record.subject);
    }
    // Runs whichever tab is selected, so a changed sort order is kept even when a web link is
    // confirmed.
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
    // The tab view's change comes back here through its signal.
    if (m_tabView->currentIndex() != tab) {
        m_tabView->setCurrentIndex(tab);
        return;
    }
    // The button lies outside the tab pages, so it does not disappear with the e-mail page by
    // itself.
    m_resetButton->setVisible(tab == EMailTab);
    m_resetButton->setEnabled(!m_mailList.isEmpty());
    if (tab == TopicTab)
        reloadOutline();
    onUpdateUI_();
}

bool RVSomaHyperlink_edit::enableOKbtn() const
{
    return m_okButton->isEnabled();
}

void RVSomaHyperlink_edit::setFirstResponder()
{
    // On the e-mail tab the subject line takes the focus; the topic and file tabs leave the focus
    // where it is.
    if (selectedIndex() == WebTab)
        m_linkInput->setFocus();
    else if (selectedIndex() == EMailTab)
        m_mailTitleInput->setFocus();
}

void RVSomaHyperlink_edit::onUpdateUI_()
{
    // The link is completed as OK writes it, trimmed.
    if (const QString typed = m_linkInput->text().trimmed(); selectedIndex() == WebTab && typed.startsWith(kWww)) {
        m_linkInput->setText(QStringLiteral("http://") + typed);
        m_linkInput->setCursorPosition(static_cast<int>(m_linkInput->text().size()));
    }
    ReadInputs();
    // OK writes the link trimmed: a link of blanks is no link.
    const QString url = m_records[selectedIndex()].url.trimmed();
    bool usable = false;
    switch (selectedIndex()) {
        case WebTab:
        case FileTab: usable = !url.isEmpty(); break;
        // A chosen map file is not enough: a row in the outline has to be selected as well.
        case TopicTab: usable = m_topicOutline->selectionModel()->hasSelection(); break;
        case EMailTab: usable = FrameStringUtil::validateEmail(WithoutMailto(url)); break;
    }
    // This state also governs the Return key, which keyPressEvent passes on only while the button
    // is enabled.
    m_okButton->setEnabled(usable);
}

// Also called by StoreChosenPath, so it can run for the topic tab. That tab has no check box, and
// its record's own isAbs decides there.
void RVSomaHyperlink_edit::onSelectAbs()
{
    ReadInputs();
    Record& record = m_records[selectedIndex()];
    if (selectedIndex() == FileTab)
        record.isAbs = m_absCheck->isChecked();
    RVDocument* document =
        m_paranet->frameController() != nullptr ? m_paranet->frameController()->documentX() : nullptr;
    if (record.isAbs) {
        if (document != nullptr)
            record.url = document->relativePathToAbsPath(record.url);
    } else if (!record.url.isEmpty() && !record.url.startsWith(QLatin1Char('.'))) {
        // An empty path and one starting with a dot never get here; the latter counts as relative
        // already. When no relative form can be had, the path stays as it is and the record goes
        // back to absolute, which ShowRecords then shows in the box.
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

// Serves the file tab and the topic tab; the selected tab decides the filter, the alert and what
// is done with the path.
void RVSomaHyperlink_edit::onOpenFile()
{
    ReadInputs();
    const Tab tab = selectedIndex();
    PlvDialogRunner::OpenPanel panel;
    panel.filter = tab == FileTab ? QString() : kMapFilter;
    // The panel starts in the linked folder only if the present link resolves to a directory;
    // otherwise the panel's own default stands.
    if (RVDocument* document = m_paranet->frameController() ? m_paranet->frameController()->documentX() : nullptr)
        if (const QFileInfo current(document->relativePathToAbsPath(m_records[tab].url)); current.isDir())
            panel.directory = current.absoluteFilePath();
    panel.shouldAccept = [this](const QString& path, QWidget* shown) { return ShouldAcceptPath(path, shown); };
    // The path chosen is stored in this editor after the panel returns, so the pop-up has to stay
    // open meanwhile. Any new way out of this stretch must turn closing on again.
    m_paranet->setDisableClose(true);
    const QString chosen = PlvDialogRunner::Current().OpenPanelPath(this, panel);
    // An empty path means nothing was chosen, and the record stays untouched.
    if (!chosen.isEmpty())
        StoreChosenPath(QDir::fromNativeSeparators(chosen));
    m_paranet->setDisableClose(false);
    window()->activateWindow();
}

void RVSomaHyperlink_edit::StoreChosenPath(const QString& path)
{
    Record& record = m_records[selectedIndex()];
    record.url = path;
    if (selectedIndex() == TopicTab) {
        // Dropped even if the same file is chosen again, so that its topics are read anew;
        // ShownTree alone would see an equal path and keep the old tree. reloadOutline must follow
        // soon, as the model was given a pointer into this tree.
        m_otherTree.reset();
        ShowRecords();
        reloadOutline();
    } else {
        record.type = QFileInfo(path).isDir() ? RVSomaPopHyperlink::Folder : RVSomaPopHyperlink::File;
        ShowRecords();
    }
    // Brings the new path into the form the record asks for. It begins with ReadInputs, so without
    // the ShowRecords above the file tab's old text would overwrite the path just chosen.
    onSelectAbs();
}

bool RVSomaHyperlink_edit::ShouldAcceptPath(const QString& path, QWidget* panel) const
{
    const QString own = DocumentFile();
    // A map without a file has nothing to refuse. Both paths are made absolute first, so different
    // spellings of the starting point do not matter.
    if (own.isEmpty() || QFileInfo(path).absoluteFilePath() != QFileInfo(own).absoluteFilePath())
        return true;
    RVAlert::runModalSheet(selectedIndex() == TopicTab ? QStringLiteral("RVALERT_LINK_NOT_OPEN_CURRENTDOC")
                                                       : QStringLiteral("RVALERT_LINK_NOT_ATTACH_CURRENTDOC"),
                           panel);
    return false;
}

void RVSomaHyperlink_edit::onSelectMap(int tag)
{
    m_records[TopicTab].type = tag;
    // True when the button disagrees with the flag: ThisMap clicked while in another map, or
    // OtherMap while in this one. Clicking the button already chosen skips the reload and so keeps
    // the selected topic.
    if ((tag == RVSomaPopHyperlink::ThisMap) == m_inOtherMap) {
        m_inOtherMap = !m_inOtherMap;
        reloadOutline();
    }
    ShowRecords();
    onUpdateUI_();
}

// Leaves the outline alone; the tree changes with the next reloadOutline, such as when the topic
// tab is selected.
void RVSomaHyperlink_edit::setInOtherMap(bool other)
{
    m_inOtherMap = other;
    m_records[TopicTab].type = other ? RVSomaPopHyperlink::OtherMap : RVSomaPopHyperlink::ThisMap;
    ShowRecords();
}

void RVSomaHyperlink_edit::setSelectedSheetIndex(int index)
{
    m_selectedSheetIndex = index;
    // The tree stays the same and only the sheet shown from it changes.
    m_topicModel->setTree(m_topicModel->tree(), index);
    m_sheetChoice->setCurrentIndex(index);
    const QModelIndex first = m_topicModel->index(0, 0);
    // A missing tree or a sheet without topics has no first row to expand.
    if (first.isValid())
        m_topicOutline->expand(first);
    onUpdateUI_();
}

// The order matters: the sheet names are read from the model's tree, so the tree is set first.
// Sheet 0 is the fallback, and SelectReferencedTopic moves on to another sheet if the record's
// topic is found there.
void RVSomaHyperlink_edit::reloadOutline()
{
    const RVTopicTree* tree = ShownTree();
    m_topicModel->setTree(tree, 0);
    ShowSheetNames();
    setSelectedSheetIndex(0);
    SelectReferencedTopic();
}

// The outer optional tells whether a map was listed at all, the inner one whether that gave a
// tree. A map that lists nothing is thus remembered too and not read again at each visit to the
// tab.
const RVTopicTree* RVSomaHyperlink_edit::ShownTree()
{
    if (m_inOtherMap) {
        RVDocument* document = m_paranet->frameController() ? m_paranet->frameController()->documentX() : nullptr;
        const QString url = m_records[TopicTab].url.trimmed();
        const QString path = document != nullptr ? document->relativePathToAbsPath(url) : url;
        // The resolved path is compared, not the link's text, so a relative and an absolute link
        // to one file share the cached tree.
        if (!m_otherTree || path != m_otherTreePath) {
            m_otherTreePath = path;
            m_otherTree = path.isEmpty() ? std::nullopt : RVTopicTree::ofMapFile(path, NoName());
        }
        // Points into the member, so it is valid only until m_otherTree is reset or filled again.
        return *m_otherTree ? &**m_otherTree : nullptr;
    }
    if (!m_currentTree)
        m_currentTree = CurrentMapTree();
    return *m_currentTree ? &**m_currentTree : nullptr;
}

std::optional<RVTopicTree> RVSomaHyperlink_edit::CurrentMapTree() const
{
    RVDocument* document = m_paranet->frameController() ? m_paranet->frameController()->documentX() : nullptr;
    if (document == nullptr)
        return std::nullopt;
    MindDataset dataset = document->getNewParam();
    // The listing is told which sheets to take by their identifiers, in the document's order.
    QVariantList sheets;
    for (const std::shared_ptr<RVSheet>& sheet : document->sheets())
        sheets.append(QVariant::fromValue<quint64>(sheet->identifier()));
    dataset.setArray(QStringLiteral("OpenedBookSheetList"), sheets);
    return RVTopicTree::topicListFromBookID_(dataset, NoName());
}

void RVSomaHyperlink_edit::ShowSheetNames()
{
    // An entry's position in the box is its sheet's position in maps(), and setSelectedSheetIndex
    // uses that number for both the box and the model.
    m_sheetChoice->clear();
    if (const RVTopicTree* tree = m_topicModel->tree())
        for (int sheet : tree->maps())
            m_sheetChoice->addItem(tree->node(sheet).name);
}

void RVSomaHyperlink_edit::SelectReferencedTopic()
{
    const RVTopicTree* tree = m_topicModel->tree();
    // The reference reads "sheet|topic": for "S1|T7" the topic T7 is looked up first, then its
    // top-level ancestor, whose mapGuid must be S1. If a step finds nothing, the ones after it
    // find nothing either, and the first sheet stays shown.
    const QString reference = m_records[TopicTab].arg;
    const std::optional<int> node = tree ? tree->find(reference.section(QLatin1Char('|'), 1, 1)) : std::nullopt;
    const std::optional<int> top = node ? tree->topLevelAncestor(*node) : std::nullopt;
    const std::optional<int> sheet = top ? tree->find(tree->node(*top).mapGuid) : std::nullopt;
    if (!sheet || reference.section(QLatin1Char('|'), 0, 0) != tree->node(*top).mapGuid)
        return;
    // The sheet is switched before the index is asked for, because the switch sets the model's
    // tree again and the index has to belong to the sheet now shown.
    setSelectedSheetIndex(tree->node(*sheet).row);
    const QModelIndex index = m_topicModel->indexOfNode(*node);
    m_topicOutline->scrollTo(index);
    m_topicOutline->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    m_topicOutline->setCurrentIndex(index);
}

void RVSomaHyperlink_edit::WriteTopicReference(Record& record, QString& link) const
{
    const QModelIndexList selected = m_topicOutline->selectionModel()->selectedIndexes();
    const std::optional<int> node = selected.isEmpty() ? std::nullopt : m_topicModel->nodeOf(selected.front());
    const RVTopicTree* tree = m_topicModel->tree();
    const std::optional<int> top = node ? tree->topLevelAncestor(*node) : std::nullopt;
    // Without a selected topic the link and the record stay as they were.
    if (!top)
        return;
    const RVTopicTree::Node& topic = tree->node(*node);
    // Same form that SelectReferencedTopic takes apart, such as "S1|T7", so a stored link finds
    // its topic again when the pop-up reopens.
    const QString reference = tree->node(*top).mapGuid + QLatin1Char('|') + topic.guid;
    if (!topic.guid.isEmpty())
        record.arg = reference;
    record.text = topic.name;
    // For another map the link is left alone, since it already holds the file's path.
    if (record.type == RVSomaPopHyperlink::ThisMap)
        link = topic.guid.isEmpty() ? QString() : reference;
}

void RVSomaHyperlink_edit::onClearMailList()
{
    m_mailList.clear();
    // Storing the emptied list also clears the table and disables the clear button.
    StoreMailList();
}

void RVSomaHyperlink_edit::useMailRow(int row)
{
    // The row is one of the sorted view. With b and then a in the list, ascending order shows a in
    // row 0, which maps to entry 1.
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
    // The pop-up is no dialog, so its default button takes no Return by itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The click goes out as okClicked, just like one by mouse. Return is used up even while OK
        // is disabled and does not reach the base class.
        if (m_okButton->isEnabled())
            m_okButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RVSomaHyperlink_edit::setViewSizeWithTabViewItem(Tab tab)
{
    // The tab view asks room for its tallest page; it gets its bar and frame and the
    // selected page's height instead.
    int tallest = 0;
    for (int page = 0; page < m_tabView->count(); ++page)
        tallest = std::max(tallest, m_tabView->widget(page)->sizeHint().height());
    // With a hint of 300, a tallest page of 240 and a selected page of 100, the bar and frame take
    // 60 and the view becomes 160 high.
    m_tabView->setFixedHeight(m_tabView->sizeHint().height() - tallest + m_tabView->widget(tab)->sizeHint().height());
    // The layout caches its size hint; it is dropped here so that the resize below sees the new
    // height.
    layout()->invalidate();
    resize(kWidth, sizeHint().height());
}

void RVSomaHyperlink_edit::ShowRecords()
{
    m_linkInput->setText(m_records[WebTab].url);
    m_mapInput->setText(m_records[TopicTab].url);
    // The choice follows m_inOtherMap and not the record's type, so the buttons agree with the
    // tree that ShownTree picks.
    m_mapChoice->button(static_cast<int>(m_inOtherMap ? RVSomaPopHyperlink::OtherMap : RVSomaPopHyperlink::ThisMap))
        ->setChecked(true);
    m_mapInput->setEnabled(m_inOtherMap);
    m_mapBrowse->setEnabled(m_inOtherMap);
    m_pathInput->setText(m_records[FileTab].url);
    m_absCheck->setChecked(m_records[FileTab].isAbs);
    m_mailInput->setText(m_records[EMailTab].url);
    m_mailTitleInput->setText(m_records[EMailTab].subject);
}

// Text is taken untrimmed, so blanks being typed are not lost; trimming is left to the check and
// to OK. The check box is read in onSelectAbs instead.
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
        // Without settings the list is empty, and showing it disables the clear button.
        ShowMailList();
        return;
    }
    RVPreferences& preferences = config->preferences();
    // The settings keep lists of texts: each entry is kept as a small JSON object.
    const QStringList stored = preferences.value(kMailListKey, QStringList()).value_or(QVariant()).toStringList();
    // A text that does not parse as a JSON object is passed over, and the remaining entries still
    // load.
    for (const QString& text : stored)
        if (const QJsonDocument entry = QJsonDocument::fromJson(text.toUtf8()); entry.isObject())
            m_mailList.append(entry.object().toVariantMap());
    ShowMailList();
    const QString key = preferences.value(kMailSortKey, kEmail).value_or(kEmail).toString();
    const bool ascending = preferences.value(kMailAscendingKey, true).value_or(true).toBool();
    // Column 0 holds the address and column 1 the subject. Any stored key other than "subject"
    // sorts by address, the counterpart of what StoreMailOrder writes.
    m_mailTable->sortByColumn(key == kSubject ? 1 : 0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void RVSomaHyperlink_edit::ShowMailList()
{
    // Removing the rows keeps the header labels, which clearing the whole model would drop.
    m_mailModel->removeRows(0, m_mailModel->rowCount());
    for (const QVariant& entry : m_mailList) {
        const QVariantMap fields = entry.toMap();
        // Rows are added in the order of m_mailList, which useMailRow relies on when it uses a
        // model row as a list index.
        m_mailModel->appendRow(
            {new QStandardItem(fields.value(kEmail).toString()), new QStandardItem(fields.value(kSubject).toString())});
    }
    m_resetButton->setEnabled(!m_mailList.isEmpty());
}

void RVSomaHyperlink_edit::StoreMailList()
{
    // The table is refreshed first, so it follows the list even when there are no settings to
    // write to.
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
        // An entry is a duplicate only if address and subject both match exactly; the same address
        // with another subject is kept as a second entry.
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
    // The header's sort indicator holds the order last clicked by the user or set by LoadMailList,
    // so no separate field is needed.
    const int column = m_mailTable->horizontalHeader()->sortIndicatorSection();
    config->preferences().setValue(kMailSortKey, column == 1 ? kSubject : kEmail);
    config->preferences().setValue(kMailAscendingKey,
                                   m_mailTable->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder);
}

QString RVSomaHyperlink_edit::DocumentFile() const
{
    RVFrameController* window = m_paranet->frameController();
    // Empty when there is no window or no document; callers take that as a map without a file.
    return window != nullptr && window->documentX() != nullptr ? window->documentX()->fileURL() : QString();
}
