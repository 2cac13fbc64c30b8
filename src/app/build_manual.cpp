// Builds the user manual: reads the Markdown text, with its pictures
// relative to the text's folder, and writes it as an A4 PDF with page
// numbers. Runs at build time without a display (QT_QPA_PLATFORM=offscreen):
//   build_manual HANDLEIDING.md OUTPUT.pdf
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cstdio>

namespace {

// Qt lays text and pictures out in units of 1/96 inch, scaled to the device.
constexpr double kLayoutDpi = 96.0;
constexpr double kMillimetresPerInch = 25.4;
// Margin that QTextDocument::print keeps around a document without its own page size.
constexpr double kPrintMarginMillimetres = 20.0;

bool read_text(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

// The width of the text column of an A4 page, in layout units.
double text_column_width()
{
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const double millimetres = a4.fullRect(QPageLayout::Millimeter).width() - 2 * kPrintMarginMillimetres;
    return millimetres / kMillimetresPerInch * kLayoutDpi;
}

// Gives every picture wider than the text column the column's width, keeping
// its proportions; smaller pictures keep their own size. Returns the number
// of pictures that could not be loaded.
int fit_pictures(QTextDocument& document, double width)
{
    int missing = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            const QImage image =
                document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            if (image.isNull()) {
                std::fprintf(stderr, "build_manual: picture not found: %s\n", qPrintable(format.name()));
                ++missing;
                continue;
            }
            // Printing lays out a copy of the document, which takes its
            // resources along but does not load them again.
            document.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            const double scale = image.width() > width ? width / image.width() : 1.0;
            format.setWidth(image.width() * scale);
            format.setHeight(image.height() * scale);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return missing;
}

// Starts every chapter (a heading of level 2) on a new page, so that no
// chapter title is left alone at the foot of a page.
void start_chapters_on_new_pages(QTextDocument& document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: build_manual HANDLEIDING.md OUTPUT.pdf\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    QString markdown;
    if (!read_text(source, markdown)) {
        std::fprintf(stderr, "build_manual: cannot read %s\n", argv[1]);
        return 1;
    }

    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(source).absolutePath() + QLatin1Char('/')));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setMarkdown(markdown);
    start_chapters_on_new_pages(document);
    if (fit_pictures(document, text_column_width()) > 0)
        return 1;

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setTitle(QStringLiteral("Ravelin - handleiding"));
    writer.setCreator(QStringLiteral("Ravelin"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // At the layout's own resolution, pictures come out at the width given
    // above; the PDF keeps their pixels and the text stays vector text.
    writer.setResolution(int(kLayoutDpi));
    document.print(&writer);
    return 0;
}
