/*
 * Builds three panes of settings, of which one shows at a time, and writes changes back as the
 * person makes them. Each showing through orderFront first refills the fields. Engine settings go
 * through Site, the others through Stored and Store. The controls are connected to signals that
 * setting a value from code does not send, so refilling writes nothing back. A pane switch changes
 * the height through an animation.
 */
#include "frame/panels/preferences/RVPreferenceWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/Config.h"
#include "app/core/RVEngineState.h"
#include "app/theme/RVThemeController.h"
#include "frame/panels/RVWindowFrameAnimation.h"
#include "frame/window/RVToolWindow.h"
#include "frame/window/RVWindowPlacement.h"
#include "platform/ui/CNotificationCenter.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

const QString kStartType = QStringLiteral("kC_PREFERENCE_GENERAL_STARTTYPE");
// The document a start of type 3 opens; a stored value of this window's own.
const QString kStartDocument = QStringLiteral("kC_PREFERENCE_GENERAL_STARTDOCUMENT");
const QString kDefaultTheme = QStringLiteral("kC_PREFERENCE_DEFAULT_THEME");
const QString kAutosave = QStringLiteral("kC_PREFERENCE_SAVE_AUTOSAVE");
const QString kAutosaveInterval = QStringLiteral("kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL");
const QString kDefaultPath = QStringLiteral("kC_PREFERENCE_SAVE_DEFAULT_PATH");
const QString kMeasurementUnit = QStringLiteral("kC_PREFERENCE_MEASUREMENT_UNIT");
constexpr int kStartWithDocument = 3;

// Null without a configuration, so callers test the answer before using it.
RVEngineState* Site(const QString& key)
{
    Config* config = Config::getConfig();
    return config != nullptr ? config->engineState(key) : nullptr;
}

// Without a configuration the answer is an invalid variant, which reads as 0, an empty text or an
// empty list.
QVariant Stored(const QString& key)
{
    Config* config = Config::getConfig();
    return config != nullptr ? config->getValue(key) : QVariant();
}

void Store(const QVariant& value, const QString& key)
{
    if (Config* config = Config::getConfig())
        config->setValue(value, key);
}

}  // namespace

RVPreferenceWindow::RVPreferenceWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_animation(std::make_unique<RVWindowFrameAnimation>(*this))
{
    setWindowTitle(tr("Preferences"));
    auto* layout = new QVBoxLayout(this);
    // Leaves the window's size to this class: by default a layout forces its minimum size on a
    // top-level window, which would work against the heights set here and by the pane animation.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new QToolBar(this);
    layout->addWidget(m_toolbar);
    m_panes[General] = MakeGeneralPane();
    m_panes[Save] = MakeSavePane();
    m_panes[Advanced] = MakeAdvancedPane();
    // The group is exclusive by default, so checking one item unchecks the other two.
    auto* items = new QActionGroup(this);
    m_paneItems[General] = items->addAction(AddPaneItem(m_toolbar, tr("General"), General));
    m_paneItems[Save] = items->addAction(AddPaneItem(m_toolbar, tr("Save"), Save));
    m_paneItems[Advanced] = items->addAction(AddPaneItem(m_toolbar, tr("Advanced"), Advanced));
    m_paneItems[General]->setChecked(true);
    for (QWidget* pane : m_panes) {
        layout->addWidget(pane);
        pane->setVisible(pane == m_panes[General]);
    }
    layout->addStretch();
    resize(sizeHint().width(), m_toolbar->sizeHint().height() + PaneHeight(m_panes[General]));
    RVToolWindow::install(*this, RVToolWindow::Placement::CentredOnScreen);
}

RVPreferenceWindow::~RVPreferenceWindow() = default;

QAction* RVPreferenceWindow::AddPaneItem(QToolBar* toolbar, const QString& text, int tag)
{
    QAction* item = toolbar->addAction(text);
    item->setCheckable(true);
    // Checking an item from code does not send triggered, so toggleToolbarItem can check items
    // without calling itself again.
    connect(item, &QAction::triggered, this, [this, tag] { toggleToolbarItem(tag); });
    return item;
}

QCheckBox* RVPreferenceWindow::AddFlag(QWidget* pane, const QString& text, const QString& key)
{
    auto* box = new QCheckBox(text, pane);
    // LoadValues goes through this list, so a flag added here is also refilled at each showing.
    m_flags.emplace_back(box, key);
    connect(box, &QCheckBox::clicked, this, [key](bool on) {
        if (RVEngineState* site = Site(key))
            site->setIntValue(on ? 1 : 0);
    });
    return box;
}

