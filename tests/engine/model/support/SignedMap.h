// A sheet's map whose sheet has a sign catalogue, an editing controller with the real
// sign manager handler (recording no undo steps), the engine's real binary-data manager
// and the test designer, for the items that show signs.
#pragma once

#include <string>

#include "engine/edit/CPlvSignManagerHandler.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "tests/engine/model/support/ItemStoredForms.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/support/BinDataTestEnv.h"
#include "tests/engine/support/MarkerViews.h"
#include "tests/engine/support/PlvBlockTestDocs.h"
#include "tests/engine/support/PlvEngineDoubles.h"

// A sheet of its own: catalogue, controller and handler wired to it.
// The sheet must have been made under a ViewContainerSlot: its one view answers the
// controller, unless the sheet is not shown (then the sheet has no controller until the
// test's engine hands out `marker`).
struct SignedSheet {
    SignedSheet(CPlvSheet& sheet, CPlvRootNerve* root, bool shown = true)
        : m_sheet(sheet), signs(*sheet.GetSignManager())
    {
        views.view.marker = &marker;
        if (shown)
            Container()->target = &views;
        facade.signs = &signs;
        marker.sheet = &facade;
        marker.root = root;
        marker.signHandler = &handler;
    }
    ~SignedSheet() { Container()->target = nullptr; }
    SignedSheet(const SignedSheet&) = delete;
    SignedSheet& operator=(const SignedSheet&) = delete;

    ViewContainerSlot::Container* Container() const
    {
        return dynamic_cast<ViewContainerSlot::Container*>(m_sheet._GetViewContainer());
    }

    CPlvSheet& m_sheet;
    CPlvSignManager& signs;
    MarkerViews views;
    TestSheet facade;
    TestMarker marker;
    CPlvSignManagerHandler handler{&marker};
};

class SignedMap : public TopicMap {
public:
    SignedMap() { present.engine.binData = &data.manager; }

    // A payload of the binary-data manager from a file of the test folder.
    uint32_t Picture(const std::string& name, const std::string& bytes)
    {
        return data.manager.AddEmbeddedFile(data.WriteFile(name, bytes).c_str(), 0);
    }
    // A sign of a group; its count of references.
    uint32_t Refs(const _GUID& guid)
    {
        CPlvSignItem* sign = own.signs._GetSignItem(guid);
        return sign != nullptr ? sign->_GetReferCount() : 0;
    }

    // Reads an item's stored form for the test's sheet, as a document load does.
    void LoadForSheet(const Bytes& bytes, CPlvSoma& item)
    {
        ReadPlvRecords(RecordBytes(bytes.begin(), bytes.end()), [&](CPlvDataBlock& block) {
            block._SetCurrentSheet(&sheet);
            block.ReadRecord(74);
            item._Archive(block, true);
            block.EndRecord();
            item._Archive(block, false);
        });
    }
    void LoadXmlForSheet(const std::string& xml, CPlvSoma& item)
    {
        PlvXmlDoc in(xml.c_str());
        in.block._SetCurrentSheet(&sheet);
        item._XMLArchive(in.block);
    }
    void RoundTripForSheet(StoredForm form, CPlvSoma& from, CPlvSoma& to)
    {
        if (form == StoredForm::Binary)
            LoadForSheet(SavedItem(from), to);
        else
            LoadXmlForSheet(SavedItemXml(from), to);
    }
    // A new item of the kind attached to the topic, then initialised with the set.
    template <class Item>
    Item* AttachItem(CPlvNeuron* topic, CKwzParameterSet* set = nullptr)
    {
        auto* item = new Item;
        nerve._InsertSubSoma(Ctx(), topic, nullptr, item);
        EXPECT_TRUE(item->_InitCtrl(Ctx(), set != nullptr ? set->GetInterface() : nullptr));
        return item;
    }
    void DeleteItem(CPlvSoma* item)
    {
        CPlvNeuron* topic = item->_GetParentNeuron();
        topic->_DeleteSomas(Ctx(), topic->_FindSomaComponentPos(item), 1);
    }

    BinDataTestEnv data;
    TestDesigner designer;
    ScopedPresentEngine present{&designer};
    SignedSheet own{sheet, &nerve};
};
