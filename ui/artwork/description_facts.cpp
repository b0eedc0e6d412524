// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "description_facts.h"

#include "control_names.h"
#include "widget_geometry.h"

#include <QSet>

namespace kelvaror::artwork {

namespace {

// The one positive number every widget that sets `property` gives it; 0 and *error when none
// sets it, when they disagree or when it is not a positive number.
int agreedNumber(const QString& uiPath, const QString& property, QString* error) {
    QString readError;
    const auto values = readWidgetProperty(uiPath, property, &readError);
    // Compared as trimmed text, not as numbers: "10" and " 10 " agree, while "10" and "010" count
    // as two values.
    QSet<QString> distinct;
    for (const QString& value : values)
        distinct.insert(value.trimmed());
    bool ok = false;
    // With no value or several, ok stays false and toInt is never tried.
    const int number = distinct.size() == 1 ? distinct.begin()->toInt(&ok) : 0;
    if (ok && number > 0)
        return number;
    // A reading error takes precedence, since the values are then no evidence of a disagreement.
    if (error)
        *error = readError.isEmpty()
                     ? QStringLiteral("%1: the widgets that set %2 do not agree on one positive "
                                      "number")
                           .arg(uiPath, property)
                     : readError;
    return 0;
}

} // namespace

// Gathers the facts all or nothing: the first check that fails ends the reading with nullopt. The
// caller may pass a null error to go without the message.
std::optional<WindowFacts> readWindowFacts(const QString& uiPath, QString* error) {
    const auto fail = [&](const QString& what) -> std::optional<WindowFacts> {
        if (error)
            *error = uiPath + QStringLiteral(": ") + what;
        return std::nullopt;
    };
    WindowFacts facts;
    QString readError;
    facts.rects = readWidgetGeometry(uiPath, &readError);
    if (!readError.isEmpty()) {
        if (error)
            *error = readError;
        return std::nullopt;
    }
    const QString window = QString::fromLatin1(kWindowName);
    const QString message = QString::fromLatin1(kMessageName);
    // Checked first, because value() would return a null rectangle for a missing name.
    if (!facts.rects.contains(window))
        return fail(QStringLiteral("the window %1 stores no geometry").arg(window));
    facts.window = facts.rects.value(window);
    facts.controlCount = int(readChildWidgets(uiPath, window).size());
    if (facts.controlCount == 0)
        return fail(QStringLiteral("the window %1 holds no control").arg(window));

    facts.noteFrames = agreedNumber(uiPath, QStringLiteral("spriteCount"), error);
    facts.notePeriodMs = agreedNumber(uiPath, QStringLiteral("animSpeed"), error);
    // Zero can only mean failure, as agreedNumber accepts positive numbers alone. It has already
    // filled in *error, so fail is not called over it.
    if (facts.noteFrames == 0 || facts.notePeriodMs == 0)
        return std::nullopt;

    // A property the message widget does not set comes back as a null string, which the checks
    // below turn into a failure, except for bold.
    const auto property = [&](const char* name) {
        return readWidgetProperty(uiPath, QString::fromLatin1(name)).value(message);
    };
    facts.messageFace = property("fontFace");
    facts.messageText = property("text");
    bool sized = false;
    facts.messagePixelSize = property("emPixels").trimmed().toInt(&sized);
    facts.messageBold = property("bold").trimmed() == u"true"; // a font is not bold unless told
    facts.messageBox = facts.rects.value(message);
    // The text is tested with isNull, so an empty but non-null one passes, while the face must not
    // be empty. A missing box is a null rectangle and so counts as empty.
    if (facts.messageFace.isEmpty() || facts.messageText.isNull() || !sized ||
        facts.messagePixelSize <= 0 || facts.messageBox.isEmpty())
        return fail(QStringLiteral("%1 stores no face, text, emPixels or geometry").arg(message));
    return facts;
}

} // namespace kelvaror::artwork
