// The text colour button of the topic text section: a push-on-push-off button that
// receives the shared colour panel's colours while it is on, and shows the text picture
// with a chip of its colour. A colour the person picks goes, opaque, to its own
// colorChosen action; turning it on only shows its colour in the panel. Another well
// becoming the receiver, or the panel closing, turns it off.
#pragma once

#include <QImage>
#include <QPushButton>

#include "frame/properties/colour/RVColor.h"

class RVColorReceiver;

class RVTextColorWell : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kImageWidth = 36;
    static constexpr int kImageHeight = 18;

    explicit RVTextColorWell(QWidget* parent = nullptr);
    ~RVTextColorWell() override;

    void activate();
    void deactivate();
    bool isActive() const;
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

private:
    void didSelectColor();
    void DrawPicture();

    // Takes the panel's colours while the well is on.
    RVColorReceiver* m_receiver;
    RVColor m_color;
    QImage m_picture;
};
