// The on-screen messages of a view: a picture, or a label with a comment, shown at once
// on a bezel centred over the view and faded out after some seconds (3 unless told).
// A new message replaces the one showing and starts its time anew.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>

class QVariantAnimation;
class QWidget;
class STOverlayWindow;

class STOverlayController : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultSeconds = 3.0;
    static constexpr int kFadeMillis = 400;

    explicit STOverlayController(QObject* parent = nullptr);
    ~STOverlayController() override;

    // The controller attached to the view, made and attached on first use.
    static STOverlayController* forView(QWidget* view);
    // The window messages' way in: over the view, a frame picture by name or the texts.
    static void showImageOverView(QWidget* view, const QString& imageName, double seconds);
    static void showLabelOverView(QWidget* view, const QString& label, const QString& comment, double seconds);
    // The way out: the message showing over the view starts to fade now.
    static void endOverlayOverView(QWidget* view);

    void setObserverView(QWidget* view);
    void releaseObserver();
    // Seconds of 0 or less show for the default time.
    void beginOverlayWithImage(const QPixmap& image, double seconds);
    void beginOverlayWithLabel(const QString& label, const QString& comment, double seconds);
    // Fades the message showing now instead of at its time; one fading or gone stays so.
    void endOverlay();

    STOverlayWindow* overlayWindow() const;
    // The pending fade-out.
    const QTimer& timer() const { return m_timer; }

private:
    void Begin(double seconds);
    void OnTimer();

    QPointer<STOverlayWindow> m_overlayWindow;
    QPointer<QWidget> m_targetView;
    QTimer m_timer;
    QVariantAnimation* m_fade = nullptr;
};
