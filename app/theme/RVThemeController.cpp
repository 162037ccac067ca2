/*
 * Builds one window and reuses it from run to run: show_ reloads both groups, hands them to the
 * sources and selects a first preview, then the window runs as a modal dialog or as a sheet.
 * Choosing and cancelling meet in endWindowWithCode, which must know the mode and, for a sheet,
 * the parent window, while closing goes through the event filter. The selected page decides which
 * grid's selection drives the Select button and which item is taken. The result strings are
 * written before the run ends, so the caller can read them once it has the code.
 */
#include "app/theme/RVThemeController.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/Config.h"
#include "app/core/RVEngineState.h"
#include "app/theme/RVThemeBrowserSource.h"
#include "app/theme/RVThemeCellPainter.h"
#include "app/theme/RVThemeDescriptions.h"
#include "frame/RVWindow.h"
#include "frame/views/RVImageBrowserView.h"
#include "frame/views/RVThemeBackgroundView.h"
#include "frame/views/RVThemeWindow.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

const QString kThemeTitle = QStringLiteral("RVTHEME_THEME_TITLE");
const QString kTemplateTitle = QStringLiteral("RVTHEME_TEMPLATE_TITLE");
// The size slider runs from half to one and a half times the standard size, in hundredths.
constexpr int kZoomMinimum = 50;
constexpr int kZoomMaximum = 150;
// Picture and title heights add up to the 163 of kCellSize. They are kept apart because zooming
// scales the picture and leaves the title strip as it is.
constexpr double kPictureHeight = 138;
constexpr double kTitleHeight = 25;

// The answer is for the primary screen, whichever screen the window is on; with no screen at all
// the ordinary previews are used. A ratio of 1.25 already counts.
bool HighResolution()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->devicePixelRatio() > 1;
}

std::vector<RVThemeItem> Joined(std::vector<RVThemeItem> first, std::vector<RVThemeItem> second)
{
    first.insert(first.end(), std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()));
    return first;
}

}  // namespace

std::unique_ptr<RVThemeController> RVThemeController::createController()
{
    return std::unique_ptr<RVThemeController>(new RVThemeController);
}

RVThemeController::RVThemeController()
{
    BuildWindow();
}

// The grids go with the window here, while the sources and the painter are children of the
// controller and are deleted afterwards by QObject, so no grid outlives its model.
RVThemeController::~RVThemeController()
{
    // A sheet's window belongs to its map window, which may have deleted it already.
    delete m_window.data();
}

// ---- The window -----------------------------------------------------------------------------

void RVThemeController::BuildWindow()
{
    m_window = new RVThemeWindow;
    m_window->installEventFilter(this);
    m_backGroundView = new RVThemeBackgroundView;
    m_backGroundView->setColor(QColor::fromRgbF(0.2f, 0.2f, 0.2f, 1.0f));
    auto* outer = new QVBoxLayout(m_window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_backGroundView);

    // The painter and the sources come before BuildBrowser, which connects them to a grid, and
    // both grids exist before setZoomState_ goes through m_themePageList.
    m_cellPainter = new RVThemeCellPainter(this);
    m_themeSource = new RVThemeBrowserSource(this);
    m_templateSource = new RVThemeBrowserSource(this);
    m_themeListView = BuildBrowser(m_themeSource);
    m_templateListView = BuildBrowser(m_templateSource);
    m_themePageList = {m_themeListView, m_templateListView};
    m_pages = new QStackedWidget;
    m_pages->addWidget(m_themeListView);
    m_pages->addWidget(BuildTemplatePage());

    auto* content = new QVBoxLayout(m_backGroundView);
    content->addWidget(BuildPageRow());
    content->addWidget(m_pages, 1);
    content->addWidget(BuildButtonRow());
    setZoomState_(1.0);
    m_window->resize(900, 640);
}

