/*
 * Places the property panel beside the window's former central widget and runs its two stacked
 * areas, style above element. The constructor makes views, containers and covers in that order, as
 * the later ones are built on the earlier. Toolbar rows and titles come in through methods that
 * take the container they belong to, which decides the area they land in. Folds, drags, title
 * animations and resizes lead to splitViewDidResizeSubviews, which places title bars, tab views
 * and covers from the current heights and fold states.
 */
#include "frame/properties/panel/RVPropertyViewController.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "app/core/Config.h"
#include "frame/RVFrameController.h"
#include "frame/properties/boundary/RVBoundaryStyleProperty.h"
#include "frame/properties/panel/RVElementContainerProperty.h"
#include "frame/properties/panel/RVElementProperty.h"
#include "frame/properties/panel/RVPanelUndoKeys.h"
#include "frame/properties/panel/RVPanelWheel.h"
#include "frame/properties/panel/RVPropertyTabViewItem.h"
#include "frame/properties/panel/RVStyleProperty.h"
#include "frame/properties/relationship/RVRelationshipStyleProperty.h"
#include "frame/properties/task/RVTaskInfoProperty.h"
#include "frame/properties/textmarker/RVTextMarkerProperty.h"
#include "frame/properties/toolbar/RVPropertyToolbarView.h"
#include "frame/properties/topic/RVTopicStyleProperty.h"
#include "frame/views/RVClearView.h"
#include "frame/views/RVGradientView.h"
#include "frame/views/RVSplitView.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

constexpr int kCloserSide = 17;
constexpr int kTitleLabelHeight = 21;
constexpr int kToolbarInset = 8;
// The toolbar row shows again once the title bar has grown most of the way.
constexpr double kToolbarShowsAt = 0.6;

}  // namespace

RVPropertyViewController::RVPropertyViewController(RVFrameController& parentWindowController, QMainWindow& window)
    : m_parentWindowController(parentWindowController)
{
    Config* config = Config::getConfig();
    const QVariant shown = config != nullptr ? config->getValue(QString::fromLatin1(kVisibleKey)) : QVariant();
    // A setting that was never stored counts as shown; setIsPropertyVisible stores 1 or 0.
    m_isPropertyVisible = !shown.isValid() || shown.toInt() != 0;
    MakeViews(window);
    MakeContainers();
    new RVPanelUndoKeys(*m_view);
    new RVPanelWheel(*m_view);
    MakeCovers();
    Observe();
    PlaceInHost();
    splitViewDidResizeSubviews();
}

RVPropertyViewController::~RVPropertyViewController()
{
    closeProperties();
}

void RVPropertyViewController::MakeViews(QMainWindow& window)
{
    // takeCentralWidget gives the old central widget up without deleting it; setCentralWidget
    // would otherwise destroy it when the host takes its place.
    m_siblingWindow = window.takeCentralWidget();
    m_host = new QWidget;
    m_siblingWindow->setParent(m_host);
    m_view = new QWidget(m_host);
    // The host has no layout, so its Resize events are what bring PlaceInHost into action.
    m_host->installEventFilter(this);
    window.setCentralWidget(m_host);

    m_properties = new RVSplitView(Qt::Vertical, m_view);
    m_properties->setChildrenCollapsible(false);
    m_properties->bounds().minTopHeight = kMinTopHeight;
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_properties);
    m_styleArea = MakeArea(m_styleTitleView, m_styleCloser, m_styleToolbar, m_styleLabel, m_styleTabView);
    m_elementArea = MakeArea(m_elementTitleView, m_elementCloser, m_elementToolbar, m_elementLabel, m_elementTabView);
    m_properties->addWidget(m_styleArea);
    m_properties->addWidget(m_elementArea);
    // The style area keeps its height when the window grows; the element area takes the rest.
    m_properties->setStretchFactor(0, 0);
    m_properties->setStretchFactor(1, 1);
    SetDivider(kDividerPosition);
    // A drag is recorded so that the next fold starts from where the user left the divider.
    connect(m_properties, &QSplitter::splitterMoved, this, [this](int position) {
        m_dividerPosition = position;
        splitViewDidResizeSubviews();
    });
    // A checkable button has already toggled when clicked arrives, so the argument is the new
    // state and true means open.
    connect(m_styleCloser, &QToolButton::clicked, this, &RVPropertyViewController::foldingStyle);
    connect(m_elementCloser, &QToolButton::clicked, this, &RVPropertyViewController::foldingElement);
    connect(this, &RVPropertyViewController::styleToolbarTitleChanged, m_styleLabel,
            [this] { m_styleLabel->setText(m_styleToolbarTitle); });
    connect(this, &RVPropertyViewController::elementToolbarTitleChanged, m_elementLabel,
            [this] { m_elementLabel->setText(m_elementToolbarTitle); });
}

