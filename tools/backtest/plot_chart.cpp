// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot_chart.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QLineSeries>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace kelvaror::backtest {

namespace {

// Axes read better in thousands or millions than in long rows of digits.
struct Scale {
    // Plotted values are divided by this. Empty words mean the values stay as they are and the
    // axis title names no scale.
    double factor = 1;
    QString words;
};

Scale scaleFor(double largest) {
    struct Step {
        double from;
        Scale scale;
    };
    // Largest first, because the first threshold reached wins. Thousands start at 1e4 but divide
    // by 1e3: 9,500 is shown in full, 12,000 as 12 thousands.
    static const std::array<Step, 4> kSteps{{{1e12, {1e12, QStringLiteral("trillions")}},
                                             {1e9, {1e9, QStringLiteral("billions")}},
                                             {1e6, {1e6, QStringLiteral("millions")}},
                                             {1e4, {1e3, QStringLiteral("thousands")}}}};
    for (const Step& step : kSteps)
        if (largest >= step.from)
            return step.scale;
    return {};
}

// A round step that cuts `range` into four to ten ticks.
double niceStep(double range) {
    // The range must be above zero for the logarithm. A range of 50 gives rough 8.3 and power 1;
    // 1, 2 and 5 are too small, so the step is 10 and cuts the range into five.
    const double rough = range / 6;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= rough)
            return m * power;
    return 10 * power;
}

QString axisTitle(const QString& what, const Scale& scale, const QString& unit) {
    if (scale.words.isEmpty())
        return unit.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, unit);
    return unit.isEmpty() ? QStringLiteral("%1 (%2)").arg(what, scale.words)
                          : QStringLiteral("%1 (%2 of %3)").arg(what, scale.words, unit);
}

// The chart, with the curve, the house edge and the band that chance allows around it.
std::unique_ptr<QChart> buildChart(const Plot& plot) {
    // The curve must hold at least its starting point. Counting at least one bet keeps the x range
    // above zero when no bet was made, which niceStep and the axis need.
    const double lastBets = std::max<double>(1, static_cast<double>(plot.curve.back().bets));
    // Curve points count halves of a stake, so this factor turns them into units.
    const double halfStake = plot.stakes.stake / 2;

    // The band, sampled finely enough to look smooth: it widens with the square root.
    constexpr int kBandSamples = 400;
    // Starting both extremes at zero keeps the break-even line inside the y range, even for a
    // curve that stays on one side of it.
    double lowest = 0, highest = 0;
    auto upper = new QLineSeries;
    auto lower = new QLineSeries;
    for (int i = 0; i <= kBandSamples; ++i) {
        const double bets = lastBets * i / kBandSamples;
        const double middle = expectedNet(bets, plot.stakes);
        // The interval is taken separately at each number of bets. It has no width at zero bets
        // and is twice as wide at 400 bets as at 100.
        const double halfWidth = kZ95 * netStandardDeviation(bets, plot.stakes);
        lowest = std::min(lowest, middle - halfWidth);
        highest = std::max(highest, middle + halfWidth);
        upper->append(bets, middle + halfWidth);
        lower->append(bets, middle - halfWidth);
    }
    // Kept in plain units for now: the y scale depends on the extremes of both the band and the
    // curve, so nothing can be divided before this loop ends.
    QList<QPointF> netPoints;
    netPoints.reserve(static_cast<qsizetype>(plot.curve.size()));
    for (const NetPoint& p : plot.curve) {
        const double net = static_cast<double>(p.halfStakes) * halfStake;
        lowest = std::min(lowest, net);
        highest = std::max(highest, net);
        netPoints.append({static_cast<double>(p.bets), net});
    }

    const Scale xScale = scaleFor(lastBets);
    const Scale yScale = scaleFor(std::max(std::abs(lowest), std::abs(highest)));
    // Every series must be divided by the same two factors as the axis ranges below, or it would
    // be drawn out of place.
    auto scaled = [&](QLineSeries* series) {
        QList<QPointF> points = series->points();
        for (QPointF& p : points)
            p = {p.x() / xScale.factor, p.y() / yScale.factor};
        series->replace(points);
    };
    scaled(upper);
    scaled(lower);

    auto chart = std::make_unique<QChart>();
    chart->setTitle(
        QStringLiteral("<div align=\"center\"><b>kelvaror backtest: %1</b><br>%2<br>%3</div>")
            .arg(QString::fromStdString(plot.title).toHtmlEscaped(),
                 QString::fromStdString(plot.netCaption).toHtmlEscaped(),
                 QString::fromStdString(plot.returnCaption).toHtmlEscaped()));
    QFont titleFont = chart->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    chart->setTitleFont(titleFont);

    auto band = new QAreaSeries(upper, lower);
    upper->setParent(band); // an area series does not own its edges
    lower->setParent(band);
    band->setName(QStringLiteral("95 % of fair-wheel outcomes (±%1 standard deviations)")
                      .arg(QString::number(kZ95, 'f', 2)));
    band->setColor(QColor(214, 39, 40, 40));
    band->setBorderColor(QColor(214, 39, 40, 90));
    // The chart takes ownership of each series. The band goes in first so that the two lines added
    // later are drawn over it.
    chart->addSeries(band);

    auto expected = new QLineSeries;
    expected->setName(QStringLiteral("expected at the house edge"));
    expected->append(0, 0);
    // The expected net is proportional to the bets, so two points describe the whole line.
    expected->append(lastBets / xScale.factor, expectedNet(lastBets, plot.stakes) / yScale.factor);
    QPen dashed(QColor(214, 39, 40), 2, Qt::DashLine);
    expected->setPen(dashed);
    chart->addSeries(expected);

    auto net = new QLineSeries;
    net->setName(QString::fromStdString(plot.curveCaption));
    for (QPointF& p : netPoints)
        p = {p.x() / xScale.factor, p.y() / yScale.factor};
    net->replace(netPoints);
    net->setPen(QPen(QColor(31, 76, 145), 2));
    chart->addSeries(net);

    auto xAxis = new QValueAxis;
    xAxis->setTitleText(axisTitle(QStringLiteral("bets made"), xScale, {}));
    xAxis->setRange(0, lastBets / xScale.factor);
    xAxis->setTickType(QValueAxis::TicksDynamic);
    // Ticks are counted from zero in steps of the interval, so labels stay round even though the
    // range ends at the last bet, which may be any number.
    xAxis->setTickAnchor(0);
    xAxis->setTickInterval(niceStep(lastBets / xScale.factor));
    xAxis->setLabelFormat(QStringLiteral("%.4g"));
    auto yAxis = new QValueAxis;
    const QString unitWord = QStringLiteral("units");
    yAxis->setTitleText(axisTitle(QStringLiteral("net result"), yScale, unitWord));
    // Five percent of air above and below. The tiny constant keeps the range from being empty if
    // both extremes are zero.
    const double margin = 0.05 * (highest - lowest) + 1e-12;
    yAxis->setRange((lowest - margin) / yScale.factor, (highest + margin) / yScale.factor);
    yAxis->setLabelFormat(QStringLiteral("%.4g"));
    // Widens the range set above to round limits and picks the tick count, so it has to come after
    // setRange.
    yAxis->applyNiceNumbers();
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    // A series can be attached only to axes already in its chart, hence after both addAxis calls.
    // Without attaching, the series would not follow the ranges set above.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// A command-line tool has no screen: Qt draws on its offscreen platform, for as long as the
// drawing takes (a program that already runs Qt, such as a test, keeps its own).
class OffscreenApplication {
public:
    OffscreenApplication() {
        // Qt allows one application object per process, so an existing one is used and left
        // running.
        if (!QCoreApplication::instance())
            application_ = std::make_unique<QApplication>(argc_, argv_.data());
    }

private:
    // Writable arrays, since Qt takes argv as char* and not as const. Each size counts the closing
    // null: 17 letters need 18 places.
    char name_[18] = "kelvaror-backtest";
    char option_[10] = "-platform";
    char platform_[10] = "offscreen";
    std::array<char*, 4> argv_{name_, option_, platform_, nullptr};
    // QApplication keeps a reference to this count and uses argv for as long as it lives. Both are
    // declared before application_, so they are destroyed after it.
    int argc_ = 3;
    std::unique_ptr<QApplication> application_;
};

QString reason(const QSaveFile& file) {
    return file.errorString().isEmpty() ? QStringLiteral("unknown error") : file.errorString();
}

} // namespace

