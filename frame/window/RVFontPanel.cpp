#include "frame/window/RVFontPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "frame/RVFrameController.h"
#include "frame/properties/panel/RVPanelUndoKeys.h"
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

void RVFontPanel::setPanelFont(const QFont& font, RVCharFormat::FontParts shared)
{
    {
        const QSignalBlocker quiet(m_chooser);
        m_chooser->setCurrentFont(WithNearestFace(font));
    }
    m_shown = m_chooser->currentFont();
    m_shared = shared;
    m_delivery.stop();
    m_touched = {};
    m_pressed = {};
    m_sizeTyped = false;
    ShowBlanks();
}

bool RVFontPanel::shows(const QFont& font, RVCharFormat::FontParts shared) const
{
    return shared == m_shared && !(RVCharFormat::changedParts(font, m_shown) & shared);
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
    FindParts();
    connect(m_chooser, &QFontDialog::currentFontChanged, this, [this] { m_delivery.start(); });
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

// The chooser lays out its family, face and size lists in that order, each under a field
// that names what the list shows; only the size field takes typing (it checks numbers).
void RVFontPanel::FindParts()
{
    const QList<QListView*> lists = m_chooser->findChildren<QListView*>(QString(), Qt::FindDirectChildrenOnly);
    if (lists.size() >= 3) {
        m_families = lists[0];
        m_faces = lists[1];
        m_sizes = lists[2];
        for (QListView* list : lists.first(3))
            WatchList(list);
    }
    QList<QLineEdit*> named;
    for (QLineEdit* field : m_chooser->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (field->validator() != nullptr)
            m_sizeField = field;
        else if (field->isReadOnly())
            named << field;
    }
    if (named.size() >= 2) {
        m_familyField = named[0];
        m_faceField = named[1];
    }
    if (m_sizeField != nullptr) {
        // A committed size is a step of the map: Ctrl+Z there undoes it, not the typing.
        RVPanelUndoKeys::passKeysFrom(*m_sizeField);
        m_sizeField->installEventFilter(this);
        connect(m_sizeField, &QLineEdit::textEdited, this, [this] {
            m_sizeTyped = true;
            m_touched |= FontPart::Size;
        });
    }
}

// A press on an item picks it, even the one a blank part hides; keys that move through a
// list pick as they go.
void RVFontPanel::WatchList(QListView* list)
{
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    connect(list, &QAbstractItemView::pressed, this, [this, list] {
        m_pressed |= ListParts(list);
        m_delivery.start();
    });
}

// The map may have changed while the person worked there (an undo, a selection made by
// keys): turned to again, the panel shows the selection as it is now. A size typed or a
// choice not yet delivered stays: on a loaded machine the activation may be told only
// after the person's first keys reached the panel.
void RVFontPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || m_target != nullptr || m_sizeTyped ||
        m_delivery.isActive())
        return;
    if (RVFrameController* controller = RVMainWindow::controller())
        controller->fontPanelUpdate_();
}

RVCharFormat::FontParts RVFontPanel::ListParts(const QObject* watched) const
{
    const auto is = [watched](const QListView* list) {
        return list != nullptr && (watched == list || watched == list->viewport());
    };
    if (is(m_families))
        return FontPart::Family;
    if (is(m_faces))
        return FontParts(FontPart::Bold) | FontPart::Italic;
    return is(m_sizes) ? FontParts(FontPart::Size) : FontParts();
}

bool RVFontPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sample) {
        if (event->type() == QEvent::FontChange)
            FitSample();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_sizeField)
        return SizeFieldEvent(*event) || QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // The chooser takes Return in its lists for its OK button and hides itself in the
        // window; a pick is sent as it is made, so Return has nothing left to do.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        m_touched |= ListParts(watched);
    return QWidget::eventFilter(watched, event);
}

