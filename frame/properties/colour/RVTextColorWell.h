// The text colour button of the topic text section: a push-on-push-off button that
// receives the shared colour panel's colours while it is on, and shows the text picture
// with a chip of its colour. A chosen colour goes, opaque, to its own colorChosen
// action; as it turns on it sends its current colour once. Another well becoming the
// receiver, or the panel closing, turns it off.
#pragma once

#include <QImage>
#include <QPushButton>

#include "frame/panels/RVColorWellHandle.h"
#include "frame/properties/colour/RVColor.h"
#include "platform/ui/CNotificationCenter.h"

class RVTextColorWell : public QPushButton, public RVColorWellHandle {
    Q_OBJECT
public:
    static constexpr int kImageWidth = 36;
    static constexpr int kImageHeight = 18;

    explicit RVTextColorWell(QWidget* parent = nullptr);
    ~RVTextColorWell() override;

    void activate();
    void deactivate() override;
    bool isActive() const override { return m_isActive; }
    void didClickButton();

    const RVColor& color() const { return m_color; }
    // Takes the colour and sends colorChosen, unless nothing is selected.
    void setColor(const RVColor& color);
    // Takes the colour and redraws the picture; false, leaving the well off and its colour
    // as it was, when nothing is selected.
    bool setColorWithoutAction(const RVColor& color);
    // The 36 x 18 picture of the button.
    const QImage& picture() const { return m_picture; }

Q_SIGNALS:
    void colorChosen(RVTextColorWell* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void didSelectColor();
    void colorWellDidBecomeExclusive(const PlvNotification& notification);
    void DrawPicture();

    bool m_isActive = false;
    RVColor m_color;
    QImage m_picture;
    CNotificationCenter::ObserverId m_exclusiveObserver = 0;
    CNotificationCenter::ObserverId m_panelObserver = 0;
};
