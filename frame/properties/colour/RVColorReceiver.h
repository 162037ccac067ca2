// A colour control without a button of its own, such as the underline or the stroke
// colour of the text section: while active it is the one receiver of the shared colour
// panel's colours in its window, registered with the window like any colour well. It
// turns off when another well becomes the receiver, when the panel closes, or when its
// owner lets it go; only while it is on does it pass colours on. A control with a button
// of its own owns one and follows its deactivation.
#pragma once

#include <QObject>
#include <functional>

#include "frame/panels/RVColorWellHandle.h"
#include "platform/ui/CNotificationCenter.h"

class RVColor;

class RVColorReceiver : public QObject, public RVColorWellHandle {
    Q_OBJECT
public:
    // Called with each colour the panel takes while the receiver is on.
    explicit RVColorReceiver(std::function<void()> colorChanged, QObject* parent = nullptr);
    ~RVColorReceiver() override;

    // Makes this the one receiver, shows the panel opaque with the colour and without its
    // automatic and none buttons; passes nothing on until the person picks a colour. With
    // nothing selected it does not stay on.
    void activate(const RVColor& color);
    void deactivate() override;
    bool isActive() const override { return m_isActive; }

Q_SIGNALS:
    // The receiver turned off, whatever turned it off.
    void deactivated();

private:
    std::function<void()> m_colorChanged;
    bool m_isActive = false;
    CNotificationCenter::ObserverId m_exclusiveObserver = 0;
    CNotificationCenter::ObserverId m_panelObserver = 0;
    CNotificationCenter::ObserverId m_closeObserver = 0;
};
