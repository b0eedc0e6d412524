// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QWidget>

// A still picture drawn at its natural size from the control's top-left corner, clipped to the
// control; transparent pixels show what lies beneath. It takes presses and does nothing with
// them, so a press on it never falls through to a control below.
class PictureControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

public:
    explicit PictureControl(QWidget* parent = nullptr);

    QString picture() const { return path_; }
    void setPicture(const QString& path);
    bool hasPicture() const { return !pixmap_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString path_;
    QPixmap pixmap_;
};
