#include "picture_control.h"

#include "artwork_loader.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PictureControl::setPicture(const QString& path) {
    path_ = path;
    pixmap_ = loadArtwork(path);
    update();
}

void PictureControl::paintEvent(QPaintEvent* event) {
    if (pixmap_.isNull())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(0, 0, pixmap_);
}

void PictureControl::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
