// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web floor: the least a Qt Widgets program in a web page does to show what kelvaror's
// page shows first, the table picture filling the page's canvas. bench/web/first_frame.py
// times the first frame of both pages, served alike.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

class Floor : public QWidget {
public:
    Floor() : table_(QStringLiteral(":/artwork/table.jpg")) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : event->region())
            painter.drawPixmap(r, table_, r);
    }

private:
    QPixmap table_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Floor floor;
    floor.setWindowState(Qt::WindowFullScreen);
    floor.show();
    return app.exec();
}
