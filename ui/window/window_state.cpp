// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_state.h"

#include "control_port.h"
#include "held_pause.h"
#include "numbers.h"
#include "static_text.h"
#include "tkelvaror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The longest message the window could show: a timed sentence with a long time text. A text
// far past it was not written by the window.
constexpr qsizetype kLongestMessage = 400;

QStringList toggledControls() {
    QStringList names;
    for (const std::string& name : kelvaror::AdviceEngine::toggledControls())
        names.append(QString::fromStdString(name));
    return names;
}

// A whole number in [low, high], or nothing.
std::optional<std::int32_t> wholeIn(const QJsonValue& value, int low, int high) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (d != static_cast<std::int32_t>(d) || d < low || d > high)
        return std::nullopt;
    return static_cast<std::int32_t>(d);
}

// 0 passes without being looked up in groupOf; any other number must belong to the paired group.
bool isPairedOrNone(std::int32_t n) {
    return n == 0 || kelvaror::groupOf(n) == kelvaror::Group::Paired;
}

} // namespace

WindowState WindowState::of(const Tkelvaror& window) {
    WindowState state;
    // While the pause holds, only the flag is filled in and the other fields keep their defaults;
    // toJson and giveTo look at the flag first and leave those fields alone.
    if (window.zeroPause().holding()) {
        state.resetPending = true;
        return state;
    }
    state.advice = window.engine().state();
    state.message = window.messaggi()->text();
    // isHidden reads the control's own flag, where isVisible would also be false for every control
    // of a window not yet shown. Names are added in the order of the toggled list, which matters
    // because comparing two states compares the order of shown too.
    for (const QString& name : toggledControls())
        if (const QWidget* control = window.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
            control && !control->isHidden())
            state.shown.append(name);
    return state;
}

void WindowState::giveTo(Tkelvaror& window) const {
    if (resetPending) {
        window.engine().TastoresetClick(nullptr);
        return;
    }
    window.engine().restore(advice);
    ControlPort& port = window.port();
    // Each toggled control is set one way or the other, so one that is showing but absent from
    // shown gets hidden.
    for (const QString& name : toggledControls())
        port.SetVisible(name.toStdString(), shown.contains(name));
    port.setCaption(message.toStdString());
}

QByteArray WindowState::toJson() const {
    QJsonObject json{{"version", kVersion}};
    if (resetPending) {
        json.insert("resetPending", true);
    } else {
        json.insert("NUMERO1", advice.NUMERO1);
        json.insert("NUMERO2", advice.NUMERO2);
        json.insert("RISULTATO", advice.RISULTATO);
        json.insert("TEST", advice.TEST);
        json.insert("message", message);
        json.insert("shown", QJsonArray::fromStringList(shown));
    }
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

std::optional<WindowState> WindowState::fromJson(QByteArrayView text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject json = document.object();
    // An empty optional compares unequal to kVersion, so a missing or fractional version is
    // refused as well.
    if (wholeIn(json.value("version"), kVersion, kVersion) != kVersion)
        return std::nullopt;
    WindowState state;
    // Anything but a JSON true reads as false here, and the text must then carry all the fields
    // below.
    if (json.value("resetPending").toBool()) {
        state.resetPending = true;
        return state;
    }
    const auto first = wholeIn(json.value("NUMERO1"), 0, kelvaror::kHighestNumber);
    const auto second = wholeIn(json.value("NUMERO2"), 0, kelvaror::kHighestNumber);
    // A folded sum never passes the highest number.
    const auto result = wholeIn(json.value("RISULTATO"), 0, kelvaror::kHighestNumber);
    const auto test = wholeIn(json.value("TEST"), 0, 1);
    const QJsonValue message = json.value("message");
    const QJsonValue shown = json.value("shown");
    // The tests for empty optionals come before the dereferences and rely on short-circuiting: a
    // NUMERO1 of 3.5 leaves first empty and stops at !first.
    if (!first || !second || !result || !test || !isPairedOrNone(*first) ||
        !isPairedOrNone(*second) || !message.isString() ||
        message.toString().size() > kLongestMessage || !shown.isArray())
        return std::nullopt;
    state.advice = {*first, *second, *result, *test};
    state.message = message.toString();
    const QStringList known = toggledControls();
    for (const QJsonValue& name : shown.toArray()) {
        // One bad name refuses the whole text. state.shown holds the names accepted so far, so a
        // name listed twice fails at its second place.
        if (!name.isString() || !known.contains(name.toString()) ||
            state.shown.contains(name.toString()))
            return std::nullopt;
        state.shown.append(name.toString());
    }
    return state;
}
