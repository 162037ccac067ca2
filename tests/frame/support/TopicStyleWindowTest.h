// A new map's window shown on Qt's offscreen platform with its property panel, the
// parts of its topic style section at hand, and the engine double answering from the
// moment the window's first refresh has run.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "frame/properties/panel/RVPropertyViewController.h"
#include "frame/properties/panel/RVStyleProperty.h"
#include "frame/properties/topic/RVTopicStyleProperty.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"

// The topic style section of a window's property panel.
inline RVTopicStyleProperty* TopicStyleOf(RVFrameController* frame)
{
    return static_cast<RVTopicStyleProperty*>(frame->propertyViewController()->styleProperty()->topicStyle());
}

class TopicStyleWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        frame = document->frameController();
        frame->showWindow();
        static_cast<void>(QTest::qWaitForWindowExposed(frame->window()));
        topic = TopicStyleOf(frame);
        ASSERT_NE(topic, nullptr);
        portal = std::make_unique<RecordingPortal>();
    }

    AppWorld world;
    RVDocument* document = nullptr;
    RVFrameController* frame = nullptr;
    RVTopicStyleProperty* topic = nullptr;
    std::unique_ptr<RecordingPortal> portal;
};
