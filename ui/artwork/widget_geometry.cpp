// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widget_geometry.h"

#include <QFile>
#include <QXmlStreamReader>
#include <vector>

namespace kelvaror::artwork {

namespace {

// Reads the four numbers of a <rect> element; the reader is left on its end tag.
QRect readRect(QXmlStreamReader& xml) {
    int x = 0, y = 0, width = 0, height = 0;
    while (xml.readNextStartElement()) {
        const int value = xml.readElementText().trimmed().toInt();
        if (xml.name() == u"x")
            x = value;
        else if (xml.name() == u"y")
            y = value;
        else if (xml.name() == u"width")
            width = value;
        else if (xml.name() == u"height")
            height = value;
    }
    return QRect(x, y, width, height);
}

} // namespace

QHash<QString, QRect> readWidgetGeometry(const QString& uiPath, QString* error) {
    QFile file(uiPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }

    QHash<QString, QRect> geometry;
    // Names of the widgets enclosing the current element; a property belongs to the innermost.
    std::vector<QString> widgets;
    // Element nesting, so a geometry property is only taken when it is a widget's own.
    std::vector<QString> elements;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            const bool widgetProperty = !elements.empty() && elements.back() == u"widget";
            if (name == u"widget") {
                widgets.push_back(xml.attributes().value(QLatin1StringView("name")).toString());
            } else if (name == u"rect" && elements.size() >= 2 &&
                       elements[elements.size() - 2] == u"widget" &&
                       elements.back() == u"property:geometry" && !widgets.empty()) {
                geometry.insert(widgets.back(), readRect(xml));
                continue; // readRect consumed the end tag of <rect>
            }
            elements.push_back(
                name == u"property" && widgetProperty
                    ? QStringLiteral("property:") +
                          xml.attributes().value(QLatin1StringView("name")).toString()
                    : name);
        } else if (xml.isEndElement()) {
            if (!elements.empty())
                elements.pop_back();
            if (xml.name() == u"widget" && !widgets.empty())
                widgets.pop_back();
        }
    }
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("%1:%2: %3")
                         .arg(uiPath)
                         .arg(xml.lineNumber())
                         .arg(xml.errorString());
        return {};
    }
    return geometry;
}

} // namespace kelvaror::artwork
