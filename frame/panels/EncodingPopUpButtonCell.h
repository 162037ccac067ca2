// A pop-up of the text encodings the process offers, by their display names; it opens on
// UTF-8. Choosing an item emits currentIndexChanged; choosing the selected one again does
// nothing.
#pragma once

#include <QComboBox>
#include <cstdint>

class EncodingPopUpButtonCell : public QComboBox {
    Q_OBJECT
public:
    explicit EncodingPopUpButtonCell(QWidget* parent = nullptr);

    uint32_t encoding() const { return currentData().toUInt(); }
    // Selects the encoding of this number; the first listed one when it is not listed.
    void selectEncoding(uint32_t number);
};
