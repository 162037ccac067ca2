// The one font panel of the process: the platform's font chooser in a window of its own,
// limited to family, face, size and the family collections, never text effects. A font
// the person picks goes to the panel's target when one has opened it (a section of the
// property panel), else to the map window active last, as the window's changeFont.
// Each choice is one change: a size typed into the size field is sent once the person
// commits it (Return, or leaving the field), not digit by digit. What the selected topics
// do not share stands blank, and a value picked there goes to all of them.
#pragma once

#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "frame/properties/topic/RVCharFormat.h"

class QComboBox;
class QFontDialog;
class QLineEdit;
class QListView;

class RVFontPanel : public QWidget {
    Q_OBJECT
public:
    // The shared panel, made on first use; null before.
    static RVFontPanel* sharedFontPanel();
    // A font picked, with the parts of it the person chose; the rest may stand for
    // topics that differ in it.
    using FontChanged = std::function<void(const QFont& chosen, RVCharFormat::FontParts parts)>;
    // The family collections, besides the chooser's families by writing system.
    enum Collection { AllFamilies, FixedPitchFamilies };

    // Makes the panel when needed and brings it to the front, aimed at the map window.
    static void orderFrontFontPanel();
    // The same, aimed at the target: it takes the fonts chosen until something else aims
    // the panel, or until it goes.
    static void orderFrontFontPanel(QObject* target, FontChanged fontChanged);
    QFontDialog* chooser() const { return m_chooser; }
    bool isTarget(const QObject* target) const { return m_target != nullptr && m_target == target; }
    // Shows the font without sending it anywhere, blank in the parts the selected topics
    // do not share.
    void setPanelFont(const QFont& font, RVCharFormat::FontParts shared = RVCharFormat::kAllFontParts);
    // Whether the panel shows the font so; a size being typed is not counted.
    bool shows(const QFont& font, RVCharFormat::FontParts shared) const;
    QComboBox* collectionButton() const { return m_collection; }
    // Lists the collection's families; the font shown stays when the collection has it.
    void setCollection(Collection collection);

protected:
    // Notes which list or field the person uses, and when a typed size is committed or
    // taken back (Escape). Fits the sample to the font it shows.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Turned to, the panel shows the selection's font anew.
    void changeEvent(QEvent* event) override;

private:
    using FontPart = RVCharFormat::FontPart;
    using FontParts = RVCharFormat::FontParts;

    RVFontPanel();
    static RVFontPanel& Front();
    void FindParts();
    void WatchList(QListView* list);
    FontParts ListParts(const QObject* watched) const;
    void HideEffects();
    void MakeCollections();
    void FitSample() const;
    bool SizeFieldEvent(const QEvent& event);
    void CommitTypedSize();
    void Deliver();
    FontParts ChosenParts(const QFont& chosen, FontParts touched, FontParts pressed) const;
    void Send(const QFont& chosen, FontParts parts);
    void ShowBlanks();

    QFontDialog* m_chooser;
    QComboBox* m_collection = nullptr;
    QLineEdit* m_sample = nullptr;
    // The chooser's lists and the fields above them: family, face, size.
    QListView* m_families = nullptr;
    QListView* m_faces = nullptr;
    QListView* m_sizes = nullptr;
    QLineEdit* m_familyField = nullptr;
    QLineEdit* m_faceField = nullptr;
    QLineEdit* m_sizeField = nullptr;
    QFont m_shown;
    // The parts of the font shown that stand for every selected topic.
    FontParts m_shared = RVCharFormat::kAllFontParts;
    // Since the last delivery: the parts whose list or field the person used, and those
    // where they picked an item or committed a typed size (a choice even when it equals
    // the hidden value of a blank part).
    FontParts m_touched;
    FontParts m_pressed;
    // A size typed and not yet committed: nothing is sent meanwhile.
    bool m_sizeTyped = false;
    QTimer m_delivery;
    QPointer<QObject> m_target;
    FontChanged m_fontChanged;
};
