#include "frame/panels/update/RVUpdateController.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "frame/panels/RVUrl.h"
#include "frame/panels/RVWindowFrameAnimation.h"

RVUpdateController::RVUpdateController(const QString& runningVersion, std::function<void()> checkNow, QWidget* parent)
    : QDialog(parent),
      m_runningVersion(runningVersion),
      m_checkNow(std::move(checkNow)),
      m_animation(std::make_unique<RVWindowFrameAnimation>(*this))
{
    Build();
    setSelectedIndex(RVAppcastReply::Loading);
}

RVUpdateController::~RVUpdateController() = default;

void RVUpdateController::Build()
{
    setWindowTitle(tr("Software Update"));
    m_pages = new QStackedWidget(this);
    auto* loading = new QProgressBar(this);
    loading->setRange(0, 0);
    auto* latest = new QLabel(tr("This is the latest version (%1).").arg(m_runningVersion), this);
    auto* update = new QWidget(this);
    auto* updateLayout = new QVBoxLayout(update);
    updateLayout->addWidget(new QLabel(tr("A newer version is available."), update));
    m_note = new QLabel(update);
    m_note->setWordWrap(true);
    m_note->setTextFormat(Qt::PlainText);
    updateLayout->addWidget(m_note);
    auto* go = new QPushButton(tr("Update..."), update);
    updateLayout->addWidget(go);
    auto* error = new QLabel(tr("The update information cannot be had now."), this);
    for (QWidget* page :
         {static_cast<QWidget*>(loading), static_cast<QWidget*>(latest), update, static_cast<QWidget*>(error)})
        m_pages->addWidget(page);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* layout = new QVBoxLayout(this);
    // The panel's height is set by the page shown, not held at the tallest page's.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_pages);
    layout->addWidget(close);
    setFixedWidth(kPanelWidth);
    connect(go, &QPushButton::clicked, this, [this] { onUpdate(); });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::hide);
}

void RVUpdateController::showPanel()
{
    ShowPanel_();
    setSelectedIndex(RVAppcastReply::Loading);
    QTimer::singleShot(startDelayMillis, this, [this] {
        if (m_checkNow)
            m_checkNow();
    });
}

// Centred on its screen each time it is shown.
void RVUpdateController::ShowPanel_()
{
    adjustSize();
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void RVUpdateController::setSelectedIndex(int index)
{
    const QRect from = m_animation->target();
    const int oldPageHeight = m_pages->height();
    m_selectedIndex = index;
    m_pages->setCurrentIndex(index);
    // Only the page shown counts in the panel's size.
    for (int page = 0; page < m_pages->count(); ++page)
        m_pages->widget(page)->setSizePolicy(page == index ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                             page == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    const bool loading = index == RVAppcastReply::Loading;
    // A change of the window's flags hides it; a shown panel stays shown.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowCloseButtonHint, !loading);
    findChild<QDialogButtonBox*>()->setVisible(!loading);
    if (!visible)
        return;
    show();
    FollowPageHeight(from, oldPageHeight);
}

// Through the frame without the old page to the frame with the new one, the top edge and
// the horizontal place kept.
void RVUpdateController::FollowPageHeight(const QRect& from, int oldPageHeight)
{
    // The stack's height for a width counts every page, shown or not: its size hint counts
    // the shown one only, once the changed pages have reached the panel's layout. A page
    // of wrapped text needs the height for the panel's width, more than its size hint.
    m_pages->updateGeometry();
    QWidget* page = m_pages->currentWidget();
    const int pageHeight = page->hasHeightForWidth() ? page->heightForWidth(m_pages->width()) : 0;
    const int height = layout()->totalSizeHint().height() + std::max(0, pageHeight - page->sizeHint().height());
    const QRect collapsed(from.topLeft(), QSize(from.width(), std::max(0, from.height() - oldPageHeight)));
    const QRect to(from.topLeft(), QSize(from.width(), height));
    if (to != from)
        m_animation->animateTo(to, collapsed);
}

QRect RVUpdateController::targetFrame() const
{
    return m_animation->target();
}

void RVUpdateController::downloadFinished(const QString& path)
{
    QFile file(path);
    const QByteArray reply =
        !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.read(RVAppcastReply::kMaxBytes + 1) : QByteArray();
    const RVAppcastReply judged = RVAppcastReply::evaluate(reply, m_runningVersion, QLocale().name());
    if (judged.state == RVAppcastReply::UpToDate) {
        if (isVisible())
            setSelectedIndex(RVAppcastReply::UpToDate);
        return;
    }
    if (!isVisible())
        ShowPanel_();
    m_updateNote = judged.note;
    m_updateLink = judged.link;
    m_note->setText(m_updateNote);
    setSelectedIndex(judged.state);
}

bool RVUpdateController::onUpdate()
{
    const std::optional<QString> link = RVAppcastReply::webLink(m_updateLink);
    return link && RVUrl::gotoWebUrl(*link);
}
