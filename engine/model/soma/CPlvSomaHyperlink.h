// The hyperlink of a topic ('#so9'): a field item whose command is a hyperlink
// description. Its link type follows the description's "type", and its sign follows the
// link type, whenever the command is read or set through a parameter set.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/soma/CPlvSomaCommandField.h"
#include "engine/model/soma/IPlvSomaHyperlink.h"

class CPlvSomaHyperlink : public CPlvSomaCommandField<IPlvSomaHyperlink> {
public:
    static const PLVCTRLINFO* _ClassInfo();
    // The sign of a link type (the unknown link's for any type above 6).
    static _GUID _GetTypeSign(uint32_t type);

    // Link type 0 with its sign, item id 9.
    CPlvSomaHyperlink();
    ~CPlvSomaHyperlink() override;

    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    // The copy keeps the link type.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // A command set through the set brings its link type and sign.
    bool _SetProperty(CKwzParameterSet& set) override;
    // Reading the body brings the command's link type and sign.
    void _Archive(CKwzDataBlock& block, bool header) override;
    void _XMLArchive(CKwzXMLBlock& block) override;
    // The link, then the subject when there is one; false, nothing added, when the
    // description does not parse or names no link.
    bool _GetDisplayTexts(std::vector<CKwzStringW>& texts, IPlvMarkerCore* marker) override;

    uint32_t _GetType() const { return m_type; }
    // Stores the type as given; the sign stays.
    void _SetType(uint32_t type) { m_type = type; }
    // The command's link type; when it differs from the stored one, the item takes it
    // and shows its sign.
    void _UpdateType();
    CPlvSomaHyperlink* _GetSomaHyperlink() { return this; }

private:
    uint32_t m_type = 0;
};
