#pragma once

// Helpers for the PDF layer's tests: real readers look at the files we
// write (the qpdf and poppler command-line programs, and poppler-qt6 for
// rendering with layers switched).

#include "platform/pdf/pdf_document.h"

#include <QImage>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ravelin::pdf::test {

struct ProgramRun {
    int exit_code = -1;
    QString output;
};

// Runs a program found on PATH; fails the test when it is missing.
ProgramRun run_program(const QString& program, const QStringList& arguments);

// The text that pdftotext finds (layout kept).
QString text_of(const QString& pdf);

// A page rendered by poppler-qt6; layers named in `layers` are switched on
// (true) or off (false) first, the others keep their default state.
QImage render_page(const QString& pdf, int page, double dpi, const QMap<QString, bool>& layers = {});

// Layer names with their visibility as a viewer shows them on opening.
QMap<QString, bool> default_layers(const QString& pdf);

// Bounding box of the pixels darker than mid-grey; empty when there are none.
QRect ink_box(const QImage& image);

// A document in millimetres with its origin top left, one A4 page and
// "Arial" selected: the setup of the report's text pages.
void set_up_text_page(PdfDocument& document);

class PdfTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

} // namespace ravelin::pdf::test
