#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include <planix.h>

namespace ravelin {

// A test suite whose tests share one engine, started on a configuration
// folder of its own for the suite's run.
class EngineSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        pxInitialize(folder_->path().toUtf8().constData());
    }
    static void TearDownTestSuite()
    {
        pxUninitialize();
        folder_.reset();
    }

private:
    inline static std::unique_ptr<QTemporaryDir> folder_;
};

// A new drawing set up as the program sets up its drawings: the layers
// "plattegronden", "tekenenlock" and "tekenen", and the linetypes "dash"
// and "continu".
inline PXHANDLE new_program_drawing()
{
    const PXHANDLE drawing = pxCreateDrawing();
    for (const char* layer : {"plattegronden", "tekenenlock", "tekenen"})
        pxDrwAddLayer(drawing, layer, "255,255,255", 0, 0);
    pxDrwAddLinetype(drawing, "dash", "1,-0.5");
    pxDrwAddLinetype(drawing, "continu", "1");
    return drawing;
}

} // namespace ravelin