QWidget* RVThemeController::BuildTemplatePage()
{
    // An empty page says why it is empty: no template was installed with the program.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_noTemplates =
        new QLabel(tr("No templates are installed. A template is a map kept in the program's "
                      "TemplatesMap folder with a description and a preview; once one is there, "
                      "it is shown here."));
    m_noTemplates->setWordWrap(true);
    m_noTemplates->setAlignment(Qt::AlignCenter);
    QPalette palette = m_noTemplates->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_noTemplates->setPalette(palette);
    m_noTemplates->hide();
    layout->addWidget(m_noTemplates);
    layout->addWidget(m_templateListView, 1);
    return page;
}

QWidget* RVThemeController::BuildPageRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    m_left = new QLabel;
    m_right = new QLabel;
    m_segments = new QButtonGroup(row);
    layout->addWidget(m_left, 1);
    for (int page = 0; page < 2; ++page) {
        auto* segment = new QPushButton;
        segment->setCheckable(true);
        // Push buttons in a QDialog are auto-default: without this a focused page button would
        // take Enter away from Select.
        segment->setAutoDefault(false);
        m_segments->addButton(segment, page);
        layout->addWidget(segment);
    }
    m_segments->button(0)->setChecked(true);
    // idClicked comes from a click and not from setChecked, so setSelectedThemePage can check a
    // button itself without being called again.
    connect(m_segments, &QButtonGroup::idClicked, this, &RVThemeController::setSelectedThemePage);
    layout->addWidget(m_right, 1);
    return row;
}

QWidget* RVThemeController::BuildButtonRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    m_zoomSlider = new QSlider(Qt::Horizontal);
    m_zoomSlider->setRange(kZoomMinimum, kZoomMaximum);
    // The value is set before the signal is connected, so building the row does not resize the
    // grids; BuildWindow applies factor 1 itself.
    m_zoomSlider->setValue(100);
    m_zoomSlider->setMaximumWidth(160);
    connect(m_zoomSlider, &QSlider::valueChanged, this, [this](int value) { zoomSliderDidChange(value / 100.0); });
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &RVThemeController::onCancel);
    m_selectButton = new QPushButton(tr("Select"));
    m_selectButton->setDefault(true);
    m_selectButton->setEnabled(false);
    connect(m_selectButton, &QPushButton::clicked, this, &RVThemeController::selectTheme);
    layout->addWidget(m_zoomSlider);
    layout->addStretch(1);
    layout->addWidget(cancel);
    layout->addWidget(m_selectButton);
    return row;
}

RVImageBrowserView* RVThemeController::BuildBrowser(RVThemeBrowserSource* source)
{
    auto* browser = new RVImageBrowserView;
    // The model goes in first: setModel gives the view a new selection model, and the connection
    // below must be made to that one.
    browser->setModel(source);
    browser->setCellDelegate(m_cellPainter);
    browser->setSelectionMode(QAbstractItemView::SingleSelection);
    browser->setFrameShape(QFrame::NoFrame);
    browser->setSpacing(0);
    QPalette palette = browser->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    browser->setPalette(palette);
    browser->viewport()->setAutoFillBackground(false);
    connect(browser, &RVImageBrowserView::imageBrowserSelectionDidChange, this,
            &RVThemeController::imageBrowserSelectionDidChange);
    connect(browser, &RVImageBrowserView::cellWasDoubleClickedAtIndex, this,
            [this, browser](int index) { imageBrowserCellWasDoubleClickedAtIndex(browser, index); });
    // A selection is never emptied: a click beside the previews or on the selected one
    // with Ctrl keeps the one there was.
    connect(browser->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, browser](const QItemSelection&, const QItemSelection& deselected) {
                // Selecting again emits this signal a second time with nothing deselected, so the
                // nesting ends there. A move to another preview leaves the selection filled and
                // nothing is restored.
                if (browser->selectionIndexes().isEmpty() && !deselected.isEmpty())
                    browser->selectionModel()->select(deselected, QItemSelectionModel::Select);
                imageBrowserSelectionDidChange(browser);
            });
    return browser;
}

