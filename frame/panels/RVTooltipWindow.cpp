/*
 * Runs the single tooltip window from the map's requests. showTooltipForObject closes it, ignores
 * the request or passes the text and the id on; showTooltip then opens it at once or starts the
 * delay timer, which ends in Open. The object's id is the state that ties these together: it is
 * set while the delay still runs, and closeTooltip clears it so that the same object can open the
 * tooltip again.
 */
#include "frame/panels/RVTooltipWindow.h"

#include <QApplication>
#include <QCursor>
#include <QVariantAnimation>
#include <QWindow>
#include <cmath>

#include "app/bridge/FrameStringUtil.h"
#include "frame/panels/RVCursorManager.h"
#include "frame/panels/RVTooltipField.h"

namespace {

// The standard cursors' height, their hot spot at the top.
constexpr int kStandardCursorHeight = 16;

}  // namespace

RVTooltipWindow* RVTooltipWindow::sharedTooltipWindow()
{
    // The pointer clears itself if the window is destroyed, and the next call then makes another.
    static QPointer<RVTooltipWindow> shared;
    if (shared == nullptr)
        shared = new RVTooltipWindow;
    return shared;
}

void RVTooltipWindow::showTooltipForObject(const QString& text, int32_t kind, uint64_t objectID)
{
    RVTooltipWindow* window = sharedTooltipWindow();
    if (text.isEmpty() || kind == 0 || objectID == 0) {
        window->closeTooltip();
        return;
    }
    // This also holds while the delay runs, so movement within the object does not restart the
    // timer.
    if (objectID == window->objectID())
        return;
    window->setTooltipString(text);
    window->showTooltip(objectID);
}

RVTooltipWindow::RVTooltipWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint),
      m_field(new RVTooltipField(this)),
      m_fade(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Taking the focus would raise focusWindowChanged, which closes the tooltip.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgbF(1.0F, 1.0F, 0.62F));
    setPalette(colours);
    setAutoFillBackground(true);
    m_field->setGeometry(kMargins.width() / 2, kMargins.height() / 2, 10, 10);
    resize(kMargins + QSize(10, 10));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RVTooltipWindow::Open);
    m_fade->setDuration(kFadeMillis);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(kOpacity);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setWindowOpacity(value.toDouble()); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { closeTooltip(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            closeTooltip();
    });
}

QString RVTooltipWindow::tooltipString() const
{
    return m_field->text();
}

void RVTooltipWindow::setTooltipString(const QString& text)
{
    m_field->setText(FrameStringUtil::shownLines(text));
    Resize();
}

void RVTooltipWindow::showTooltip(uint64_t objectID)
{
    m_objectID = objectID;
    m_timer.stop();
    if (isVisible())
        Open();
    else
        m_timer.start(static_cast<int>(std::lround(m_duration * 1000)));
}

void RVTooltipWindow::closeTooltip()
{
    m_objectID = 0;
    m_field->setText(QString());
    m_timer.stop();
    m_fade->stop();
    hide();
}

void RVTooltipWindow::Open()
{
    m_timer.stop();
    // Just below the cursor's picture: its height less the part above its hot spot.
    const QCursor& cursor = RVCursorManager::lastCursor();
    const bool picture = cursor.shape() == Qt::BitmapCursor;
    // The size is taken in device-independent units to match the pointer's position: a picture 64
    // pixels high at ratio 2 counts as 32, and with its hot spot at 8 the window opens 24 below
    // the pointer.
    const int below = picture
                          ? static_cast<int>(cursor.pixmap().deviceIndependentSize().height()) - cursor.hotSpot().y()
                          : kStandardCursorHeight;
    move(QCursor::pos() + QPoint(0, below));
    // A window already shown just moves. A new one is made transparent before show, so it does not
    // flash at its last opacity.
    if (!isVisible()) {
        setWindowOpacity(0.0);
        show();
        m_fade->start();
    }
}

void RVTooltipWindow::Resize()
{
    const QSize text = m_field->textSize();
    resize(text + kMargins);
    // The margins are split evenly: a text of 100 by 14 gives a window of 108 by 20 with the field
    // at (4, 3).
    m_field->setGeometry(QRect(QPoint((width() - text.width()) / 2, (height() - text.height()) / 2), text));
}
