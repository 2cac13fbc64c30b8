// A fresh drawing per test, and the engine's event registrations cleared
// afterwards.
#pragma once

#include "planix.h"

#include <gtest/gtest.h>

#include <string>

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drawing = pxCreateDrawing();
        model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    }
    void TearDown() override
    {
        pxOnEventAddEntity(nullptr, nullptr);
        pxOnEventEntMove(nullptr, nullptr);
        pxOnEventEntProp(nullptr, nullptr);
        pxOnEventGripMove(nullptr, nullptr);
        pxOnEventSelection(nullptr, nullptr);
        pxOnEventMouseDown(nullptr, nullptr);
        pxOnEventMouseUp(nullptr, nullptr);
        pxOnEventMouseMove(nullptr, nullptr);
        pxOnEventMouseDblClk(nullptr, nullptr);
        pxOnEventKeyDown(nullptr, nullptr);
        pxDeleteDrawing(drawing);
    }

    PXHANDLE drawing = 0;
    PXHANDLE model = 0;
};

// A text property as a std::string (empty on failure).
inline std::string text_property(PXHANDLE object, int prop)
{
    char buffer[1024];
    return pxPropGetStr(object, prop, buffer, sizeof buffer) ? std::string(buffer) : std::string();
}