// Changing the flags or the parent hides a widget in Qt, so the mode has to be set before the
// window runs.
void RVThemeController::setSetSheetMode(bool sheet)
{
    m_modalSheet = sheet;
    if (sheet) {
        m_window->setWindowFlags(Qt::Sheet | Qt::FramelessWindowHint);
        return;
    }
    // A window that was a sheet may still be a child of a map window; a null parent makes it
    // top-level again.
    m_window->setParent(nullptr,
                        Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    m_window->setWindowModality(Qt::ApplicationModal);
}

void RVThemeController::setZoomState_(double factor)
{
    // At factor 0.5 this gives 103 by 94 (102.5 rounded up, 69 plus 25), at 1.5 it gives 308 by
    // 232.
    m_cellSize = QSize(static_cast<int>(std::lround(factor * kCellSize.width())),
                       static_cast<int>(std::lround(factor * kPictureHeight + kTitleHeight)));
    m_cellPainter->setCellSize(m_cellSize);
    // Both grids are resized, so the hidden page has the right size when it is turned to. At
    // factor 1 a grid cell is 235 by 203, the spacing included.
    for (RVImageBrowserView* browser : m_themePageList)
        browser->setCellSize(m_cellSize + kCellSpacing);
}

void RVThemeController::zoomSliderDidChange(double factor)
{
    setZoomState_(factor);
    browser(m_selectedThemePage)->viewport()->update();
}

void RVThemeController::setSelectedThemePage(int page)
{
    if (page < 0 || page >= static_cast<int>(m_themePageList.size()))
        return;
    // The page is stored first because imageBrowserSelectionDidChange ignores a grid that is not
    // on the selected page. The last call then sets Select to match this page's selection.
    m_selectedThemePage = page;
    m_pages->setCurrentIndex(page);
    m_segments->button(page)->setChecked(true);
    imageBrowserSelectionDidChange(browser(page));
}

// ---- Running ------------------------------------------------------------------------------

int RVThemeController::show()
{
    return RunModal(QStringLiteral("RVTHEME_TITLE_NEW"));
}

int RVThemeController::showInPreference()
{
    return RunModal(QStringLiteral("RVTHEME_TITLE_PREFERENCE"));
}

int RVThemeController::RunModal(const QString& titleKey)
{
    show_();
    setSetSheetMode(false);
    m_window->setWindowTitle(RVLocalResString(titleKey));
    // Preset so that a run that ends without done() reads as aborted and not as the code of the
    // run before.
    m_window->setResult(kAborted);
    PlvDialogRunner::Current().RunWindow(*m_window);
    return m_window->result();
}

int RVThemeController::showForWindow(QWidget* window)
{
    if (!isEnableShow_())
        return kChosen;
    show_();
    // show_ clears the parent window, so it is stored afterwards; endWindowWithCode needs it to
    // end the sheet.
    m_parentWindow = window;
    setSetSheetMode(true);
    return RVWindow::runModalForSheet(window, m_window);
}

bool RVThemeController::isEnableShow_()
{
    m_themePath.clear();
    m_themeName.clear();
    if (RVEngineState::currentPreference(QStringLiteral("kC_PREFERENCE_THEME_TYPE")).toLongLong() != 1)
        return true;
    const QStringList theme =
        RVEngineState::currentPreference(QStringLiteral("kC_PREFERENCE_DEFAULT_THEME")).toStringList();
    // The name comes first, the path second. value() gives an empty string for a missing entry, so
    // a list that is too short leaves that part of the result empty.
    m_themeName = theme.value(0);
    m_themePath = theme.value(1);
    return false;
}

void RVThemeController::show_()
{
    m_parentWindow = nullptr;
    // The chooser is made before the resources are read: its page buttons take their
    // names as it shows.
    m_segments->button(0)->setText(RVLocalResString(kThemeTitle));
    m_segments->button(1)->setText(RVLocalResString(kTemplateTitle));
    loadThemes_();
    m_themeSource->setGroup(&m_themeGroup);
    m_templateSource->setGroup(&m_templateGroup);
    m_themeListView->setDatagroup(&m_themeGroup);
    m_templateListView->setDatagroup(&m_templateGroup);
    m_noTemplates->setVisible(m_templateGroup.themes().empty());
    for (RVImageBrowserView* shown : m_themePageList)
        if (numberOfItemsInImageBrowser(shown) > 0)
            shown->setSelectionIndexes({0}, false);
    // Called by hand because a model reset clears the selection without a signal: if the shown
    // page is empty now, Select must still be turned off.
    imageBrowserSelectionDidChange(browser(m_selectedThemePage));
}

void RVThemeController::loadThemes_()
{
    std::vector<RVThemeItem> themes;
    for (const char* folder : kThemeFolders)
        themes = Joined(std::move(themes), loadThemeWithPath_(QString::fromLatin1(folder)));
    std::vector<RVThemeItem> templates = loadThemeWithPath_(QString::fromLatin1(kTemplateFolder));
    // The grids stop reading the old groups before they go.
    m_themeSource->setGroup(nullptr);
    m_templateSource->setGroup(nullptr);
    // The groups are reassigned in place, and the grids stay empty until show_ hands them to the
    // sources again.
    m_themeGroup = RVThemeGroup(kThemeTitle, std::move(themes));
    m_templateGroup = RVThemeGroup(kTemplateTitle, std::move(templates));
}

std::vector<RVThemeItem> RVThemeController::loadThemeWithPath_(const QString& enginePath)
{
    return RVThemeDescriptions::load(enginePath, HighResolution());
}

void RVThemeController::selectTheme()
{
    selectTheme_();
}

void RVThemeController::selectTheme_()
{
    const RVImageBrowserView* shown = browser(m_selectedThemePage);
    const QList<int> rows = shown->selectionIndexes();
    const RVThemeItem* item = rows.isEmpty() ? nullptr : imageBrowserItemAtIndex(shown, rows.first());
    // With nothing selected the window stays open and the earlier result is kept.
    if (item == nullptr)
        return;
    m_themePath = item->path();
    m_themeName = item->keyword();
    endWindowWithCode(kChosen, m_modalSheet);
}

void RVThemeController::onCancel()
{
    endWindowWithCode(kCancelled, m_modalSheet);
}

void RVThemeController::endWindowWithCode(int code, bool isSheet)
{
    if (isSheet)
        RVWindow::endSheetForWindow(m_parentWindow, m_window, code);
    else
        m_window->done(code);
    m_window->hide();
}

// The visibility test keeps a close that arrives after the window was hidden from replacing the
// code of a finished run. The event is passed on afterwards in either case.
bool RVThemeController::eventFilter(QObject* watched, QEvent* event)
{
    // Closing the window ends the run as aborted, not as a cancel. The type is asked
    // first: the window's own ending sends events while it is no longer a chooser window.
    if (event->type() == QEvent::Close && watched == m_window && m_window->isVisible())
        m_window->done(kAborted);
    return QObject::eventFilter(watched, event);
}

// ---- Data source and delegate ---------------------------------------------------------------

RVThemeBrowserSource* RVThemeController::SourceOf(const RVImageBrowserView* browser) const
{
    // A browser that is neither of the two grids has no source, which the callers turn into a
    // count of 0 or a null item.
    if (browser == m_themeListView)
        return m_themeSource;
    return browser == m_templateListView ? m_templateSource : nullptr;
}

int RVThemeController::numberOfItemsInImageBrowser(const RVImageBrowserView* browser) const
{
    const RVThemeBrowserSource* source = SourceOf(browser);
    return source != nullptr ? source->rowCount() : 0;
}

const RVThemeItem* RVThemeController::imageBrowserItemAtIndex(const RVImageBrowserView* browser, int index) const
{
    const RVThemeBrowserSource* source = SourceOf(browser);
    return source != nullptr ? source->itemAtIndex(index) : nullptr;
}

void RVThemeController::imageBrowserSelectionDidChange(RVImageBrowserView* browser)
{
    if (browser == this->browser(m_selectedThemePage))
        SetSelectEnabled(!browser->selectionIndexes().isEmpty());
}

// The index is not used: the double click acts on the shown page's selection, just as the button
// does.
void RVThemeController::imageBrowserCellWasDoubleClickedAtIndex(RVImageBrowserView*, int)
{
    selectTheme();
}

void RVThemeController::SetSelectEnabled(bool enabled)
{
    m_selectEnabled = enabled;
    m_selectButton->setEnabled(enabled);
}