QWidget* RVPropertyViewController::MakeArea(RVGradientView*& title, QToolButton*& closer, QWidget*& toolbar,
                                            QLabel*& label, QStackedWidget*& tabView)
{
    auto* area = new QWidget;
    area->setMinimumHeight(kMinTopHeight);
    area->installEventFilter(this);
    tabView = new QStackedWidget(area);
    title = new RVGradientView(area);
    closer = new QToolButton(title);
    closer->setCheckable(true);
    closer->setChecked(true);
    closer->setArrowType(Qt::DownArrow);
    closer->setAutoRaise(true);
    closer->setGeometry(2, 2, kCloserSide, kCloserSide);
    label = new QLabel(title);
    label->setGeometry(kCloserSide + 6, 0, kWidth - kCloserSide - 12, kTitleLabelHeight);
    toolbar = new QWidget(title);
    toolbar->setGeometry(kToolbarInset, kTitleLabelHeight, kWidth - 2 * kToolbarInset, kToolbarHeight);
    return area;
}

void RVPropertyViewController::MakeContainers()
{
    RVStyleProperty::Sections sections;
    sections.topicStyle = new RVTopicStyleProperty;
    // A plain base section has no title and no toolbar items, so addToolbarItems makes no row for
    // it and styleToolbarVisible_ finds none to show.
    sections.emptyProperty = new RVPropertyItem;
    sections.boundaryStyle = new RVBoundaryStyleProperty;
    sections.relationStyle = new RVRelationshipStyleProperty;
    m_styleProperty = std::make_unique<RVStyleProperty>(m_styleTabView, &m_parentWindowController, this, sections);
    auto* element = new RVElementContainerProperty;
    element->setPart(RVElementContainerProperty::kTaskInfo, new RVTaskInfoProperty);
    element->setPart(RVElementContainerProperty::kTextMarker, new RVTextMarkerProperty);
    m_elementProperty = std::make_unique<RVElementProperty>(m_elementTabView, &m_parentWindowController, this, element);
}

void RVPropertyViewController::MakeCovers()
{
    // As siblings of the tab views, the covers can take over their geometry unchanged.
    m_mapEditView = new RVClearView(m_styleArea);
    m_mapEditView2 = new RVClearView(m_elementArea);
    for (RVClearView* cover : {m_mapEditView, m_mapEditView2})
        cover->hide();
}

void RVPropertyViewController::Observe()
{
    CNotificationCenter& center = CNotificationCenter::Default();
    // The callbacks capture this, so closeProperties has to remove them before the object goes.
    center.AddObserver(this, QStringLiteral("kRVTogglePropertyViewVisible"), &m_parentWindowController,
                       [this](const PlvNotification&) { toggleProperty_(); });
    center.AddObserver(this, QStringLiteral("kRVMapEditModeChange"), nullptr,
                       [this](const PlvNotification& notification) { setMapEditMode_(notification); });
}

// The map area takes what the panel leaves of the window's width.
void RVPropertyViewController::PlaceInHost()
{
    if (m_host == nullptr || m_view == nullptr || m_siblingWindow == nullptr)
        return;
    const int width = m_host->width();
    const int height = m_host->height();
    // When hidden, the panel keeps its size and sits just past the right edge: with a host 1000
    // wide and a kWidth of 250, x would be 750 when shown and 1000 when hidden.
    const int x = m_isPropertyVisible ? width - kWidth : width;
    m_siblingWindow->setGeometry(0, 0, x, height);
    m_view->setGeometry(x, 0, kWidth, height);
}

bool RVPropertyViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Resize)
        return false;
    if (watched == m_host) {
        // A running slide aims at geometry worked out for the old width, so it is stopped and
        // PlaceInHost jumps to the final place.
        if (m_slide != nullptr)
            m_slide->stop();
        PlaceInHost();
    } else {
        splitViewDidResizeSubviews();
    }
    return false;
}

