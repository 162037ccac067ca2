#include "frame/window/RVFontPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/RVFrameController.h"
#include "frame/window/RVMainWindow.h"
#include "frame/window/RVPanelActions.h"

namespace {

QPointer<RVFontPanel>& Shared()
{
    static QPointer<RVFontPanel> panel;
    return panel;
}

}  // namespace

RVFontPanel* RVFontPanel::sharedFontPanel()
{
    return Shared();
}

RVFontPanel& RVFontPanel::Front()
{
    if (Shared() == nullptr)
        Shared() = new RVFontPanel;
    Shared()->show();
    Shared()->raise();
    Shared()->activateWindow();
    return *Shared();
}

void RVFontPanel::orderFrontFontPanel()
{
    RVFontPanel& panel = Front();
    panel.m_target = nullptr;
    panel.m_fontChanged = nullptr;
}

void RVFontPanel::orderFrontFontPanel(QObject* target, FontChanged fontChanged)
{
    RVFontPanel& panel = Front();
    panel.m_target = target;
    panel.m_fontChanged = std::move(fontChanged);
}

void RVFontPanel::setPanelFont(const QFont& font)
{
    const QSignalBlocker quiet(m_chooser);
    m_chooser->setCurrentFont(font);
    m_shown = m_chooser->currentFont();
    m_delivery.stop();
}

RVFontPanel::RVFontPanel() : QWidget(nullptr, Qt::Tool), m_chooser(new QFontDialog(this))
{
    // Made while the map window that asked for it is still the active one.
    RVMainWindow::follow();
    m_chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_chooser->setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MakeCollections();
    layout->addWidget(m_collection);
    layout->addWidget(m_chooser);
    HideEffects();
    connect(m_chooser, &QFontDialog::currentFontChanged, this, &RVFontPanel::OnFontChosen);
    m_delivery.setSingleShot(true);
    m_delivery.setInterval(0);
    connect(&m_delivery, &QTimer::timeout, this, &RVFontPanel::Deliver);
}

// The chooser's underline and strikeout boxes (its effects group) would change a text
// format the panel does not carry; the whole group goes.
void RVFontPanel::HideEffects()
{
    for (QCheckBox* effect : m_chooser->findChildren<QCheckBox*>()) {
        effect->hide();
        if (auto* group = qobject_cast<QGroupBox*>(effect->parentWidget()))
            group->hide();
    }
}

void RVFontPanel::MakeCollections()
{
    m_collection = new QComboBox(this);
    m_collection->addItem(tr("All Families"), AllFamilies);
    m_collection->addItem(tr("Fixed Pitch"), FixedPitchFamilies);
    connect(m_collection, &QComboBox::activated, this,
            [this](int index) { setCollection(static_cast<Collection>(m_collection->itemData(index).toInt())); });
}

// The chooser lists its families again only when its writing system is chosen, so the
// choice is made again with the collection's filter set; the font shown is kept.
void RVFontPanel::setCollection(Collection collection)
{
    m_collection->setCurrentIndex(m_collection->findData(collection));
    const QFont shown = m_chooser->currentFont();
    m_chooser->setOption(QFontDialog::MonospacedFonts, collection == FixedPitchFamilies);
    if (auto* writingSystems = m_chooser->findChild<QComboBox*>())
        Q_EMIT writingSystems->activated(writingSystems->currentIndex());
    setPanelFont(shown);
}

// The chooser reports one choice once per list it updates (family, then face, then
// size), each time with a font on its way to the chosen one; the choice is delivered once
// the pass that made it is over, so one choice is one step to undo.
void RVFontPanel::OnFontChosen(const QFont& font)
{
    m_pending = font;
    m_delivery.start();
}

void RVFontPanel::Deliver()
{
    if (m_pending == m_shown)
        return;
    m_shown = m_pending;
    const QFont& font = m_shown;
    if (m_target != nullptr && m_fontChanged) {
        m_fontChanged(font);
        return;
    }
    if (RVFrameController* controller = RVMainWindow::controller())
        controller->panelActions().changeFont(font);
}
