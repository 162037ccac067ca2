/*
 * Shows a colour and, while active, takes the colours of the shared panel. A click toggles the
 * well; activate() announces it to the other receivers, shows its colour in the panel and only
 * then listens. A colour picked there goes through changeColorInAccessoryView() to setRvcolor(),
 * which writes it to the bound row and sends colorChosen, while a value coming from the row goes
 * straight into m_rvcolor. deactivate() removes the panel observers; the one for other receivers
 * lasts as long as the well.
 */
#include "frame/properties/colour/RVColorWell.h"

#include <QMouseEvent>
#include <QPainter>
#include <array>

#include "frame/RVFrameController.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVCurrentWindow.h"
#include "frame/window/RVMainWindow.h"

namespace {

bool& Activating()
{
    static bool activating = false;
    return activating;
}

// Which of the accessory's buttons a bound row offers: the first key contained in the
// well's key path decides; a path without one leaves the buttons as they are.
struct AccessoryButtons {
    const char* key;
    bool autoButton;
    bool noneButton;
};

// The path "ID_RIBBON_DEFAULT_POPUP_BRANCH_SHAPE.color" contains the third key, so the panel is
// asked for the automatic button without the none button.
constexpr std::array<AccessoryButtons, 6> kAccessoryButtons{{
    {"ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL", false, true},
    {"ID_RIBBON_DEFAULT_POPUP_TOPIC_OUTLINE", true, true},
    {"ID_RIBBON_DEFAULT_POPUP_BRANCH_SHAPE", true, false},
    {"ID_RIBBON_DEFAULT_BUTTON_BOUNDARY_FILL_COLOR", false, true},
    {"ID_RIBBON_DEFAULT_BUTTON_BOUNDARY_LINE_COLOR", false, true},
    {"ID_RIBBON_DEFAULT_POPUP_RELATIONSHIP_COLOR", false, false},
}};

// In a 40 x 20 well the swatch is 32 x 12 and the none mark 28 x 8, so the mark leaves a 2 pixel
// rim of a swatch under it.
constexpr qreal kNoneMarkInset = 6;
constexpr qreal kSwatchInset = 4;

}  // namespace

RVColorWell::RVColorWell(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // A receiver of another window, or one without a window's list, taking the panel.
    m_exclusiveObserver = CNotificationCenter::Default().AddObserver(
        this, QString::fromLatin1(kDidBecomeExclusive), nullptr, [this](const PlvNotification& notification) {
            if (notification.object != this && m_active)
                deactivate();
        });
}

RVColorWell::~RVColorWell()
{
    if (m_active)
        deactivate();
    CNotificationCenter::Default().RemoveObserver(m_exclusiveObserver);
}

bool RVColorWell::isActivating()
{
    return Activating();
}

void RVColorWell::setActivating(bool activating)
{
    Activating() = activating;
}

bool RVColorWell::bindRvcolor(const RVAxonTable& table, const QString& keyPath)
{
    // The row's value is stored without setRvcolor(), which would write it back into the row and
    // send colorChosen.
    RVControlBinding* binding = RVControlBinding::bind(this, table, keyPath, "color", [this](const QVariant& value) {
        m_rvcolor = value.value<RVColor>();
        update();
    });
    if (binding == nullptr)
        return false;
    // Reached only with the new binding in hand: a failed bind leaves an earlier binding and its
    // key path in place.
    delete m_binding;
    m_binding = binding;
    m_keyPath = keyPath;
    return true;
}

void RVColorWell::setRvcolor(const RVColor& color)
{
    // Asked when the colour arrives, since the selection may have gone after the well was
    // activated. A refused colour also turns the well off, while m_rvcolor and the row keep their
    // values.
    if (m_category != kBackgroundCategory && RVCurrentWindow::nothingSelected()) {
        deactivate();
        return;
    }
    m_rvcolor = color;
    if (m_binding != nullptr)
        m_binding->write(QVariant::fromValue(color));
    update();
    Q_EMIT colorChosen(this);
}

void RVColorWell::activate()
{
    // Acts on this well itself: panel observers it still has go before new ones are added below,
    // and the flag cleared here is raised again next.
    if (isActivating())
        deactivate();
    setActivating(true);
    if (RVFrameController* window = RVMainWindow::controller())
        window->colorWells().addColorWell(*this);
    ShowAccessoryButtons();
    m_active = true;
    CNotificationCenter::Default().Post(QString::fromLatin1(kDidBecomeExclusive), this);
    // Comes before the panel observer is added: the panel answers a colour handed to it at once,
    // and the well would write its own colour back into the row as if it had been picked.
    ShowInPanel();
    update();
    RVColorPanel* panel = RVColorPanel::shared();
    if (panel == nullptr)
        return;
    m_panelObserver =
        CNotificationCenter::Default().AddObserver(this, QString::fromLatin1(RVColorPanel::kDidChange), panel,
                                                   [this](const PlvNotification&) { changeColorInAccessoryView(); });
    // Closed, the panel takes the well's colours no more: the next click on the well
    // opens it again.
    m_closeObserver = CNotificationCenter::Default().AddObserver(
        this, QString::fromLatin1(RVColorPanel::kWillClose), panel, [this](const PlvNotification&) { deactivate(); });
}

void RVColorWell::ShowAccessoryButtons() const
{
    RVColorPanel* panel = RVColorPanel::shared();
    if (panel == nullptr)
        return;
    for (const AccessoryButtons& row : kAccessoryButtons) {
        if (m_keyPath.contains(QLatin1String(row.key))) {
            panel->showAutoButton(row.autoButton, row.noneButton);
            return;
        }
    }
}

void RVColorWell::ShowInPanel() const
{
    RVColorPanel* panel = RVColorPanel::shared();
    if (panel == nullptr)
        return;
    // Without a usable colour the panel keeps the one it has.
    if (m_rvcolor && m_rvcolor->nscolor().isValid() && m_rvcolor->rawcolor() != 0)
        panel->setRvcolor(*m_rvcolor);
    panel->show();
    panel->raise();
}

void RVColorWell::deactivate()
{
    m_active = false;
    CNotificationCenter::Default().RemoveObserver(m_panelObserver);
    CNotificationCenter::Default().RemoveObserver(m_closeObserver);
    m_panelObserver = 0;
    m_closeObserver = 0;
    setActivating(false);
    update();
}

void RVColorWell::changeColorInAccessoryView()
{
    if (RVColorPanel* panel = RVColorPanel::shared())
        setRvcolor(panel->rvcolor());
}

void RVColorWell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    if (m_active)
        deactivate();
    else
        activate();
}

void RVColorWell::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRectF bounds = rect();
    painter.fillRect(bounds, palette().button());
    painter.setPen(QPen(m_active ? palette().highlight().color() : palette().mid().color(), m_active ? 2 : 1));
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    if (m_rvcolor && m_rvcolor->nscolor().isValid())
        painter.fillRect(bounds.adjusted(kSwatchInset, kSwatchInset, -kSwatchInset, -kSwatchInset),
                         m_rvcolor->nscolor());
    if (!m_rvcolor || m_rvcolor->isNone())
        DrawNoneMark(painter);
}

void RVColorWell::DrawNoneMark(QPainter& painter) const
{
    const QRectF mark = QRectF(rect()).adjusted(kNoneMarkInset, kNoneMarkInset, -kNoneMarkInset, -kNoneMarkInset);
    painter.fillRect(mark, Qt::white);
    painter.save();
    // Without the clip the ends of the 2 pixel line would stick out past the corners of the mark.
    painter.setClipRect(mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(mark.topLeft(), mark.bottomRight());
    painter.restore();
}
