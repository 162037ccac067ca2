#include "frame/properties/colour/RVColorPanel.h"

#include <QColorDialog>
#include <QPointer>
#include <QVBoxLayout>

#include "frame/properties/colour/RVColorPanelAccessoryView.h"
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
    RVToolWindow::install(*this, RVToolWindow::Placement::BesideMapWindow);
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
