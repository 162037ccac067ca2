// The map's one tooltip window: a pale yellow, slightly translucent label that opens
// below the pointer a second after the pointer came to an object, and fades in. It is
// keyed by the object's id, so moving within one object changes nothing; it hides when
// another window becomes active or the application does not stay active.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>

class QVariantAnimation;
class RVTooltipField;

class RVTooltipWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr double kOpacity = 0.9;
    static constexpr int kFadeMillis = 150;
    // Room around the text: 4 points left and right, 3 above and below.
    static constexpr QSize kMargins{8, 6};

    static RVTooltipWindow* sharedTooltipWindow();
    static double defaultDuration() { return 1.0; }
    // The map's request: no text, no kind or no object closes the tooltip; another
    // object's text shows; the same object's changes nothing.
    static void showTooltipForObject(const QString& text, int32_t kind, uint64_t objectID);

    QString tooltipString() const;
    // Shows the text's lines without the control characters an item's text may hold.
    void setTooltipString(const QString& text);
    // Opens for the object: at once, at the pointer, while shown; else after the delay.
    void showTooltip(uint64_t objectID);
    // Hides and forgets the object and the text.
    void closeTooltip();
    uint64_t objectID() const { return m_objectID; }
    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }
    RVTooltipField* tooltipField() const { return m_field; }
    bool isPending() const { return m_timer.isActive(); }

private:
    RVTooltipWindow();
    void Open();
    void Resize();

    RVTooltipField* m_field;
    QTimer m_timer;
    QVariantAnimation* m_fade;
    uint64_t m_objectID = 0;
    double m_duration = defaultDuration();
};
