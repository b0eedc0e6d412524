// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot_chart.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvaror::backtest;

namespace {

Plot aPlot() {
    Plot plot;
    plot.title = "spins.txt";
    plot.stakes = {1.0, false};
    std::int64_t net = 0;
    for (std::uint64_t b = 0; b <= 3000; ++b) {
        plot.curve.push_back({b, net});
        net += (b * 7919) % 37 < 18 ? 2 : -2;
    }
    plot.netCaption = "net -10.00 units after 3000 bets";
    plot.returnCaption = "return -0.333 %";
    return plot;
}

// Colours used by more than a few pixels: a blank or single-colour picture has one or two.
int coloursInUse(const QImage& image) {
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++count[image.pixel(x, y)];
    int used = 0;
    for (int n : count)
        used += n > 20;
    return used;
}

TEST(PlotChart, PngHasTheAskedSizeAndShowsSomething) {
    QTemporaryDir dir;
    const QString path = dir.filePath("net.png");
    const auto failure = writeChart(aPlot(), path.toStdString(), 640, 400);
    ASSERT_FALSE(failure) << *failure;
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(640, 400));
    EXPECT_GE(coloursInUse(image), 5);
    // Written under another name and renamed: nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"net.png"});
}

TEST(PlotChart, SvgParsesAndHasTheAskedSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath("net.SVG");
    Plot plot = aPlot();
    plot.title = "<night> & \"day\".txt"; // a file name is anybody's text
    const auto failure = writeChart(plot, path.toStdString(), 800, 450);
    ASSERT_FALSE(failure) << *failure;
    QSvgRenderer svg(path);
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 800, 450));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("&lt;night&gt; &amp; ")); // the title, as text
}

TEST(PlotChart, AFileThatCannotBeWrittenSaysWhyAndLeavesTheOldOne) {
    QTemporaryDir dir;
    const auto missing =
        writeChart(aPlot(), dir.filePath("no/such/folder/net.png").toStdString(), 640, 400);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->empty());
    // A folder in the way of the file: nothing is written, nothing is lost.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.png"));
    EXPECT_TRUE(writeChart(aPlot(), dir.filePath("taken.png").toStdString(), 640, 400));
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.png")).isDir());
}

TEST(PlotChart, AWholeRunWithoutBetsStillDraws) {
    QTemporaryDir dir;
    Plot plot = aPlot();
    plot.curve = {{0, 0}};
    EXPECT_FALSE(writeChart(plot, dir.filePath("empty.png").toStdString(), 640, 400));
    EXPECT_FALSE(QImage(dir.filePath("empty.png")).isNull());
}

} // namespace
