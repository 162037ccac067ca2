/*
 * Lets the person pick a picture and a name for a new icon and hands both to the delegate with the
 * group's id. selectCurrentGroup must run before the panel is shown: it resets the name, keeps the
 * group entry and loads the candidates. m_allIconPaths holds the full list, while the model holds
 * only the pictures that exist, so grid rows index the model and not the list. Loading and adding
 * from a file both end in ShowCandidates, which refills the grid and selects its first row.
 */
#include "frame/media/RVIconSelectorPanel.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/bridge/FrameGuidUtil.h"
#include "app/core/Config.h"
#include "frame/media/RVIconSelectorPanelDelegate.h"
#include "frame/media/RVMIconMarkerViewController.h"
#include "frame/media/RVMPanelController.h"
#include "frame/media/RVMediaPath.h"
#include "frame/views/BrowserImageListModel.h"
#include "frame/views/BrowserImageObject.h"
#include "frame/views/RVImageBrowserView.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

QString Text(const char* key)
{
    return RVLocalResString(QString::fromLatin1(key));
}

}  // namespace

RVIconSelectorPanel::RVIconSelectorPanel(QWidget* parent, const QString& listPath, const QString& shippedPath)
    : QDialog(parent),
      m_file(listPath.isEmpty() ? allIconPathsFilePath() : listPath, RVMediaListFile::Entries::Texts),
      m_shippedPath(shippedPath.isEmpty() ? shippedFilePath() : shippedPath)
{
    BuildView();
}

QString RVIconSelectorPanel::allIconPathsFilePath()
{
    return RVMediaPath::applicationFile(QStringLiteral("AllIcons.plist"));
}

// The shipped list lies in the content folder beside its pictures.
QString RVIconSelectorPanel::shippedFilePath()
{
    return RVMediaPath::resolve(QStringLiteral("${Contents}/AllIcons/AllIcons.plist"));
}

void RVIconSelectorPanel::BuildView()
{
    setWindowTitle(Text("PROPERTY_ICON_MARKER_ADD_PANEL_TITLE"));
    m_icons = new BrowserImageListModel(kThumbnailSide, this);
    m_iconsView = new RVImageBrowserView;
    m_iconsView->setModel(m_icons);
    m_iconsView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_iconMarkerNameField = new QLineEdit;
    m_groupTitleLabel = new QLabel;
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(Text("PROPERTY_ICON_MARKER_ADD_PANEL_GROUP")), 0, 0);
    fields->addWidget(m_groupTitleLabel, 0, 1);
    fields->addWidget(new QLabel(Text("PROPERTY_ICON_MARKER_ADD_PANEL_NAME")), 1, 0);
    fields->addWidget(m_iconMarkerNameField, 1, 1);

    auto* assign = new QPushButton(Text("PROPERTY_ICON_MARKER_ADD_PANEL_ASSIGN_FROM_FILE"));
    auto* cancel = new QPushButton(Text("PROPERTY_ICON_MARKER_ADD_PANEL_CANCEL"));
    auto* ok = new QPushButton(Text("PROPERTY_ICON_MARKER_ADD_PANEL_OK"));
    // Push buttons in a dialog are auto-default, so Enter could otherwise press one of these; with
    // it off, Enter in the name field means OK.
    for (QPushButton* button : {assign, cancel})
        button->setAutoDefault(false);
    ok->setDefault(true);
    connect(assign, &QPushButton::clicked, this, &RVIconSelectorPanel::assignIconMarkerFromFile);
    connect(cancel, &QPushButton::clicked, this, &RVIconSelectorPanel::cancelSelectIcon);
    connect(ok, &QPushButton::clicked, this, &RVIconSelectorPanel::iconSelected);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(assign);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    // Installing the layout makes the dialog the parent of the widgets created above without one,
    // and so their owner.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_iconsView, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(420, 360);
}

void RVIconSelectorPanel::selectCurrentGroup(const QVariantMap& group)
{
    // The default name is only a placeholder; iconSelected takes it when the field is left empty.
    m_iconMarkerNameField->setPlaceholderText(Text("PROPERTY_ICON_MARKER_ADD_PANEL_DEFAULT_NAME"));
    m_iconMarkerNameField->clear();
    m_groupTitleLabel->setText(group.value(RVMIconMarkerViewController::kName).toString());
    m_groupItem = group;
    loadIcons();
}

void RVIconSelectorPanel::StartFromShipped()
{
    const QStringList shipped = RVMediaListFile::shippedTexts(m_shippedPath);
    m_allIconPaths = QVariantList(shipped.begin(), shipped.end());
    if (!m_file.path().isEmpty())
        m_file.write(m_allIconPaths);
}

// Candidates whose files are gone are left out of the grid only.
void RVIconSelectorPanel::loadIcons()
{
    const QFileInfo stored(m_file.path());
    const RVMediaListFile::Loaded loaded = m_file.load();
    m_allIconPaths = loaded.entries;
    // A list that exists and can be read is kept even when it is empty; the shipped one steps in
    // only for an unreadable or missing file, or when there is no path.
    if (loaded.unreadable || m_file.path().isEmpty() || !stored.exists())
        StartFromShipped();
    ShowCandidates();
}

void RVIconSelectorPanel::ShowCandidates()
{
    std::vector<BrowserImageObject> items;
    for (const QVariant& entry : m_allIconPaths) {
        const QString path = RVMediaPath::resolve(entry.toString());
        if (QFileInfo(path).isFile())
            items.emplace_back(path, FrameGuidUtil::uuid(), QFileInfo(path).completeBaseName());
    }
    m_icons->setMediaList(std::move(items), true);
    // Selecting the first row is what makes a picture just added from a file the chosen one, since
    // it is put in front.
    if (m_icons->rowCount() > 0)
        m_iconsView->setSelectionIndexes({0}, false);
    m_iconMarkerNameField->setFocus();
}

void RVIconSelectorPanel::assignIconMarkerFromFile()
{
    const QString filter = QStringLiteral("Pictures (*.jpg *.png *.gif *.bmp)");
    const QString path = PlvDialogRunner::Current().OpenFileName(this, QString(), filter);
    // Checked before the list changes, so a cancelled dialog or a refused picture leaves the file
    // and the grid as they were.
    if (path.isEmpty() || !RVMPanelController::checkPicture(path))
        return;
    m_allIconPaths.prepend(QFileInfo(path).absoluteFilePath());
    if (!m_file.path().isEmpty())
        m_file.write(m_allIconPaths);
    // Shows the list in memory without reloading it, so the addition also works when there is no
    // file to write to.
    ShowCandidates();
}

void RVIconSelectorPanel::iconSelected()
{
    const QList<int> selected = m_iconsView->selectionIndexes();
    if (m_iconDelegate != nullptr && !selected.isEmpty()) {
        const QString typed = m_iconMarkerNameField->text();
        const QString name = typed.isEmpty() ? m_iconMarkerNameField->placeholderText() : typed;
        // The row counts shown pictures only: with the second of three files gone, row 1 is the
        // third path.
        const QString path = m_icons->mediaList()[static_cast<size_t>(selected.front())].path();
        m_iconDelegate->iconAdded(name, path, m_groupItem.value(RVMIconMarkerViewController::kGuid).toString());
    }
    // Closes as accepted even when no picture was chosen or no delegate is set.
    accept();
}

void RVIconSelectorPanel::cancelSelectIcon()
{
    reject();
}
