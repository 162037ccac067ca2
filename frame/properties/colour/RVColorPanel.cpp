#include "frame/properties/colour/RVColorPanel.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

#include "frame/properties/colour/RVColorPanelAccessoryView.h"
#include "frame/properties/panel/RVPanelUndoKeys.h"
#include "frame/window/RVToolWindow.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

QPointer<RVColorPanel>& Shared()
{
    static QPointer<RVColorPanel> panel;
    return panel;
}

}  // namespace

RVColorPanel* RVColorPanel::loadCustomizedColorPanel()
{
    if (Shared() == nullptr)
        Shared() = new RVColorPanel;
    return Shared();
}

RVColorPanel* RVColorPanel::shared()
{
    return Shared();
}

RVColorPanel::RVColorPanel()
    : QWidget(nullptr, Qt::Tool), m_chooser(new QColorDialog(this)), m_accessory(new RVColorPanelAccessoryView(this))
{
    m_chooser->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog | QColorDialog::ShowAlphaChannel);
    m_chooser->setWindowFlags(Qt::Widget);
    setWindowTitle(tr("Colors"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chooser);
    layout->addWidget(m_accessory, 0, Qt::AlignHCenter);
    connect(m_chooser, &QColorDialog::currentColorChanged, this, &RVColorPanel::origColorChanged);
    WatchFields();
    RVToolWindow::install(*this, RVToolWindow::Placement::BesideMapWindow);
}

// The number boxes report a typed number once it is committed; the name field reports
// every key, so the panel holds what it changes until the name is committed.
void RVColorPanel::WatchFields()
{
    for (QSpinBox* box : m_chooser->findChildren<QSpinBox*>()) {
        box->setKeyboardTracking(false);
        box->installEventFilter(this);
    }
    // The one field of its own beside the number boxes' fields.
    for (QLineEdit* field : m_chooser->findChildren<QLineEdit*>())
        if (qobject_cast<QAbstractSpinBox*>(field->parent()) == nullptr)
            m_nameField = field;
    if (m_nameField != nullptr) {
        // A committed name is a step of the map: Ctrl+Z there undoes it, not the typing.
        RVPanelUndoKeys::passKeysFrom(*m_nameField);
        m_nameField->installEventFilter(this);
    }
}

void RVColorPanel::closeEvent(QCloseEvent* event)
{
    CNotificationCenter::Default().Post(QString::fromLatin1(kWillClose), this);
    QWidget::closeEvent(event);
}

bool RVColorPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_nameField && event->type() == QEvent::FocusOut)
        CommitTypedName();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool cancel = static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
    if (auto* box = qobject_cast<QSpinBox*>(watched)) {
        // A number typed and not committed goes back to the value; with none, Escape
        // closes the panel.
        if (cancel && box->cleanText() != QString::number(box->value())) {
            box->setValue(box->value());
            return true;
        }
    } else if (watched == m_nameField) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CommitTypedName();
        } else if (cancel) {
            if (m_beforeTyping) {
                TakeBackTypedName();
                return true;
            }
        } else if (!m_beforeTyping) {
            m_beforeTyping = m_chooser->currentColor();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RVColorPanel::CommitTypedName()
{
    if (!std::exchange(m_beforeTyping, std::nullopt))
        return;
    if (std::exchange(m_typedChange, false))
        origColorChanged();
}

// The name and the chooser show the colour before the typing again; nothing is sent.
void RVColorPanel::TakeBackTypedName()
{
    const QColor before = *m_beforeTyping;
    m_chooser->setCurrentColor(before);
    m_beforeTyping.reset();
    m_typedChange = false;
}

RVColorPanel::~RVColorPanel() = default;

void RVColorPanel::showAutoButton(bool autoButton, bool noneButton)
{
    m_accessory->setAutoColorButtonEnabled(autoButton);
    m_accessory->setNoneColorButtonEnabled(noneButton);
}

void RVColorPanel::setShowsAlpha(bool shows)
{
    m_chooser->setOption(QColorDialog::ShowAlphaChannel, shows);
}

bool RVColorPanel::SameHue(const QColor& a, const QColor& b)
{
    if (!a.isValid() || !b.isValid())
        return false;
    QColor opaqueA = a.toRgb();
    QColor opaqueB = b.toRgb();
    opaqueA.setAlphaF(1);
    opaqueB.setAlphaF(1);
    return opaqueA == opaqueB;
}

void RVColorPanel::setRvcolor(const RVColor& color)
{
    Hold(std::make_shared<RVColor>(color));
}

void RVColorPanel::Hold(std::shared_ptr<RVColor> color)
{
    m_held = std::move(color);
    if (m_held->rawcolor() == 0) {
        Q_EMIT changeRvcolor(this);
    } else {
        m_programSet = true;
        m_chooser->setCurrentColor(m_held->nscolor());
        m_programSet = false;
    }
    CNotificationCenter::Default().Post(QString::fromLatin1(kDidChange), this);
}

void RVColorPanel::origColorChanged()
{
    if (m_beforeTyping) {
        m_typedChange = true;
        return;
    }
    if (!m_programSet) {
        const QColor shown = m_chooser->currentColor();
        const RVColor picked(shown, RVColor::kSolid);
        if (m_held && SameHue(m_held->nscolor(), shown)) {
            // Only the opacity moved: the held colour stays and takes the new transparency.
            m_held->setNscolor(shown);
            m_held->setTransparency(picked.transparency());
            Hold(m_held);
        } else {
            setRvcolor(picked);
        }
    }
    Q_EMIT changeRvcolor(this);
}

RVColor RVColorPanel::rvcolor() const
{
    const QColor shown = m_chooser->currentColor();
    if (m_held && m_held->colortype() != RVColor::kSolid)
        return *m_held;
    if (m_held && SameHue(m_held->nscolor(), shown))
        return *m_held;
    // With nothing held the panel's own colour is the answer, never nothing.
    return RVColor(shown, RVColor::kSolid);
}
