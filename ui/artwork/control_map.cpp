// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes where the window description puts the window and each of its controls, for what has
// to reach them without building the window. Usage:
//   kelvaror_control_map <kelvaror.ui> <controls.txt> <controls.h>
// controls.txt, read by the end-to-end tests and the benchmark scripts to click the controls,
// has one line a widget, "name x y width height": the window under its class name Tkelvaror
// (on the screen), then its controls (in the client area), sorted by name. controls.h holds
// the same rectangles as constants for the benchmark's floor, which shows the table picture
// where the window does.

#include "widget_geometry.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

int fail(const QString& message) {
    QTextStream(stderr) << "kelvaror_control_map: " << message << '\n';
    return 1;
}

bool write(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) &&
        file.write(text.toUtf8()) >= 0)
        return true;
    fail(path + u": "_s + file.errorString());
    return false;
}

// A C++ string literal holding `text` as UTF-8 bytes; an escape ends its piece of the literal,
// so no digit after it can join it.
QString cppLiteral(const QString& text) {
    QString literal = u"\""_s;
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\')
            literal += u'\\' + QChar(byte);
        else if (byte >= 0x20 && byte < 0x7f)
            literal += QChar(byte);
        else
            literal += u"\\x%1\"\""_s.arg(int(byte), 2, 16, QChar(u'0'));
    }
    return literal + u'"';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return fail(u"usage: kelvaror_control_map <kelvaror.ui> <controls.txt> <controls.h>"_s);
    const QString uiPath = QString::fromLocal8Bit(argv[1]);
    QString error;
    const auto rects = kelvaror::artwork::readWidgetGeometry(uiPath, &error);
    const QString window = u"kelvaror"_s;
    if (!rects.contains(window))
        return fail(error.isEmpty() ? uiPath + u": no widget "_s + window : error);

    QStringList names = rects.keys();
    names.removeOne(window);
    std::sort(names.begin(), names.end());
    names.prepend(window);

    QString text;
    QString header = u"// Written by kelvaror_control_map from kelvaror.ui.\n#pragma once\n\n"
                     "#include <QRect>\n\nnamespace kelvaror::controls {\n\n"_s;
    for (const QString& name : names) {
        const QRect r = rects.value(name);
        text +=
            u"%1 %2 %3 %4 %5\n"_s.arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        header += u"inline constexpr QRect %1{%2, %3, %4, %5};\n"_s.arg(name)
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height());
    }
    const QString message =
        kelvaror::artwork::readWidgetProperty(uiPath, u"text"_s).value(u"messaggi"_s);
    if (message.isNull())
        return fail(uiPath + u": messaggi stores no text"_s);
    // The start text of the message area, for the floor that draws it as the window does.
    header += u"\ninline constexpr char messaggiText[] = %1;\n"_s.arg(cppLiteral(message));
    header += u"\n} // namespace kelvaror::controls\n"_s;
    const bool ok = write(QString::fromLocal8Bit(argv[2]), text) &&
                    write(QString::fromLocal8Bit(argv[3]), header);
    return ok ? 0 : 1;
}
