// What the zoom control's field takes while it is typed: nothing, or a whole number of at
// most three digits. Anything else is refused with the alert sound.
#pragma once

#include <QValidator>

class ZoomScaleNumberFormatter : public QValidator {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 3;

    explicit ZoomScaleNumberFormatter(QObject* parent = nullptr) : QValidator(parent) {}

    State validate(QString& input, int& position) const override;
};
