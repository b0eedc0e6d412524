// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web floor: the least a Qt Widgets program in a web page does to show what kelvaror's
// page shows first, the table picture filling the page's canvas. It fits the page and hands
// over from the page's picture as kelvaror does (kelvaror_page), so both pages run by the same
// rule; bench/web/first_frame.py and phone.py time both, served alike.
#include "page_fit.h"
#include "page_takeover.h"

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
    startInPageScale();
    QApplication app(argc, argv);
    Floor floor;
    followPageFit(floor);
    announceFirstFrame(floor);
    floor.show();
    return app.exec();
}