// Finished animations are kept until the next run replaces them, so the state has to be checked,
// not just the pointer.
bool RVPropertyViewController::isAnimating() const
{
    const auto running = [](const QAbstractAnimation* animation) {
        return animation != nullptr && animation->state() == QAbstractAnimation::Running;
    };
    return running(m_slide) || running(m_animationStyle) || running(m_animationStyleToolbar) ||
           running(m_animationElement);
}

void RVPropertyViewController::setIsPropertyVisible(bool visible)
{
    if (m_host == nullptr || m_view == nullptr || m_siblingWindow == nullptr)
        return;
    const int x = visible ? m_host->width() - kWidth : m_host->width();
    if (Config* config = Config::getConfig())
        config->setValue(visible ? 1 : 0, QString::fromLatin1(kVisibleKey));
    // Set before the slide starts, so a resize that cuts the slide short already places the panel
    // for the new state.
    m_isPropertyVisible = visible;
    // Deleting a running group stops it; the new one starts from the current geometry, so a toggle
    // in mid-slide turns round without a jump.
    delete m_slide;
    m_slide = new QParallelAnimationGroup(this);
    const auto slide = [this](QWidget* view, const QRect& to) {
        auto* animation = new QPropertyAnimation(view, "geometry", m_slide);
        animation->setDuration(kSlideMillis);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        animation->setStartValue(view->geometry());
        animation->setEndValue(to);
    };
    QRect sibling = m_siblingWindow->geometry();
    sibling.setWidth(x);
    // Equal duration and easing keep the map's right edge and the panel's left edge together
    // during the slide.
    slide(m_siblingWindow, sibling);
    slide(m_view, QRect(x, m_view->y(), kWidth, m_view->height()));
    m_slide->start();
}

void RVPropertyViewController::toggleProperty_()
{
    setIsPropertyVisible(!m_isPropertyVisible);
}

void RVPropertyViewController::foldingStyle(bool open)
{
    foldingProperty_(true, open);
}

void RVPropertyViewController::foldingElement(bool open)
{
    foldingProperty_(false, open);
}

// Folds in two different ways. The element area keeps its size and just its tab view shrinks to
// height 0 or grows back; the style area is folded by moving the divider, so the element area
// gains or loses the space.
void RVPropertyViewController::foldingProperty_(bool style, bool open)
{
    if (m_view == nullptr)
        return;
    if (!style) {
        m_elementCloser->setChecked(open);
        delete m_animationElement;
        m_animationElement = new QPropertyAnimation(m_elementTabView, "geometry", this);
        QRect target = OpenElementFrame();
        if (!open)
            target.setHeight(0);
        m_animationElement->setStartValue(m_elementTabView->geometry());
        m_animationElement->setEndValue(target);
        m_animationElement->start();
        return;
    }
    m_styleCloser->setChecked(open);
    // Opening goes to kDividerPosition, not to the height the area had before folding.
    const double target = open ? kDividerPosition : kMinTopHeight;
    delete m_animationStyle;
    m_animationStyle = new QVariantAnimation(this);
    m_animationStyle->setDuration(kFoldMillis);
    m_animationStyle->setEasingCurve(QEasingCurve::InOutQuad);
    m_animationStyle->setStartValue(0.0);
    m_animationStyle->setEndValue(1.0);
    connect(m_animationStyle, &QVariantAnimation::valueChanged, this,
            [this, target](const QVariant& progress) { FoldStep(progress.toDouble(), target); });
    // The position is set once more and the layout run after the animation has stopped, so the
    // layout no longer sees a fold in progress and can settle the closer.
    connect(m_animationStyle, &QVariantAnimation::finished, this, [this, target] {
        SetDivider(target);
        splitViewDidResizeSubviews();
    });
    m_animationStyle->start();
}

void RVPropertyViewController::FoldStep(double progress, double target)
{
    // Each step covers the given share of the distance still left, not of the whole way. From 300
    // to 100, a progress of 0.25 gives 250, 0.5 then gives 175 and 1 gives 100.
    SetDivider(m_dividerPosition + (target - m_dividerPosition) * progress);
}

