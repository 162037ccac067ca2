// A map window's property side panel: 250 points on the window's right, beside the map
// area, split into the style area (top) and the element area (bottom), each with a
// title bar, a fold button, the toolbar row of its visible section and a page per
// section. It slides in and out on the window's toggle (remembered between runs), folds
// its areas, and covers both while the map itself is being edited.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "frame/properties/toolbar/RVPropertyToolbarDelegate.h"
#include "platform/ui/PlvNotification.h"

class QLabel;
class QMainWindow;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;
class QWidget;
class RVClearView;
class RVElementProperty;
class RVFrameController;
class RVGradientView;
class RVSplitView;
class RVStyleProperty;

class RVPropertyViewController : public QObject, public RVPropertyToolbarDelegate {
    Q_OBJECT
    Q_PROPERTY(QString styleToolbarTitle READ styleToolbarTitle NOTIFY styleToolbarTitleChanged)
    Q_PROPERTY(QString elementToolbarTitle READ elementToolbarTitle NOTIFY elementToolbarTitleChanged)
public:
    static constexpr int kWidth = 250;
    static constexpr int kDividerPosition = 400;
    static constexpr int kMinTopHeight = 21;
    static constexpr int kTitleHeight = 57;
    static constexpr int kToolbarHeight = 35;
    static constexpr int kSlideMillis = 200;
    static constexpr int kFoldMillis = 500;
    static constexpr int kTitleMillis = 200;
    // Non-zero while the panel is shown, whatever the name says.
    static constexpr const char* kVisibleKey = "property_container_hidden";

    // Lays the panel out beside the window's central widget, which becomes the map area.
    RVPropertyViewController(RVFrameController& parentWindowController, QMainWindow& window);
    ~RVPropertyViewController() override;

    QWidget* view() const { return m_view; }
    QWidget* siblingWindow() const { return m_siblingWindow; }
    RVSplitView* properties() const { return m_properties; }
    RVGradientView* styleTitleView() const { return m_styleTitleView; }
    RVGradientView* elementTitleView() const { return m_elementTitleView; }
    QStackedWidget* styleTabView() const { return m_styleTabView; }
    QStackedWidget* elementTabView() const { return m_elementTabView; }
    QWidget* styleToolbar() const { return m_styleToolbar; }
    QWidget* elementToolbar() const { return m_elementToolbar; }
    QToolButton* styleCloser() const { return m_styleCloser; }
    QToolButton* elementCloser() const { return m_elementCloser; }
    RVClearView* mapEditView() const { return m_mapEditView; }
    RVClearView* mapEditView2() const { return m_mapEditView2; }
    RVStyleProperty* styleProperty() const { return m_styleProperty.get(); }
    RVElementProperty* elementProperty() const { return m_elementProperty.get(); }
    const QString& styleToolbarTitle() const { return m_styleToolbarTitle; }
    const QString& elementToolbarTitle() const { return m_elementToolbarTitle; }
    double dividerPosition() const { return m_dividerPosition; }
    // Whether a slide, fold or title change is still running.
    bool isAnimating() const;

    bool isPropertyVisible() const { return m_isPropertyVisible; }
    void setIsPropertyVisible(bool visible);
    void toggleProperty_();
    void foldingStyle(bool open);
    void foldingElement(bool open);
    void foldingProperty_(bool style, bool open);
    void selectElement(const QString& identity);
    bool isUpdating() const;
    // Lets both area controllers go, with their toolbar rows; the window is closing.
    void closeProperties();
    void setMapEditMode_(const PlvNotification& notification);

    RVPropertyToolbarView* addToolbarItems(const RVPropertyItem::ToolbarItems& items, const QString& identity,
                                           RVPropertiesViewController* container) override;
    void setToolbarVisibleFromIdentity(const QString& identity, RVPropertiesViewController* container) override;
    void setToolbarTitle(const QString& title, RVPropertiesViewController* container) override;

    // Lays the areas out after the divider or the panel moved.
    void splitViewDidResizeSubviews();

Q_SIGNALS:
    void styleToolbarTitleChanged();
    void elementToolbarTitleChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeViews(QMainWindow& window);
    QWidget* MakeArea(RVGradientView*& title, QToolButton*& closer, QWidget*& toolbar, QLabel*& label,
                      QStackedWidget*& tabView);
    void MakeContainers();
    void MakeCovers();
    void Observe();
    void PlaceInHost();
    void LayoutTitle(RVGradientView* title, QWidget* area, int height);
    void SetDivider(double position);
    void FoldStep(double progress, double target);
    void styleToolbarVisible_(const QString& identity);
    void AnimateStyleTitle(int target);
    QRect OpenElementFrame() const;

    RVFrameController& m_parentWindowController;
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_siblingWindow;
    QPointer<QWidget> m_view;
    RVSplitView* m_properties = nullptr;
    QWidget* m_styleArea = nullptr;
    QWidget* m_elementArea = nullptr;
    RVGradientView* m_styleTitleView = nullptr;
    RVGradientView* m_elementTitleView = nullptr;
    QLabel* m_styleLabel = nullptr;
    QLabel* m_elementLabel = nullptr;
    QStackedWidget* m_styleTabView = nullptr;
    QStackedWidget* m_elementTabView = nullptr;
    QWidget* m_styleToolbar = nullptr;
    QWidget* m_elementToolbar = nullptr;
    QToolButton* m_styleCloser = nullptr;
    QToolButton* m_elementCloser = nullptr;
    RVClearView* m_mapEditView = nullptr;
    RVClearView* m_mapEditView2 = nullptr;
    std::unique_ptr<RVStyleProperty> m_styleProperty;
    std::unique_ptr<RVElementProperty> m_elementProperty;
    QParallelAnimationGroup* m_slide = nullptr;
    QVariantAnimation* m_animationStyle = nullptr;
    QVariantAnimation* m_animationStyleToolbar = nullptr;
    QPropertyAnimation* m_animationElement = nullptr;
    bool m_isPropertyVisible = true;
    double m_dividerPosition = kDividerPosition;
    int m_styleTitleHeight = kTitleHeight;
    QString m_styleToolbarTitle;
    QString m_elementToolbarTitle;
};
