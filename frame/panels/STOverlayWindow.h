// The layer of on-screen messages over a view: a transparent child laid exactly over
// the view, following its size, letting every click through to the view, and faded as a
// whole. It holds the bezel.
#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class STOverlayView;

class STOverlayWindow : public QWidget {
    Q_OBJECT
public:
    explicit STOverlayWindow(QWidget* view);

    STOverlayView* overlayView() const { return m_overlayView; }
    double alphaValue() const;
    void setAlphaValue(double alpha);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Cover();

    STOverlayView* m_overlayView;
    QGraphicsOpacityEffect* m_opacity;
};