void RVPropertyViewController::SetDivider(double position)
{
    // Recorded together with the move, as FoldStep works from this field and not from the split
    // view.
    m_dividerPosition = position;
    m_properties->setDividerPosition(static_cast<int>(position));
}

QRect RVPropertyViewController::OpenElementFrame() const
{
    const int top = m_elementTitleView->height();
    return QRect(0, top, m_elementArea->width(), std::max(0, m_elementArea->height() - top));
}

void RVPropertyViewController::selectElement(const QString& identity)
{
    // The selection does not wait for the slide: the section is chosen while the panel is still
    // moving in.
    if (!m_isPropertyVisible)
        setIsPropertyVisible(true);
    if (m_elementProperty)
        m_elementProperty->selectPropertyFromIdentity(identity);
}

bool RVPropertyViewController::isUpdating() const
{
    return (m_styleProperty && m_styleProperty->isUpdating()) || (m_elementProperty && m_elementProperty->isUpdating());
}

void RVPropertyViewController::closeProperties()
{
    // Observers go first, so no notification reaches the panel while it is being taken apart. The
    // destructor calls this too, and after an earlier call it finds the containers already
    // released.
    CNotificationCenter::Default().RemoveObservers(this);
    // Stopping leaves an animation where it is and does not emit finished, so the handlers that
    // would lay out the views do not run.
    for (QAbstractAnimation* animation : std::initializer_list<QAbstractAnimation*>{
             m_slide, m_animationStyle, m_animationStyleToolbar, m_animationElement})
        if (animation != nullptr)
            animation->stop();
    if (m_view != nullptr)
        for (QWidget* toolbar : {m_styleToolbar, m_elementToolbar})
            qDeleteAll(toolbar->findChildren<RVPropertyToolbarView*>(QString(), Qt::FindDirectChildrenOnly));
    m_styleProperty.reset();
    m_elementProperty.reset();
}

void RVPropertyViewController::setMapEditMode_(const PlvNotification& notification)
{
    if (m_view == nullptr)
        return;
    const bool editing = notification.userInfo.value(QStringLiteral("EDITMODE")).toInt() != 0;
    for (RVClearView* cover : {m_mapEditView, m_mapEditView2}) {
        cover->setVisible(editing);
        cover->raise();
    }
    // A cover stops the pointer; the controls below must not take the keyboard either.
    m_styleTabView->setEnabled(!editing);
    m_elementTabView->setEnabled(!editing);
    // Without its scroller a page also swallows the wheel, so the wheel cannot move the section
    // during the edit.
    for (RVPropertiesViewController* container :
         std::initializer_list<RVPropertiesViewController*>{m_styleProperty.get(), m_elementProperty.get()})
        if (RVPropertyTabViewItem* item = container != nullptr ? container->selectedTabViewItem() : nullptr)
            item->view()->setHasVerticalScroller(!editing);
    if (editing) {
        m_mapEditView->setGeometry(m_styleTabView->geometry());
        m_mapEditView2->setGeometry(m_elementTabView->geometry());
    }
}

RVPropertyToolbarView* RVPropertyViewController::addToolbarItems(const RVPropertyItem::ToolbarItems& items,
                                                                 const QString& identity,
                                                                 RVPropertiesViewController* container)
{
    if (items.empty() || m_view == nullptr)
        return nullptr;
    // m_styleProperty is not set until make_unique returns, so the cast also recognises the style
    // container before the pointer holds it.
    QWidget* toolbar = container == m_styleProperty.get() || qobject_cast<RVStyleProperty*>(container) != nullptr
                           ? m_styleToolbar
                           : m_elementToolbar;
    // Rows share the same spot and the toolbar owns them; styleToolbarVisible_ picks the one to
    // show in the style area.
    auto* row = new RVPropertyToolbarView(QRect(QPoint(0, 0), toolbar->size()), toolbar);
    row->setPropertyItem(items, identity);
    row->show();
    return row;
}

void RVPropertyViewController::setToolbarVisibleFromIdentity(const QString& identity,
                                                             RVPropertiesViewController* container)
{
    // The element area's row always shows.
    if (qobject_cast<RVStyleProperty*>(container) != nullptr)
        styleToolbarVisible_(identity);
}