std::optional<std::string> writeChart(const Plot& plot, const std::string& path, int width,
                                      int height) {
    // Declared first so that it is destroyed last: the scene, the chart and the painters below all
    // need a living application.
    const OffscreenApplication application;
    // No window: the chart lives in a scene of the picture's size and is drawn from there
    // once the layout requests it posted are handled.
    QGraphicsScene scene;
    QChart* const chart = buildChart(plot).release();
    scene.addItem(chart); // the scene owns it now
    chart->setGeometry(0, 0, width, height);
    scene.setSceneRect(0, 0, width, height);
    QCoreApplication::processEvents();
    // Shared by both formats, so that the SVG and the PNG show the same picture. The scene is
    // mapped one to one onto the width and height given.
    auto draw = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(0, 0, width, height), scene.sceneRect());
    };

    const QString name = QString::fromStdString(path);
    const bool svg =
        QFileInfo(name).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    // Written beside the target under another name and renamed over it when complete.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return reason(file).toStdString();
    // Anything but an svg suffix is written as PNG; isPlotFileName tells beforehand which names
    // fit.
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize({width, height});
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setResolution(96);
        // Qt 6.4 writes the title into the file as it is given.
        generator.setTitle(QStringLiteral("kelvaror backtest: %1")
                               .arg(QString::fromStdString(plot.title))
                               .toHtmlEscaped());
        // Declared after the generator, so it is destroyed first and finishes the drawing while
        // the generator and the file still exist. Both are gone by the time commit() runs.
        QPainter painter(&generator);
        draw(painter);
    } else {
        QImage image(width, height, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and this format has no transparency to fall back
        // on.
        image.fill(Qt::white);
        QPainter painter(&image);
        draw(painter);
        // Painting must be over before the image is read by the writer.
        painter.end();
        QImageWriter writer(&file, "png");
        // Leaving without commit() makes QSaveFile discard its temporary file, so a picture
        // already at the path stays as it was.
        if (!writer.write(image))
            return writer.errorString().toStdString();
    }
    // Errors held back during writing, such as a full disk, show up here at the latest, so success
    // is reported only after this.
    if (!file.commit())
        return reason(file).toStdString();
    return std::nullopt;
}

PlotWriter chartWriter() {
    return [](const Plot& plot, const std::string& path) {
        return writeChart(plot, path, kPlotWidth, kPlotHeight);
    };
}

} // namespace kelvaror::backtest
