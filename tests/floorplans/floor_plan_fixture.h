#pragma once

#include "floorplans/engine_lookup.h"
#include "floorplans/floor_plan_import.h"
#include "support/engine_suite.h"
#include "support/plan_pdf.h"
#include "support/scripted_reporter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <vector>

namespace ravelin {

// A saved project in a folder of its own, an empty program drawing and a
// folder elsewhere for the files the user picks.
class FloorPlanTest : public EngineSuite {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkpath(QStringLiteral("project"));
        QDir(dir_.path()).mkpath(QStringLiteral("bron"));
        drawing_ = new_program_drawing();
    }
    void TearDown() override { pxDeleteDrawing(drawing_); }

    QString projectFolder() const { return dir_.filePath(QStringLiteral("project")); }
    QString projectFile() const { return dir_.filePath(QStringLiteral("project/gebouw.rvl")); }
    QString inProject(const QString& name) const { return QDir(projectFolder()).filePath(name); }
    QString source(const QString& name) const { return dir_.filePath(QStringLiteral("bron/") + name); }

    FloorPlanImport import(const QString& chosen, bool locked = true)
    {
        return import_floor_plan(model_, drawing_, projectFile(), chosen, locked, reporter_);
    }

    // The entities listed in the model space, bottom first.
    std::vector<PXHANDLE> entities() const
    {
        std::vector<PXHANDLE> listed;
        const PXHANDLE block = model_space(drawing_);
        for (PXHANDLE e = pxBlockGetFirstEnt(block); e != 0; e = pxBlockGetNextEnt(block, e))
            listed.push_back(e);
        return listed;
    }

    QStringList projectFiles() const { return QDir(projectFolder()).entryList(QDir::Files); }

    // A dark plan on white: a black square in the middle.
    static QImage plan_picture()
    {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(20, 10, 20, 20, Qt::black);
        return picture;
    }

    static void write_bytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Marks a file with a time of long ago, so that a rewrite shows.
    static void age(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(long_ago(), QFileDevice::FileModificationTime));
    }
    static QDateTime long_ago() { return QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)); }

    QTemporaryDir dir_;
    PXHANDLE drawing_ = 0;
    Model model_;
    ScriptedReporter reporter_ = quiet_reporter();
};

} // namespace ravelin