void RVPropertyViewController::styleToolbarVisible_(const QString& identity)
{
    if (m_view == nullptr)
        return;
    bool shown = false;
    for (RVPropertyToolbarView* row :
         m_styleToolbar->findChildren<RVPropertyToolbarView*>(QString(), Qt::FindDirectChildrenOnly)) {
        row->setVisible(row->identity() == identity);
        shown = shown || row->identity() == identity;
    }
    // No row for this identity means there is nothing to show below the label, so the title bar
    // goes down to kMinTopHeight.
    AnimateStyleTitle(shown ? kTitleHeight : kMinTopHeight);
}

void RVPropertyViewController::AnimateStyleTitle(int target)
{
    // Being at the target height is not enough to skip: a running animation may just be passing it
    // on its way elsewhere.
    if (m_styleTitleHeight == target &&
        (m_animationStyleToolbar == nullptr || m_animationStyleToolbar->state() != QAbstractAnimation::Running))
        return;
    delete m_animationStyleToolbar;
    m_animationStyleToolbar = new QVariantAnimation(this);
    m_animationStyleToolbar->setDuration(kTitleMillis);
    m_animationStyleToolbar->setEasingCurve(QEasingCurve::InOutQuad);
    const int start = m_styleTitleHeight;
    m_animationStyleToolbar->setStartValue(static_cast<double>(start));
    m_animationStyleToolbar->setEndValue(static_cast<double>(target));
    connect(m_animationStyleToolbar, &QVariantAnimation::valueChanged, this, [this, start, target](const QVariant& h) {
        const double height = h.toDouble();
        m_styleTitleHeight = static_cast<int>(height);
        // The quotient runs from 0 to 1 in both directions. Growing from 24 to 64, the row would
        // appear at 48; shrinking from 64 to 24, it would appear again at 40. An equal start and
        // target would divide by zero, so the row then stays hidden until the animation finishes.
        m_styleToolbar->setVisible(start != target && (height - start) / (target - start) >= kToolbarShowsAt);
        splitViewDidResizeSubviews();
    });
    connect(m_animationStyleToolbar, &QVariantAnimation::finished, this, [this, target] {
        m_styleTitleHeight = target;
        m_styleToolbar->show();
        splitViewDidResizeSubviews();
    });
    m_animationStyleToolbar->start();
}

void RVPropertyViewController::setToolbarTitle(const QString& title, RVPropertiesViewController* container)
{
    if (qobject_cast<RVStyleProperty*>(container) != nullptr) {
        m_styleToolbarTitle = title;
        Q_EMIT styleToolbarTitleChanged();
    } else if (qobject_cast<RVElementProperty*>(container) != nullptr) {
        m_elementToolbarTitle = title;
        Q_EMIT elementToolbarTitleChanged();
    }
}

void RVPropertyViewController::LayoutTitle(RVGradientView* title, QWidget* area, int height)
{
    title->setGeometry(0, 0, area->width(), height);
}

void RVPropertyViewController::splitViewDidResizeSubviews()
{
    if (m_view == nullptr)
        return;
    const bool folding = m_animationStyle != nullptr && m_animationStyle->state() == QAbstractAnimation::Running;
    // While a fold closes, the area is still taller than kMinTopHeight, which would check the
    // closer again; so the height decides the button just outside a fold, for example after a
    // drag.
    if (!folding)
        m_styleCloser->setChecked(m_styleArea->height() > kMinTopHeight);
    LayoutTitle(m_styleTitleView, m_styleArea, m_styleTitleHeight);
    LayoutTitle(m_elementTitleView, m_elementArea, kTitleHeight);
    // The tab view gets what the title bar leaves, and height 0 when the area is shorter than the
    // title bar.
    m_styleTabView->setGeometry(0, m_styleTitleHeight, m_styleArea->width(),
                                std::max(0, m_styleArea->height() - m_styleTitleHeight));
    m_mapEditView->setGeometry(m_styleTabView->geometry());
    const bool elementRunning =
        m_animationElement != nullptr && m_animationElement->state() == QAbstractAnimation::Running;
    // The fold animation owns this geometry while it runs; otherwise the closer's state tells
    // whether the tab view is open or has height 0.
    if (!elementRunning) {
        QRect element = OpenElementFrame();
        if (!m_elementCloser->isChecked())
            element.setHeight(0);
        m_elementTabView->setGeometry(element);
    }
    m_mapEditView2->setGeometry(m_elementTabView->geometry());
}
