// The one font panel of the process: the platform's font chooser in a window of its own,
// limited to family, face, size and the family collections, never text effects. A font
// the person picks goes to the panel's target when one has opened it (a section of the
// property panel), else to the map window active last, as the window's changeFont.
#pragma once

#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QComboBox;
class QFontDialog;
class QLineEdit;

class RVFontPanel : public QWidget {
    Q_OBJECT
public:
    // The shared panel, made on first use; null before.
    static RVFontPanel* sharedFontPanel();
    // A font picked, with the font shown before it: only what differs is the person's
    // choice, the rest may stand for topics that differ in it.
    using FontChanged = std::function<void(const QFont& chosen, const QFont& shownBefore)>;
    // The family collections, besides the chooser's families by writing system.
    enum Collection { AllFamilies, FixedPitchFamilies };

    // Makes the panel when needed and brings it to the front, aimed at the map window.
    static void orderFrontFontPanel();
    // The same, aimed at the target: it takes the fonts chosen until something else aims
    // the panel, or until it goes.
    static void orderFrontFontPanel(QObject* target, FontChanged fontChanged);
    QFontDialog* chooser() const { return m_chooser; }
    bool isTarget(const QObject* target) const { return m_target != nullptr && m_target == target; }
    // Shows the font without sending it anywhere.
    void setPanelFont(const QFont& font);
    QComboBox* collectionButton() const { return m_collection; }
    // Lists the collection's families; the font shown stays when the collection has it.
    void setCollection(Collection collection);

protected:
    // Notes a press on the family list: the family it picks is a person's choice. Fits
    // the sample to the font it shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RVFontPanel();
    static RVFontPanel& Front();
    void HideEffects();
    void MakeCollections();
    void FitSample() const;
    void OnFontChosen(const QFont& font);
    void Deliver();

    QFontDialog* m_chooser;
    QComboBox* m_collection = nullptr;
    QLineEdit* m_sample = nullptr;
    QFont m_shown;
    QFont m_pending;
    QTimer m_delivery;
    bool m_familyPicked = false;
    QPointer<QObject> m_target;
    FontChanged m_fontChanged;
};
