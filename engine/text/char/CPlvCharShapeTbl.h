// The engine's character shape table: the shared table of character shapes, also
// reachable through its record interface by code that knows only IKwzCharShape.
#pragma once

#include "engine/text/char/CPlvCharShape.h"

class CPlvCharShapeTbl : public IKwzShapeTbl<IKwzCharShape>, public CKwzShapeTbl<CPlvCharShape> {
public:
    CPlvCharShapeTbl();
    ~CPlvCharShapeTbl() override;

    CPlvCharShape* _Get(int32_t id) override { return CKwzShapeTbl<CPlvCharShape>::_Get(id); }
    // Stores a shape with the properties the interface reports.
    int32_t _New(const IKwzCharShape& shape) override;
    int32_t _New(const CPlvCharShape& shape) { return CKwzShapeTbl<CPlvCharShape>::_New(shape); }
    void _Dec(int32_t id) override { CKwzShapeTbl<CPlvCharShape>::_Dec(id); }
    void _Inc(int32_t id) override { CKwzShapeTbl<CPlvCharShape>::_Inc(id); }
    void _Pack() override { CKwzShapeTbl<CPlvCharShape>::_Pack(); }
    bool _Init() override { return CKwzShapeTbl<CPlvCharShape>::_Init(); }
    int32_t _Exit() override { return CKwzShapeTbl<CPlvCharShape>::_Exit(); }
    KWZPOSITION _Enum() override { return CKwzShapeTbl<CPlvCharShape>::_Enum(); }
    CPlvCharShape* _Next(KWZPOSITION& cursor) override { return CKwzShapeTbl<CPlvCharShape>::_Next(cursor); }
};