// Return commits a typed size and leaving the field does too: at once when the panel
// stops being the active window, before a click in a map window can change the selection
// the size was typed for. Escape takes a typed size back (and closes the panel only when
// nothing was typed); the arrow keys step through the size list from it.
bool RVFontPanel::SizeFieldEvent(const QEvent& event)
{
    if (event.type() == QEvent::FocusOut) {
        CommitTypedSize();
        if (static_cast<const QFocusEvent&>(event).reason() == Qt::ActiveWindowFocusReason && m_delivery.isActive()) {
            m_delivery.stop();
            Deliver();
        }
        return false;
    }
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: CommitTypedSize(); return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            m_sizeTyped = false;
            m_touched |= FontPart::Size;
            return false;
        case Qt::Key_Escape:
            if (!m_sizeTyped)
                return false;
            setPanelFont(m_shown, m_shared);
            return true;
        default: return false;
    }
}

void RVFontPanel::CommitTypedSize()
{
    if (!std::exchange(m_sizeTyped, false))
        return;
    m_pressed |= FontPart::Size;
    m_delivery.start();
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
    setPanelFont(shown, m_shared);
}

// The chooser reports one choice once per list it updates (family, then face, then
// size), each time with a font on its way to the chosen one; the choice is delivered once
// the pass that made it is over, so one choice is one step to undo.
void RVFontPanel::Deliver()
{
    if (m_sizeTyped)
        return;
    const FontParts touched = std::exchange(m_touched, {});
    const FontParts pressed = std::exchange(m_pressed, {});
    QFont chosen = m_chooser->currentFont();
    // A size field left without a size takes nothing and shows the size again.
    if ((touched | pressed).testFlag(FontPart::Size) && m_sizeField != nullptr && m_sizeField->text().toInt() <= 0) {
        setPanelFont(m_shown, m_shared);
        return;
    }
    // A family a person picks keeps the weight and slant shown before, not the chooser's
    // first face; a whole font set on the chooser keeps its own face.
    if (touched.testFlag(FontPart::Family) && chosen.family() != m_shown.family()) {
        QFont kept = chosen;
        kept.setWeight(m_shown.weight());
        kept.setItalic(m_shown.italic());
        const QSignalBlocker quiet(m_chooser);
        m_chooser->setCurrentFont(WithNearestFace(kept));
        chosen = m_chooser->currentFont();
    }
    const FontParts parts = ChosenParts(chosen, touched, pressed);
    m_shown = chosen;
    if (parts) {
        m_shared |= parts;
        Send(chosen, parts);
    }
    ShowBlanks();
}

// What differs from the font shown in the parts the topics share, or in a blank part the
// person used. A pick in a blank part that changes nothing there picked what the blank
// hid: that goes to every topic too (a face picked so names both its weight and slant).
RVCharFormat::FontParts RVFontPanel::ChosenParts(const QFont& chosen, FontParts touched, FontParts pressed) const
{
    const FontParts changed = RVCharFormat::changedParts(chosen, m_shown) & (m_shared | touched);
    return changed & pressed ? changed : changed | (pressed & ~m_shared);
}

void RVFontPanel::Send(const QFont& chosen, FontParts parts)
{
    if (m_target != nullptr && m_fontChanged) {
        m_fontChanged(chosen, parts);
        return;
    }
    if (RVFrameController* controller = RVMainWindow::controller())
        controller->panelActions().changeFont(chosen, parts);
}

// A part the topics do not share shows no value: its list has no item selected and its
// field is empty, while the chooser keeps a value of its own there to build fonts from.
void RVFontPanel::ShowBlanks()
{
    const auto blank = [](QListView* list, QLineEdit* field) {
        if (list == nullptr || field == nullptr)
            return;
        list->clearSelection();
        const QSignalBlocker quiet(field);
        field->clear();
    };
    if (!m_shared.testFlag(FontPart::Family))
        blank(m_families, m_familyField);
    if (!m_shared.testFlag(FontPart::Bold) || !m_shared.testFlag(FontPart::Italic))
        blank(m_faces, m_faceField);
    if (!m_shared.testFlag(FontPart::Size))
        blank(m_sizes, m_sizeField);
}
