#pragma once

#include "model/model.h"
#include "model/reporter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace ravelin::test {

// Keeps everything the code under test reports.
class RecordingReporter final : public Reporter {
public:
    void message(const QString& text) override { messages << text; }
    Answer ask(const QString& question, bool) override
    {
        questions << question;
        return answer;
    }
    void status(const QString& text) override { statuses << text; }
    void progress(int percent) override { progressValues.push_back(percent); }

    QStringList messages;
    QStringList questions;
    QStringList statuses;
    std::vector<int> progressValues;
    Answer answer = Answer::No;
};

// An area drawn as an engine rectangle (centre and size).
int add_rect_area(Model& model, double x, double y, double breed, double hoog,
                  const QString& soort = QStringLiteral("gebied"), double nivo = 0);

// An area drawn as a closed polyline.
int add_poly_area(Model& model, const std::vector<Tvertex>& points,
                  const QString& soort = QStringLiteral("gebied"), double nivo = 0);

// A connection drawn from (x0, y0) to (x1, y1), not yet attached.
int add_connection(Model& model, double x0, double y0, double x1, double y1, bool uitgang = false);

// The file's bytes, or an empty array when it cannot be read.
QByteArray file_bytes(const QString& path);

// A fixture of tests/data.
QString test_data(const QString& relative);

} // namespace ravelin::test
