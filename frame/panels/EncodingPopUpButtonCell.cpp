/*
 * Fills the combo box once, on construction, and finds an encoding by the number each item carries
 * as its data.
 */
#include "frame/panels/EncodingPopUpButtonCell.h"

#include "foundation/KwzStringEncoding.h"
#include "frame/panels/EncodingManager.h"

EncodingPopUpButtonCell::EncodingPopUpButtonCell(QWidget* parent) : QComboBox(parent)
{
    EncodingManager::sharedInstance().setupPopUpCell(*this, KWZ_STRENC_UTF8);
}

void EncodingPopUpButtonCell::selectEncoding(uint32_t number)
{
    const int index = findData(number);
    setCurrentIndex(index >= 0 ? index : 0);
}
