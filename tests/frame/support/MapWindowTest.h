// A new map's window on Qt's offscreen platform over the real engine, for tests that
// drive the map with QTest's pointer events: the window, its engine view and marker, the
// central topic Wood with the main topics Alder and Birch, the conversion from layout
// coordinates to canvas points, a picture put on a topic, and the dash of a selected line
// as the engine holds it.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QTest>
#include <functional>
#include <set>
#include <utility>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/PlvPictureItemSets.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvMapView.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "frame/command/RVParamsetItems.h"
#include "frame/properties/controls/RVLinePreviewImage.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvKeepsStill.h"
#include "tests/support/qt/PlvWaitUntil.h"

class MapWindowTest : public testing::Test {
protected:
    static constexpr int kWindowWidth = 1000;
    static constexpr int kWindowHeight = 700;
    static constexpr int kSettleMillis = RVFrameController::kFormattingMillis * 3;
    // How long a change may take to show on a loaded machine.
    static constexpr int kPatienceMillis = 20000;

    // Waits until what read() answers stays the same over a settle time: the window's
    // formatting runs late on a loaded machine. False when it never keeps still.
    template <class Read>
    static bool KeepsStill(Read read, int limitMillis = kPatienceMillis)
    {
        return PlvKeepsStill(read, kSettleMillis, limitMillis);
    }

    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        RVDocument* document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        view = document->frameController()->activeSheetView();
        ASSERT_NE(view, nullptr);
        view->window()->resize(kWindowWidth, kWindowHeight);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        map = PlvFindViewByWindowID(static_cast<int32_t>(view->windowID()));
        marker = map != nullptr ? PlvAsMarker(map->_GetMarker()) : nullptr;
        ASSERT_NE(marker, nullptr);
        CPlvNeuron* wood = marker->_GetRootNerve()->_GetHeadNeuron();
        alder = AddChild(wood);
        birch = AddChild(wood);
        ASSERT_TRUE(alder && birch);
    }

    // Selecting a topic adds it to the selection; this makes it the only one.
    bool SelectOnly(CPlvNeuron* topic) const
    {
        marker->_GetRange()->_CancelSelection();
        return marker->_GetRange()->_SelectNeuron(false, topic);
    }
    CPlvNeuron* AddChild(CPlvNeuron* parent) const
    {
        if (!SelectOnly(parent) || !marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr))
            return nullptr;
        return marker->_GetRange()->_GetNeuron();
    }
    // A point in layout coordinates as a point on the canvas.
    QPoint ToCanvas(int64_t x, int64_t y) const
    {
        EXPECT_TRUE(map->_MapToViewPixel(x, y));
        return (QPointF(static_cast<double>(x), static_cast<double>(y)) * view->zoomScale()).toPoint();
    }
    // The middle of a topic's box on the canvas.
    QPoint TopicCentre(CPlvNeuron* topic) const
    {
        CKwzRect box;
        topic->_GetNeuronBoundRect(&box, 0);
        const CKwzPoint at = topic->_GetOffset(0);
        return ToCanvas(at.x + box.left + box.Width() / 2, at.y + box.top + box.Height() / 2);
    }
    // Waits until the window has laid out the map and has then drawn nothing more over a
    // settle time: its formatting and painting after a step are done. A loaded machine
    // may run the formatting timer later than a settle time after the step.
    void DrawingStops() const
    {
        PlvWaitUntil([this] { return !marker->_GetRootNerve()->_HasInvalidMap(); }, kPatienceMillis);
        static_cast<void>(KeepsStill([this] { return view->canvas()->drawnArea(); }));
    }
    // Waits until the main topics' places on the canvas keep still: the window's
    // formatting has laid out the map.
    void LaidOut() const
    {
        static_cast<void>(KeepsStill([this] { return std::make_pair(TopicCentre(alder), TopicCentre(birch)); }));
    }
    void Click(QPoint at) const
    {
        QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, at);
        DrawingStops();
    }
    // Puts a 40 x 30 picture read from a real file on the topic, at another size than its
    // own; the picture is then selected and the window refreshed.
    void GivePicture(CPlvNeuron* holder, const QString& path) const
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(path, "PNG"));
        IPlvBinDataManager* data = PlvGetEngineInline()->_GetBinDataManager();
        const uint32_t added = data->AddFile(path.toStdWString().c_str(), 0, true);
        ASSERT_NE(added, 0u);
        CKwzParameterSet shapeSet, pictureSet;
        const bool made = PlvMakePictureItemSets(
            added, data, CKwzSize(1200, 900), CKwzSize(PLVPICTURE_UNCAPPED, PLVPICTURE_UNCAPPED), shapeSet, pictureSet);
        data->ReleaseData(added);
        ASSERT_TRUE(made);
        ASSERT_TRUE(SelectOnly(holder));
        ASSERT_TRUE(marker->_InsertSoma(0, PLVCTRLID_PICTURE, pictureSet.GetInterface(), 0));
        auto* inserted = dynamic_cast<CPlvSomaPicture*>(holder->_GetSoma(PLVCTRLID_PICTURE));
        ASSERT_NE(inserted, nullptr);
        ASSERT_TRUE(marker->_ChangeSomaShape(0, inserted, shapeSet.GetInterface(), -1));
        view->frameController()->updateUI_();
        DrawingStops();
    }
    // How many pixels of the sheet as drawn are magenta, the colour of the tests' pictures.
    int MagentaPixels() const
    {
        const QImage sheet = view->canvas()->grab().toImage();
        int count = 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x) {
                const QColor c = sheet.pixelColor(x, y);
                count += c.red() > 240 && c.green() < 16 && c.blue() > 240 ? 1 : 0;
            }
        return count;
    }
    // Whether the sheet comes to show a count of magenta pixels the test wants: the engine
    // draws a change after its formatting timer, which a loaded machine delays.
    bool MagentaSoon(const std::function<bool(int)>& wanted) const
    {
        return QTest::qWaitFor([&] { return wanted(MagentaPixels()); }, 10000);
    }

    // The dash of the selected item's line as the engine holds it in the set of the
    // command (a topic's outline or branch, a boundary's or a relationship's dialogue); -1
    // when the line carries none, -2 when the set could not be read.
    int64_t EngineLineDash(uint64_t axon) const
    {
        CKwzParameterSet shape;
        if (PlvFailed(PortalManager::openAxonOnInitialize(axon, view->windowID(), shape)) || shape.IsEmpty())
            return -2;
        const CKwzParameterSet line = RVParamsetItems::Nested(shape, RVParamsetItems::kLine);
        const int64_t dash = !line.IsEmpty() && line.ItemExist(RVParamsetItems::kLineDash)
                                 ? line.GetInt(RVParamsetItems::kLineDash)
                                 : -1;
        PortalManager::openAxonOnFinalize(axon, view->windowID(), shape);
        return dash;
    }
    // Chooses each item of a dash pop-up in turn as a click does: the nine untitled
    // items each give the selected line, as the engine holds it in the command's set, the
    // dash the item's picture draws, and no two the same.
    void ExpectEachDashItemGivesItsPicturesDash(QComboBox* popUp, uint64_t axon) const
    {
        ASSERT_EQ(popUp->count(), 9);
        std::set<int64_t> given;
        for (int item = 0; item < popUp->count(); ++item) {
            SCOPED_TRACE(testing::Message() << "dash item " << item);
            EXPECT_TRUE(popUp->itemText(item).isEmpty());
            popUp->setCurrentIndex(item);
            popUp->activated(item);
            static_cast<void>(KeepsStill([&] { return EngineLineDash(axon); }));
            const int64_t dash = EngineLineDash(axon);
            given.insert(dash);
            const QSize size = popUp->iconSize();
            EXPECT_EQ(popUp->itemIcon(item).pixmap(size).toImage(),
                      RVLinePreviewImage::imageWithDashStyle(static_cast<int>(dash)).pixmap(size).toImage())
                << "the item's picture draws the dash the line got (" << dash << ")";
        }
        EXPECT_EQ(given.size(), 9u) << "each item a dash of its own";
    }

    AppWorld world;
    RVSheetView* view = nullptr;
    IPlvMapView* map = nullptr;
    IPlvMarker* marker = nullptr;
    CPlvNeuron* alder = nullptr;
    CPlvNeuron* birch = nullptr;
};
