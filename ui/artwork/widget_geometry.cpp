// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widget_geometry.h"

#include <QFile>
#include <QXmlStreamReader>

#include <functional>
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

using PropertyReader =
    std::function<void(const QString& widget, QStringView property, QXmlStreamReader& xml)>;
using WidgetVisitor = std::function<void(const QString& widget, const QString& parent)>;

// Calls `take` with the reader on the value element (<rect>, <string>, ...) of every property
// a widget sets itself; `take` reads that element to its end tag. Calls `visit`, when given,
// with each widget's name and its enclosing widget's ("" for the outermost). False and *error
// when the file cannot be read or is not well formed.
bool readProperties(const QString& uiPath, QString* error, const PropertyReader& take,
                    const WidgetVisitor& visit = {}) {
    QFile file(uiPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Names of the widgets enclosing the current element; a property belongs to the innermost.
    std::vector<QString> widgets;
    // Element nesting, so only a widget's own properties are taken.
    std::vector<QString> elements;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (name == u"widget") {
                const QString widget = xml.attributes().value(QLatin1StringView("name")).toString();
                if (visit)
                    visit(widget, widgets.empty() ? QString() : widgets.back());
                widgets.push_back(widget);
            }
            const bool widgetProperty = name == u"property" && !elements.empty() &&
                                        elements.back() == u"widget" && !widgets.empty();
            elements.push_back(name);
            if (widgetProperty) {
                const QString property =
                    xml.attributes().value(QLatin1StringView("name")).toString();
                if (xml.readNextStartElement())
                    take(widgets.back(), property, xml); // leaves the reader on its end tag
                else if (xml.isEndElement())
                    elements.pop_back(); // an empty property, already closed
            }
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
        return false;
    }
    return true;
}

} // namespace

QHash<QString, QRect> readWidgetGeometry(const QString& uiPath, QString* error) {
    QHash<QString, QRect> geometry;
    const bool ok = readProperties(
        uiPath, error, [&](const QString& widget, QStringView property, QXmlStreamReader& xml) {
            if (property == u"geometry" && xml.name() == u"rect")
                geometry.insert(widget, readRect(xml));
            else
                xml.skipCurrentElement();
        });
    return ok ? geometry : QHash<QString, QRect>();
}

QHash<QString, QString> readWidgetProperty(const QString& uiPath, const QString& property,
                                           QString* error) {
    QHash<QString, QString> values;
    const bool ok = readProperties(
        uiPath, error, [&](const QString& widget, QStringView name, QXmlStreamReader& xml) {
            if (name == property)
                values.insert(widget, xml.readElementText(QXmlStreamReader::SkipChildElements));
            else
                xml.skipCurrentElement();
        });
    return ok ? values : QHash<QString, QString>();
}

QStringList readChildWidgets(const QString& uiPath, const QString& parent, QString* error) {
    QStringList children;
    const bool ok = readProperties(
        uiPath, error,
        [](const QString&, QStringView, QXmlStreamReader& xml) { xml.skipCurrentElement(); },
        [&](const QString& widget, const QString& enclosing) {
            if (enclosing == parent && !enclosing.isEmpty())
                children << widget;
        });
    return ok ? children : QStringList();
}

} // namespace kelvaror::artwork
