// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control_port.h"

#include "static_text.h"
#include "time_text.h"

#include <stdexcept>

ControlPort::ControlPort(QHash<QString, QWidget*> controls, StaticText* message, Pause pause)
    : controls_(std::move(controls)), message_(message), pause_(std::move(pause)) {}

// An unknown name throws instead of being passed over, so a misspelt control shows up at its first
// use.
void ControlPort::SetVisible(std::string_view control, bool visible) {
    QWidget* widget = controls_.value(QString::fromUtf8(control.data(), qsizetype(control.size())));
    if (!widget)
        throw std::logic_error("Tkelvaror: no control named " + std::string(control));
    // Asked relative to the parent, so the answer is the control's own state even while the window
    // itself is not shown.
    if (widget->isVisibleTo(widget->parentWidget()) != visible)
        widget->setVisible(visible);
}

void ControlPort::setCaption(std::string_view text) {
    message_->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void ControlPort::pause(int milliseconds, std::function<void()> resume) {
    pause_(milliseconds, std::move(resume));
}

std::string ControlPort::localTimeText() {
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::localTimeText().toStdString();
}
