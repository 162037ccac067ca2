#include "frame/properties/colour/RVTextColorWell.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <optional>

#include "app/Config.h"
#include "frame/RVFrameController.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/properties/colour/RVCurrentWindow.h"
#include "frame/window/RVMainWindow.h"

namespace {

const QRectF kChip(19, 2, 16, 14);
constexpr int kTextPictureMargin = 1;

// The text picture, kept once found.
std::optional<QIcon> TextPicture()
{
    static std::optional<QIcon> picture;
    if (!picture)
        if (const Config* config = Config::getConfig())
            picture = config->frameImageWithKey(QStringLiteral("ico_text"));
    return picture;
}

}  // namespace

RVTextColorWell::RVTextColorWell(QWidget* parent) : QPushButton(parent)
{
    setCheckable(true);
    setChecked(false);
    setIconSize(QSize(kImageWidth, kImageHeight));
    connect(this, &QPushButton::clicked, this, &RVTextColorWell::didClickButton);
    m_exclusiveObserver = CNotificationCenter::Default().AddObserver(
        this, QString::fromLatin1(RVColorWell::kDidBecomeExclusive), nullptr,
        [this](const PlvNotification& notification) { colorWellDidBecomeExclusive(notification); });
    DrawPicture();
}

RVTextColorWell::~RVTextColorWell()
{
    if (m_isActive)
        deactivate();
    CNotificationCenter::Default().RemoveObserver(m_exclusiveObserver);
}

void RVTextColorWell::didClickButton()
{
    if (m_isActive)
        deactivate();
    else
        activate();
}

void RVTextColorWell::colorWellDidBecomeExclusive(const PlvNotification& notification)
{
    if (notification.object != this)
        deactivate();
}

void RVTextColorWell::activate()
{
    if (m_isActive)
        return;
    CNotificationCenter::Default().Post(QString::fromLatin1(RVColorWell::kDidBecomeExclusive), this);
    RVColorPanel* panel = RVColorPanel::shared();
    if (panel != nullptr) {
        m_panelObserver =
            CNotificationCenter::Default().AddObserver(this, QString::fromLatin1(RVColorPanel::kDidChange), panel,
                                                       [this](const PlvNotification&) { didSelectColor(); });
        panel->installEventFilter(this);
    }
    if (RVFrameController* window = RVMainWindow::controller())
        window->colorWells().addColorWell(*this);
    m_isActive = true;
    if (panel != nullptr) {
        panel->setShowsAlpha(false);
        // The panel answers at once, so the well sends its colour, opaque, as it turns on.
        panel->setRvcolor(m_color);
        panel->showAutoButton(false, false);
        panel->show();
        panel->raise();
    }
    setChecked(true);
}

void RVTextColorWell::deactivate()
{
    if (m_isActive) {
        m_isActive = false;
        CNotificationCenter::Default().RemoveObserver(m_panelObserver);
        m_panelObserver = 0;
        if (RVColorPanel* panel = RVColorPanel::shared()) {
            panel->removeEventFilter(this);
            panel->setShowsAlpha(true);
        }
    }
    setChecked(false);
}

bool RVTextColorWell::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched == RVColorPanel::shared())
        deactivate();
    return QPushButton::eventFilter(watched, event);
}

void RVTextColorWell::didSelectColor()
{
    RVColorPanel* panel = RVColorPanel::shared();
    if (panel == nullptr)
        return;
    RVColor chosen = panel->rvcolor();
    chosen.setTransparency(0);
    setColor(chosen);
}

void RVTextColorWell::setColor(const RVColor& color)
{
    if (setColorWithoutAction(color))
        Q_EMIT colorChosen(this);
}

bool RVTextColorWell::setColorWithoutAction(const RVColor& color)
{
    if (RVCurrentWindow::nothingSelected()) {
        deactivate();
        return false;
    }
    m_color = color;
    DrawPicture();
    return true;
}

void RVTextColorWell::DrawPicture()
{
    m_picture = QImage(kImageWidth, kImageHeight, QImage::Format_ARGB32_Premultiplied);
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    if (m_color.nscolor().isValid())
        painter.fillRect(kChip, m_color.nscolor());
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.24f), 1));
    painter.drawRect(kChip.adjusted(0.5, 0.5, -0.5, -0.5));
    if (const std::optional<QIcon> text = TextPicture()) {
        const QSize size = text->availableSizes().value(0, QSize(16, 16));
        // At one point from the left and from the bottom.
        text->paint(&painter,
                    QRect(QPoint(kTextPictureMargin, kImageHeight - kTextPictureMargin - size.height()), size));
    }
    painter.end();
    setIcon(QIcon(QPixmap::fromImage(m_picture)));
}
