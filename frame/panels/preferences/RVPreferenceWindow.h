// The preferences window: a general, a save and an advanced pane, switched from its
// toolbar with the window's height following the pane and its top edge kept. Settings
// the engine also keeps are read and changed through the configuration's engine site
// (each change reaches the engine at once); the others are the user's stored values.
// The window lives as long as the application; showing it refills and centres it.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class RVThemeController;
class RVWindowFrameAnimation;

class RVPreferenceWindow : public QWidget {
    Q_OBJECT
public:
    enum Pane { General = 0, Save = 1, Advanced = 2 };

    explicit RVPreferenceWindow(QWidget* parent = nullptr);
    ~RVPreferenceWindow() override;

    // Fills the panes from the settings, centres the window on its screen, shows it and
    // makes it key.
    void orderFront();
    // The document-path field and its button are enabled exactly for start type 3.
    void selectStartDocType();
    // Shows the pane of the tag; the window's height changes by the difference of the two
    // panes' heights, animated, its top edge kept. The current pane's tag changes nothing.
    void toggleToolbarItem(int tag);
    int selectedPane() const { return m_selected; }
    QWidget* paneView(int tag) const;
    // The window's frame once the running pane switch ends; its frame when none runs.
    QRect targetFrame() const;
    // Asks for one folder; when chosen it becomes the default folder for saving. False
    // when the person cancelled.
    bool chooseDefaultSavePath();
    // Tells the document controller that the automatic saving settings changed.
    void checkAutorecover();
    // Each edit of the autosave interval: the number typed is kept, and announced.
    void onTextDidChange();
    // "RV_PREFERENCE_GENERAL_NEWMAP_CREATEWITHTHEME" followed by the default theme's name.
    QString themeButtonTitle() const;
    // Runs the theme chooser in its preferences form; a chosen theme becomes the default
    // one, [name, path], and names the theme button. False, with nothing changed, when
    // the person cancelled or closed the chooser.
    bool selectTheme();

private:
    QWidget* MakeGeneralPane();
    QWidget* MakeSavePane();
    QWidget* MakeAdvancedPane();
    QAction* AddPaneItem(QToolBar* toolbar, const QString& text, int tag);
    QCheckBox* AddFlag(QWidget* pane, const QString& text, const QString& key);
    void LoadValues();
    void ChooseStartDocument();
    void ShowDefaultSavePath();
    static int PaneHeight(const QWidget* pane);

    QToolBar* m_toolbar = nullptr;
    QWidget* m_panes[3] = {};
    QAction* m_paneItems[3] = {};
    int m_selected = General;
    QComboBox* m_startType = nullptr;
    QLineEdit* m_docPath = nullptr;
    QPushButton* m_openDocPanel = nullptr;
    QPushButton* m_createWithTemplateBtn = nullptr;
    QComboBox* m_measurementUnit = nullptr;
    QLineEdit* m_autoSaveTerm = nullptr;
    QLabel* m_defaultSavePath = nullptr;
    std::unique_ptr<RVWindowFrameAnimation> m_animation;
    // Made at the first choice of a default theme.
    std::unique_ptr<RVThemeController> m_themeChooser;
    // The check boxes of flags the engine keeps, with their keys.
    std::vector<std::pair<QCheckBox*, QString>> m_flags;
};