QWidget* RVPreferenceWindow::MakeGeneralPane()
{
    auto* pane = new QWidget(this);
    auto* form = new QFormLayout(pane);
    m_startType = new QComboBox(pane);
    m_startType->setObjectName(QStringLiteral("startType"));
    // The position in the list is the stored value: the fourth entry is 3, which
    // kStartWithDocument must match. Moving entries would change the meaning of values already
    // stored.
    m_startType->addItems(
        {tr("A new map"), tr("The theme chooser"), tr("The maps open at the last quit"), tr("This document:")});
    connect(m_startType, &QComboBox::activated, this, [this](int index) {
        Store(index, kStartType);
        selectStartDocType();
    });
    m_docPath = new QLineEdit(pane);
    m_docPath->setObjectName(QStringLiteral("docPath_"));
    connect(m_docPath, &QLineEdit::editingFinished, this, [this] { Store(m_docPath->text(), kStartDocument); });
    m_openDocPanel = new QPushButton(tr("Choose..."), pane);
    connect(m_openDocPanel, &QPushButton::clicked, this, [this] { ChooseStartDocument(); });
    auto* document = new QHBoxLayout;
    document->addWidget(m_docPath);
    document->addWidget(m_openDocPanel);
    form->addRow(tr("At start, open:"), m_startType);
    form->addRow(QString(), document);
    m_createWithTemplateBtn = new QPushButton(pane);
    connect(m_createWithTemplateBtn, &QPushButton::clicked, this, [this] { selectTheme(); });
    form->addRow(m_createWithTemplateBtn);
    form->addRow(AddFlag(pane, tr("New sheets take the default theme without asking"),
                         QStringLiteral("kC_PREFERENCE_THEME_TYPE")));
    m_measurementUnit = new QComboBox(pane);
    // Here too the position is the value handed to the engine, so the order matters.
    m_measurementUnit->addItems({tr("Millimetres"), tr("Centimetres"), tr("Inches"), tr("Pixels")});
    connect(m_measurementUnit, &QComboBox::activated, this, [](int unit) {
        if (RVEngineState* site = Site(kMeasurementUnit))
            site->setIntValue(unit);
    });
    form->addRow(tr("Measurement unit:"), m_measurementUnit);
    return pane;
}

QWidget* RVPreferenceWindow::MakeSavePane()
{
    auto* pane = new QWidget(this);
    auto* form = new QFormLayout(pane);
    QCheckBox* autosave = AddFlag(pane, tr("Save recovery copies automatically"), kAutosave);
    // Connected after AddFlag's own handler, and Qt calls handlers in the order of connection, so
    // the new value is set before the notice goes out.
    connect(autosave, &QCheckBox::clicked, this, [this] { checkAutorecover(); });
    form->addRow(autosave);
    m_autoSaveTerm = new QLineEdit(pane);
    m_autoSaveTerm->setObjectName(QStringLiteral("autoSaveTerm_"));
    m_autoSaveTerm->setValidator(new QIntValidator(1, 24 * 60, m_autoSaveTerm));
    // textEdited, unlike textChanged, is not sent by setText, so LoadValues announces nothing.
    connect(m_autoSaveTerm, &QLineEdit::textEdited, this, [this] { onTextDidChange(); });
    form->addRow(tr("Every (minutes):"), m_autoSaveTerm);
    form->addRow(
        AddFlag(pane, tr("Keep a backup file when saving"), QStringLiteral("kC_PREFERENCE_SAVE_CREATE_BAKFILE")));
    m_defaultSavePath = new QLabel(pane);
    auto* choose = new QPushButton(tr("Choose..."), pane);
    connect(choose, &QPushButton::clicked, this, [this] { chooseDefaultSavePath(); });
    auto* folder = new QHBoxLayout;
    folder->addWidget(m_defaultSavePath, 1);
    folder->addWidget(choose);
    form->addRow(tr("Default folder:"), folder);
    form->addRow(AddFlag(pane, tr("Save new maps in the default folder"),
                         QStringLiteral("kC_PREFERENCE_SAVE_DEFAULT_PATH_DOCUMENT")));
    return pane;
}

QWidget* RVPreferenceWindow::MakeAdvancedPane()
{
    auto* pane = new QWidget(this);
    auto* form = new QFormLayout(pane);
    form->addRow(AddFlag(pane, tr("Compress pictures"), QStringLiteral("kC_PREFERENCE_ADVANCED_COMPRESS_PIC")));
    return pane;
}

QWidget* RVPreferenceWindow::paneView(int tag) const
{
    // Tags out of range go to the nearest pane: -1 gives General, 7 gives Advanced.
    return m_panes[std::clamp(tag, static_cast<int>(General), static_cast<int>(Advanced))];
}

int RVPreferenceWindow::PaneHeight(const QWidget* pane)
{
    // Works from hints, not the actual height, so it also holds for a hidden pane that was never
    // laid out.
    return std::max(pane->sizeHint().height(), pane->minimumHeight());
}

void RVPreferenceWindow::orderFront()
{
    LoadValues();
    selectStartDocType();
    // A window that shows already is centred again; one that opens is centred as it does.
    if (isVisible() && screen() != nullptr)
        RVWindowPlacement::put(*this, RVWindowPlacement::centred(frameGeometry().size(), screen()->availableGeometry()),
                               size(), RVWindowPlacement::frameMargins(*this));
    show();
    raise();
    activateWindow();
    // LoadValues leaves this button out, so its theme name is refreshed here.
    m_createWithTemplateBtn->setText(themeButtonTitle());
}

