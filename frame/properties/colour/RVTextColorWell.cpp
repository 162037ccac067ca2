/*
 * Joins a checkable button to a colour receiver that does the listening. A click toggles the
 * receiver, and the button's checked state is set from it. A picked colour comes through
 * didSelectColor() and setColor(), which stores it, redraws the icon and sends colorChosen;
 * setColorWithoutAction() does the same without the signal. Both refuse the colour and turn the
 * well off when nothing is selected.
 */
#include "frame/properties/colour/RVTextColorWell.h"

#include <QIcon>
#include <QPainter>
#include <optional>

#include "app/core/Config.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorReceiver.h"
#include "frame/properties/colour/RVCurrentWindow.h"

namespace {

const QRectF kChip(19, 2, 16, 14);
constexpr int kTextPictureMargin = 1;

// The text picture, kept once found.
std::optional<QIcon> TextPicture()
{
    static std::optional<QIcon> picture;
    // Only a picture that was found is kept: with no configuration yet, or no such image in it,
    // the next drawing asks again.
    if (!picture)
        if (const Config* config = Config::getConfig())
            picture = config->frameImageWithKey(QStringLiteral("ico_text"));
    return picture;
}

}  // namespace

RVTextColorWell::RVTextColorWell(QWidget* parent)
    : QPushButton(parent), m_receiver(new RVColorReceiver([this] { didSelectColor(); }, this))
{
    setCheckable(true);
    setChecked(false);
    setIconSize(QSize(kImageWidth, kImageHeight));
    connect(this, &QPushButton::clicked, this, &RVTextColorWell::didClickButton);
    connect(m_receiver, &RVColorReceiver::deactivated, this, [this] { setChecked(false); });
    DrawPicture();
}

// The receiver, a child, goes after the button has: it must not call back into it.
RVTextColorWell::~RVTextColorWell()
{
    disconnect(m_receiver, nullptr, this, nullptr);
}

void RVTextColorWell::didClickButton()
{
    // Asks the receiver, not the button: a checkable button has already flipped its checked state
    // when clicked arrives.
    if (isActive())
        deactivate();
    else
        activate();
}

bool RVTextColorWell::isActive() const
{
    return m_receiver->isActive();
}

// Shows the well's colour in the panel without sending it; with nothing selected the
// well stays off.
void RVTextColorWell::activate()
{
    m_receiver->activate(m_color);
    // Corrects the check mark the click set when the receiver did not stay on.
    setChecked(isActive());
}

void RVTextColorWell::deactivate()
{
    m_receiver->deactivate();
    // A receiver that was already off sends no signal, so the check mark is cleared here as well.
    setChecked(false);
}

void RVTextColorWell::didSelectColor()
{
    RVColorPanel* panel = RVColorPanel::shared();
    if (panel == nullptr)
        return;
    RVColor chosen = panel->rvcolor();
    // Changes a copy; the panel's own colour keeps its transparency.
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
        // A picture that names no sizes is drawn at 16 x 16; its top is then at 18 - 1 - 16 = 1.
        const QSize size = text->availableSizes().value(0, QSize(16, 16));
        // At one point from the left and from the bottom.
        text->paint(&painter,
                    QRect(QPoint(kTextPictureMargin, kImageHeight - kTextPictureMargin - size.height()), size));
    }
    // The painter must finish with the image before the icon is made from it.
    painter.end();
    setIcon(QIcon(QPixmap::fromImage(m_picture)));
}
