// The theme chooser: the window in which a person picks the theme a new map or sheet
// starts from, on two pages of previews (themes, then templates). It runs modally for a
// new document and for the preferences, and as a sheet on a map window for a new sheet;
// its result is the chosen theme's template document and display name.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "app/theme/RVThemeGroup.h"
#include "frame/views/RVThemeWindow.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class RVImageBrowserView;
class RVThemeBackgroundView;
class RVThemeBrowserSource;
class RVThemeCellPainter;

class RVThemeController : public QObject {
    Q_OBJECT
public:
    // The answers of a run: a theme was chosen, the person cancelled, or closed the window.
    static constexpr int kChosen = 1;
    static constexpr int kCancelled = 0;
    static constexpr int kAborted = -1001;
    // A preview's cell at size factor 1, its title strip below the picture included, and
    // the room between cells.
    static constexpr QSize kCellSize{205, 163};
    static constexpr QSize kCellSpacing{30, 40};
    // Where the descriptions lie: the content folder's own, then its templates; the
    // second page's.
    static constexpr const char* kThemeFolders[] = {"${Contents}\\Default.xml", "${Contents}\\Templates\\"};
    static constexpr const char* kTemplateFolder = "${Contents}\\TemplatesMap\\";

    static std::unique_ptr<RVThemeController> createController();
    ~RVThemeController() override;

    // Runs the chooser modally, titled for a new map or for the preferences; kChosen,
    // kCancelled or kAborted.
    int show();
    int showInPreference();
    // For a new sheet of the map window: kChosen at once with the default theme when the
    // preferences ask to use it without asking, else the code the chooser's sheet on the
    // window ended with.
    int showForWindow(QWidget* window);

    // The result of the last run; empty before one.
    const QString& themePath() const { return m_themePath; }
    const QString& themeName() const { return m_themeName; }
    bool selectEnabled() const { return m_selectEnabled; }
    int selectedThemePage() const { return m_selectedThemePage; }
    void setSelectedThemePage(int page);

    // The window's actions: the Select button (and a double click on a preview), Cancel,
    // and the size slider with its factor.
    void selectTheme();
    void onCancel();
    void zoomSliderDidChange(double factor);

    // The preview grids' data source and delegate.
    int numberOfItemsInImageBrowser(const RVImageBrowserView* browser) const;
    const RVThemeItem* imageBrowserItemAtIndex(const RVImageBrowserView* browser, int index) const;
    void imageBrowserSelectionDidChange(RVImageBrowserView* browser);
    void imageBrowserCellWasDoubleClickedAtIndex(RVImageBrowserView* browser, int index);

    // Clears the result; false, with the default theme as the result, when the
    // preferences ask for it to be used without showing the chooser.
    bool isEnableShow_();
    // Loads the themes afresh and shows them with the first of each page selected.
    void show_();
    void loadThemes_();
    static std::vector<RVThemeItem> loadThemeWithPath_(const QString& enginePath);
    void selectTheme_();
    void endWindowWithCode(int code, bool isSheet);
    void setZoomState_(double factor);
    // As a sheet the window has no title bar; otherwise it is titled, closable and
    // resizable.
    void setSetSheetMode(bool sheet);

    RVThemeWindow* window() const { return m_window; }
    RVImageBrowserView* browser(int page) const { return m_themePageList.at(static_cast<size_t>(page)); }
    const RVThemeGroup& themeGroup() const { return m_themeGroup; }
    const RVThemeGroup& templateGroup() const { return m_templateGroup; }
    QSize cellSize() const { return m_cellSize; }
    QPushButton* selectButton() const { return m_selectButton; }
    // The words the template page shows while it has no template.
    QLabel* noTemplatesLabel() const { return m_noTemplates; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RVThemeController();
    void BuildWindow();
    QWidget* BuildTemplatePage();
    QWidget* BuildPageRow();
    QWidget* BuildButtonRow();
    RVImageBrowserView* BuildBrowser(RVThemeBrowserSource* source);
    int RunModal(const QString& titleKey);
    RVThemeBrowserSource* SourceOf(const RVImageBrowserView* browser) const;
    void SetSelectEnabled(bool enabled);

    QPointer<RVThemeWindow> m_window;
    QLabel* m_left = nullptr;
    QLabel* m_right = nullptr;
    QLabel* m_noTemplates = nullptr;
    QButtonGroup* m_segments = nullptr;
    RVThemeBackgroundView* m_backGroundView = nullptr;
    QStackedWidget* m_pages = nullptr;
    RVImageBrowserView* m_themeListView = nullptr;
    RVImageBrowserView* m_templateListView = nullptr;
    RVThemeBrowserSource* m_themeSource = nullptr;
    RVThemeBrowserSource* m_templateSource = nullptr;
    RVThemeCellPainter* m_cellPainter = nullptr;
    QSlider* m_zoomSlider = nullptr;
    QPushButton* m_selectButton = nullptr;
    bool m_selectEnabled = false;
    bool m_modalSheet = false;
    int m_selectedThemePage = 0;
    std::array<RVImageBrowserView*, 2> m_themePageList{};
    QString m_themePath;
    QString m_themeName;
    RVThemeGroup m_themeGroup;
    RVThemeGroup m_templateGroup;
    QPointer<QWidget> m_parentWindow;
    QSize m_cellSize = kCellSize;
};
