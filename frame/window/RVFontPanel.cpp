#include "frame/window/RVFontPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "frame/RVFrameController.h"
#include "frame/window/RVMainWindow.h"
#include "frame/window/RVPanelActions.h"
#include "frame/window/RVToolWindow.h"

namespace {

QPointer<RVFontPanel>& Shared()
{
    static QPointer<RVFontPanel> panel;
    return panel;
}

// Whether the family's face is slanted: italic, or oblique as many sans-serif families
// name theirs ("DejaVu Sans Oblique"), which the database does not count as italic.
bool Slanted(const QString& family, const QString& style)
{
    return QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
}

// The family's face nearest the weight and slant, the plainest name among equals. The
// chooser finds a face by its name only and otherwise takes the first it lists, which is
// often an oblique one ("Book" is no "Regular").
QFont WithNearestFace(QFont font)
{
    const QString family = font.family();
    QString nearest;
    int nearestDistance = std::numeric_limits<int>::max();
    for (const QString& style : QFontDatabase::styles(family)) {
        const int slant = Slanted(family, style) != font.italic() ? 1000 : 0;
        const int distance = slant + std::abs(QFontDatabase::weight(family, style) - font.weight());
        if (distance < nearestDistance || (distance == nearestDistance && style.size() < nearest.size())) {
            nearest = style;
            nearestDistance = distance;
        }
    }
    if (!nearest.isEmpty())
        font.setStyleName(nearest);
    return font;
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
    m_chooser->setCurrentFont(WithNearestFace(font));
    m_shown = m_chooser->currentFont();
    m_delivery.stop();
    m_familyPicked = false;
}

RVFontPanel::RVFontPanel() : QWidget(nullptr, Qt::Tool), m_chooser(new QFontDialog(this))
{
    // Made while the map window that asked for it is still the active one.
    RVMainWindow::follow();
    m_chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_chooser->setWindowFlags(Qt::Widget);
    setWindowTitle(tr("Fonts"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MakeCollections();
    layout->addWidget(m_collection);
    layout->addWidget(m_chooser);
    HideEffects();
    connect(m_chooser, &QFontDialog::currentFontChanged, this, &RVFontPanel::OnFontChosen);
    // The chooser's first list is its families.
    if (auto* families = m_chooser->findChild<QListView*>()) {
        families->installEventFilter(this);
        families->viewport()->installEventFilter(this);
    }
    m_sample = m_chooser->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    if (m_sample != nullptr) {
        m_sample->installEventFilter(this);
        FitSample();
    }
    m_delivery.setSingleShot(true);
    m_delivery.setInterval(0);
    connect(&m_delivery, &QTimer::timeout, this, &RVFontPanel::Deliver);
    RVToolWindow::install(*this, RVToolWindow::Placement::BesideMapWindow);
}

bool RVFontPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sample) {
        if (event->type() == QEvent::FontChange)
            FitSample();
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
        m_familyPicked = true;
    }
    return QWidget::eventFilter(watched, event);
}

// The chooser's sample takes no height of its own (it ignores its size hint), and laid
// out without the effects beside it, it got none: it is given a line of the font it shows,
// up to a bound, so a large size does not stretch the window past the screen.
void RVFontPanel::FitSample() const
{
    constexpr int kMostSampleHeight = 120;
    m_sample->setMinimumHeight(std::min(m_sample->sizeHint().height(), kMostSampleHeight));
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
    const bool familyPicked = std::exchange(m_familyPicked, false);
    if (m_pending == m_shown)
        return;
    // A family a person picks keeps the weight and slant shown before, not the chooser's
    // first face; a whole font set on the chooser keeps its own face.
    if (familyPicked && m_pending.family() != m_shown.family()) {
        QFont kept = m_pending;
        kept.setWeight(m_shown.weight());
        kept.setItalic(m_shown.italic());
        const QSignalBlocker quiet(m_chooser);
        m_chooser->setCurrentFont(WithNearestFace(kept));
        m_pending = m_chooser->currentFont();
    }
    const QFont shownBefore = std::exchange(m_shown, m_pending);
    if (m_target != nullptr && m_fontChanged) {
        m_fontChanged(m_shown, shownBefore);
        return;
    }
    if (RVFrameController* controller = RVMainWindow::controller())
        controller->panelActions().changeFont(m_shown, shownBefore);
}
