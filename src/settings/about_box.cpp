/*
 * Builds a modal box of fixed size from two texts, two pictures painted in code and a button that
 * passes an address to a callback. The labels and the button get the box as event filter, so
 * clicks and keys that land on them close it just as those on the bare background do. Only a mouse
 * press on the button is let through, so that it can become a click. Every way of closing handled
 * here ends in accept().
 */
#include "about_box.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

namespace ravelin {

namespace {

constexpr int kWidth = 771;
constexpr int kHeight = 490;
constexpr int kPictureSize = 160;

// The label is made without a parent; the dialog's grid gives it one when it is added. The font
// size is in pixels, like the fixed size of the box, so text and box keep their proportion.
// `colour` goes into a style sheet and must be a colour that style sheets accept.
QLabel* bold_label(const QString& text, int pixels, const char* colour, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(pixels);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A storey seen from above: rooms off a corridor, the flow towards the exit.
QPixmap floor_picture()
{
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 140, 0), 3));
    // Each room starts where the one before ends, at x = 10, 57 and 104, so neighbours share a
    // wall. The last ends at 151, which is also the right end of the corridor (10 + 141).
    for (int room = 0; room < 3; ++room)
        painter.drawRect(10 + room * 47, 20, 47, 60);
    painter.drawRect(10, 80, 141, 35);
    painter.setPen(QPen(QColor(40, 40, 230), 3));
    // x = 33 is about the middle of a room (10 + 47 / 2). The line runs from y = 60 through the
    // wall at y = 80 into the corridor, just short of the flow line at 97.
    for (int room = 0; room < 3; ++room)
        painter.drawLine(33 + room * 47, 60, 33 + room * 47, 95);
    painter.drawLine(33, 97, 140, 97);
    painter.setBrush(QColor(40, 40, 230));
    // The arrow's base at x = 138 overlaps the end of the line at 140, so no gap shows between
    // them.
    painter.drawPolygon(QPolygon({QPoint(150, 97), QPoint(138, 90), QPoint(138, 104)}));
    return picture;
}

// A stair in section: the way down to the exit.
QPixmap stair_picture()
{
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 120, 230), 4));
    QPolygon steps;
    for (int step = 0; step < 6; ++step) {
        // Each step adds the two ends of a tread. The next tread starts at the same x but 20
        // lower, so the polyline draws the riser by itself: (15, 25) to (37, 25), then down to
        // (37, 45). The last point is (147, 125), inside the picture of 160.
        steps << QPoint(15 + step * 22, 25 + step * 20) << QPoint(37 + step * 22, 25 + step * 20);
    }
    painter.drawPolyline(steps);
    painter.setPen(QPen(QColor(220, 0, 0), 3, Qt::DashLine));
    painter.drawLine(20, 15, 140, 130);
    return picture;
}

QLabel* picture_label(const QPixmap& picture, const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// `browser` is moved into the click handler and lives as long as that connection. It must hold a
// callable when `videoAddress` is not empty, because the visible button calls it without a check.
AboutBox::AboutBox(const QString& version, const QString& videoAddress, Browser browser, QWidget* parent)
    : QDialog(parent),
      Label1(bold_label(QStringLiteral("Rekenmodel Opvang- en doorstroomcapaciteit vluchtroutes"), 16, "black", "Label1")),
      Label5(bold_label(QStringLiteral("versie : ") + version, 19, "blue", "Label5")),
      Image1(picture_label(floor_picture(), "Image1")),
      Image2(picture_label(stair_picture(), "Image2")),
      Button1(new QPushButton(QStringLiteral("Youtube instructievideo's (klik hier)")))
{
    setObjectName(QStringLiteral("Taboutje"));
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    Image1->setAccessibleName(QStringLiteral("Plattegrond met vluchtroute"));
    Image2->setAccessibleName(QStringLiteral("Trap naar de uitgang"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(Button1->text());
    Button1->setVisible(!videoAddress.isEmpty());
    // Push buttons in a QDialog are auto-default unless told otherwise, which marks them as the
    // button that Enter presses; here Enter closes the box like any other key.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [browser = std::move(browser), videoAddress] { browser(videoAddress); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label5, 1, 0, 1, 2);
    grid->addWidget(Image1, 2, 0);
    grid->addWidget(Image2, 2, 1);
    grid->addWidget(Button1, 3, 0, 1, 2, Qt::AlignCenter);
    // A click on a label or a picture closes the box as a click on the box
    // does; the box sees every key first, also while its button has the focus.
    for (QWidget* part : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label5),
                          static_cast<QWidget*>(Image1), static_cast<QWidget*>(Image2),
                          static_cast<QWidget*>(Button1)})
        part->installEventFilter(this);
}

void AboutBox::mousePressEvent(QMouseEvent*)
{
    accept();
}

// QDialog's own handler is not called, so Escape too ends in accept() and not in reject().
void AboutBox::keyPressEvent(QKeyEvent*)
{
    accept();
}

// Returning true keeps the event from the watched part. With the focus on the button, Space
// therefore closes the box and does not press the button.
bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    const bool closes = event->type() == QEvent::KeyPress ||
                        (event->type() == QEvent::MouseButtonPress && watched != Button1);
    if (!closes)
        return QDialog::eventFilter(watched, event);
    accept();
    return true;
}

bool open_in_browser(const QString& address)
{
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace ravelin
