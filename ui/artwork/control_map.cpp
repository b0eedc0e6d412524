// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes what the build, the benchmarks and the tests take from the window description, for
// what has to know it without building the window. Usage:
//   kelvaror_control_map <kelvaror.ui> <controls.txt> <window_facts.h> <window_facts.json>
// controls.txt, read by the end-to-end tests and the benchmark scripts to click the controls,
// has one line a widget, "name x y width height": the window under its class name Tkelvaror
// (on the screen), then its controls (in the client area), sorted by name. window_facts.h
// holds the facts (WindowFacts) as constants for the window and the benchmark's floor, and the
// same rectangles; window_facts.json the facts for CMake (cmake/WindowDescription.cmake) and
// the benchmark scripts.

#include "control_names.h"
#include "description_facts.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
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

QJsonObject jsonRect(const QRect& r) {
    return {{u"x"_s, r.x()}, {u"y"_s, r.y()}, {u"width"_s, r.width()}, {u"height"_s, r.height()}};
}

QString cppRect(const QRect& r) {
    return u"{%1, %2, %3, %4}"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString header(const kelvaror::artwork::WindowFacts& facts, const QStringList& names) {
    const QRect& window = facts.window;
    const auto number = [](int n) { return QString::number(n); };
    QString text = u"// Written by kelvaror_control_map from kelvaror.ui.\n"
                   "#pragma once\n\n"
                   "#include <QPoint>\n#include <QRect>\n#include <QSize>\n\n"
                   "namespace kelvaror::window_facts {\n\n"
                   "// The window frame's outer top-left corner on the screen, and the client "
                   "area's size.\n"_s;
    text += u"inline constexpr QPoint kFramePosition{"_s + number(window.x()) + u", "_s +
            number(window.y()) + u"};\n"_s;
    text += u"inline constexpr QSize kClientSize{"_s + number(window.width()) + u", "_s +
            number(window.height()) + u"};\n"_s;
    text += u"inline constexpr int kControlCount = "_s + number(facts.controlCount) +
            u"; // the widgets directly in the window\n"_s;
    text += u"// How every note animates: the frames its strip is cut into, and a frame's "
            "period.\n"_s;
    text += u"inline constexpr int kNoteFrames = "_s + number(facts.noteFrames) + u";\n"_s;
    text += u"inline constexpr int kNoteFramePeriodMs = "_s + number(facts.notePeriodMs) + u";\n"_s;
    text += u"// The message area: the face it asks for, its size, weight and box, and its "
            "start text.\n"_s;
    text += u"inline constexpr char kMessageFace[] = "_s + cppLiteral(facts.messageFace) + u";\n"_s;
    text +=
        u"inline constexpr int kMessagePixelSize = "_s + number(facts.messagePixelSize) + u";\n"_s;
    text += u"inline constexpr bool kMessageBold = "_s +
            (facts.messageBold ? u"true"_s : u"false"_s) + u";\n"_s;
    text += u"inline constexpr QRect kMessageBox"_s + cppRect(facts.messageBox) + u";\n"_s;
    text += u"inline constexpr char kMessageText[] = "_s + cppLiteral(facts.messageText) + u";\n"_s;
    text += u"\n} // namespace kelvaror::window_facts\n\n"
            "// Where each widget lies, by its name: the window on the screen, its controls in "
            "the client\n// area.\nnamespace kelvaror::controls {\n\n"_s;
    for (const QString& name : names)
        text += u"inline constexpr QRect "_s + name + cppRect(facts.rects.value(name)) + u";\n"_s;
    return text + u"\n} // namespace kelvaror::controls\n"_s;
}

QString json(const kelvaror::artwork::WindowFacts& facts) {
    const QJsonObject root{
        {u"frame"_s, QJsonObject{{u"x"_s, facts.window.x()}, {u"y"_s, facts.window.y()}}},
        {u"client"_s,
         QJsonObject{{u"width"_s, facts.window.width()}, {u"height"_s, facts.window.height()}}},
        {u"controlCount"_s, facts.controlCount},
        {u"notes"_s,
         QJsonObject{{u"frames"_s, facts.noteFrames}, {u"periodMs"_s, facts.notePeriodMs}}},
        {u"message"_s, QJsonObject{{u"face"_s, facts.messageFace},
                                   {u"pixelSize"_s, facts.messagePixelSize},
                                   {u"bold"_s, facts.messageBold},
                                   {u"box"_s, jsonRect(facts.messageBox)},
                                   {u"text"_s, facts.messageText}}},
    };
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return fail(u"usage: kelvaror_control_map <kelvaror.ui> <controls.txt> "
                    "<window_facts.h> <window_facts.json>"_s);
    QString error;
    const auto facts = kelvaror::artwork::readWindowFacts(QString::fromLocal8Bit(argv[1]), &error);
    if (!facts)
        return fail(error);

    const QString window = QString::fromLatin1(kelvaror::kWindowName);
    QStringList names = facts->rects.keys();
    names.removeOne(window);
    std::sort(names.begin(), names.end());
    names.prepend(window);

    QString text;
    for (const QString& name : names) {
        const QRect r = facts->rects.value(name);
        text +=
            u"%1 %2 %3 %4 %5\n"_s.arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    const bool ok = write(QString::fromLocal8Bit(argv[2]), text) &&
                    write(QString::fromLocal8Bit(argv[3]), header(*facts, names)) &&
                    write(QString::fromLocal8Bit(argv[4]), json(*facts));
    return ok ? 0 : 1;
}
