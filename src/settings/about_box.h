#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace ravelin {

// The about box "About": the program's name and version on white, with two
// pictures. A click anywhere on it and any key close it. The button to the
// instruction videos opens their web page and is hidden while no page is set.
class AboutBox : public QDialog {
public:
    using Browser = std::function<bool(const QString& address)>;

    // `version`: the program's version text; `videoAddress`: the page of the
    // instruction videos, empty for none.
    AboutBox(const QString& version, const QString& videoAddress, Browser browser, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Label1;
    QLabel* Label5;
    QLabel* Image1;
    QLabel* Image2;
    QPushButton* Button1;
};

// Opens a web page in the desktop's browser; false when none could be started.
bool open_in_browser(const QString& address);

} // namespace ravelin
