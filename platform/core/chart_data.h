#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vadoreru {

// One line of a chart: its name, its points (x, y) in x order, and the y range its own axis
// shows (each series has an axis of its own, so values of different sizes stay readable side by
// side).
struct ChartSeries {
    std::string name;
    std::vector<std::pair<double, double>> points;
    double yLow = 0;
    double yHigh = 1;

    friend bool operator==(const ChartSeries&, const ChartSeries&) = default;
};

// What a chart control shows: the x range, the x axis's labelled ticks (the logic chooses them,
// so every backend labels alike), and the series.
struct ChartData {
    std::string xTitle;
    double xLow = 0;
    double xHigh = 1;
    std::vector<std::pair<double, std::string>> xTicks;
    std::vector<ChartSeries> series;

    friend bool operator==(const ChartData&, const ChartData&) = default;
};

}  // namespace vadoreru