void RVPreferenceWindow::LoadValues()
{
    for (auto& [box, key] : m_flags)
        if (RVEngineState* site = Site(key))
            box->setChecked(site->intValue() != 0);
    // A missing value reads as 0, the first entry.
    m_startType->setCurrentIndex(std::clamp(Stored(kStartType).toInt(), 0, m_startType->count() - 1));
    m_docPath->setText(Stored(kStartDocument).toString());
    if (RVEngineState* unit = Site(kMeasurementUnit))
        m_measurementUnit->setCurrentIndex(static_cast<int>(unit->intValue()));
    if (RVEngineState* interval = Site(kAutosaveInterval))
        m_autoSaveTerm->setText(QString::number(interval->intValue()));
    ShowDefaultSavePath();
}

void RVPreferenceWindow::ShowDefaultSavePath()
{
    if (RVEngineState* path = Site(kDefaultPath))
        m_defaultSavePath->setText(path->strValue());
}

QString RVPreferenceWindow::themeButtonTitle() const
{
    // The list is [name, path] and may be empty; taking the first of an empty list is not allowed,
    // so the title then ends after its fixed part.
    const QStringList theme = Stored(kDefaultTheme).toStringList();
    return RVLocalResString(QStringLiteral("RV_PREFERENCE_GENERAL_NEWMAP_CREATEWITHTHEME")) +
           (theme.isEmpty() ? QString() : theme.first());
}

bool RVPreferenceWindow::selectTheme()
{
    if (m_themeChooser == nullptr)
        m_themeChooser = RVThemeController::createController();
    if (m_themeChooser->showInPreference() != RVThemeController::kChosen)
        return false;
    Store(QStringList{m_themeChooser->themeName(), m_themeChooser->themePath()}, kDefaultTheme);
    // themeButtonTitle reads the stored list, so the store must come first.
    m_createWithTemplateBtn->setText(themeButtonTitle());
    return true;
}

void RVPreferenceWindow::selectStartDocType()
{
    // Asks the stored value, so the combo box's handler must store the new index before calling
    // here.
    const bool withDocument = Stored(kStartType).toInt() == kStartWithDocument;
    m_docPath->setEnabled(withDocument);
    m_openDocPanel->setEnabled(withDocument);
}

void RVPreferenceWindow::ChooseStartDocument()
{
    const QString path = PlvDialogRunner::Current().OpenFileName(this, tr("Document to open at start"), QString());
    if (path.isEmpty())
        return;
    m_docPath->setText(path);
    // setText does not send editingFinished, so the path must be stored here.
    Store(path, kStartDocument);
}

void RVPreferenceWindow::toggleToolbarItem(int tag)
{
    const int old = m_selected;
    QWidget* oldPane = paneView(old);
    QWidget* newPane = paneView(tag);
    m_selected = std::clamp(tag, static_cast<int>(General), static_cast<int>(Advanced));
    m_paneItems[m_selected]->setChecked(true);
    if (newPane == oldPane)
        return;
    // A switch made during the animation must count from where it will end. If the height is
    // passing 360 on its way from 400 to 320, going on from the pane of 120 to one of 150 gives
    // 350; counted from 360 it would give 390, and the error would stay.
    const QRect from = m_animation->target();
    QRect to = from;
    // The pane's part of the height is exchanged: at a height of 400, going from a pane of 200 to
    // one of 120 gives 320. setHeight moves only the bottom edge, so the top stays.
    to.setHeight(from.height() - PaneHeight(oldPane) + PaneHeight(newPane));
    // Hidden before the new pane shows, so the layout need not hold both at once.
    oldPane->hide();
    newPane->show();
    m_animation->animateTo(to);
}

QRect RVPreferenceWindow::targetFrame() const
{
    return m_animation->target();
}

bool RVPreferenceWindow::chooseDefaultSavePath()
{
    const QString folder = PlvDialogRunner::Current().ExistingFolder(this, tr("Default folder for saving"));
    RVEngineState* site = Site(kDefaultPath);
    if (folder.isEmpty() || site == nullptr)
        return false;
    site->setStrValue(folder);
    ShowDefaultSavePath();
    return true;
}

void RVPreferenceWindow::checkAutorecover()
{
    CNotificationCenter::Default().Post(QStringLiteral("kRVPreferenceUpdate"), nullptr,
                                        {{QStringLiteral("keyRVPreferenceUpdate"), kAutosave}});
}

void RVPreferenceWindow::onTextDidChange()
{
    bool number = false;
    const int minutes = m_autoSaveTerm->text().toInt(&number);
    RVEngineState* site = Site(kAutosaveInterval);
    // An emptied field fails the conversion and 0 fails the test, so the last interval stays while
    // the person retypes; typing 1 and then 5 sets 1 first and then 15.
    if (number && minutes > 0 && site != nullptr)
        site->setIntValue(minutes);
    checkAutorecover();
}
