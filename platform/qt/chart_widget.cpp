/*
 * Draws ChartData as lines, rebuilding the series and axes unless the same data is already on
 * screen. Show first clears the old parts, then adds the shared x axis, then each series with its
 * own value axis. A series and its axes must be in the chart before they are attached to each
 * other.
 */
#include "platform/qt/chart_widget.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QValueAxis>
#include <memory>

#include "platform/qt/qt_owned.h"

namespace vadoreru {

ChartWidget::ChartWidget(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(560, 260);
    auto* chart = MakeQtChild<QChart>();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    setChart(chart);  // the view owns the chart
}

void ChartWidget::Show(const ChartData& data) {
    // The flag makes the first call draw even if its data equals the default-constructed shown_.
    if (drawn_ && data == shown_) return;
    shown_ = data;
    drawn_ = true;
    QChart* chart = this->chart();
    chart->removeAllSeries();  // deletes them
    // axes() returns a list of its own, so removing axes from the chart does not disturb the loop.
    for (QAbstractAxis* axis : chart->axes()) {
        // A removed axis is handed back to us.
        chart->removeAxis(axis);
        // Deletes the axis at the end of each pass.
        std::unique_ptr<QAbstractAxis> gone(axis);
    }

    auto* xAxis = MakeQtChild<QCategoryAxis>();
    xAxis->setRange(data.xLow, data.xHigh);
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    xAxis->setTitleText(QString::fromStdString(data.xTitle));
    for (const auto& [x, label] : data.xTicks)
        xAxis->append(QString::fromStdString(label), x);
    chart->addAxis(xAxis, Qt::AlignBottom);  // the chart owns its axes

    bool left = true;
    for (const ChartSeries& s : data.series) {
        auto* line = MakeQtChild<QLineSeries>();
        line->setName(QString::fromStdString(s.name));
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(s.points.size()));
        for (const auto& [x, y] : s.points)
            points.append(QPointF(x, y));
        line->replace(points);
        chart->addSeries(line);  // the chart owns its series
        auto* yAxis = MakeQtChild<QValueAxis>();
        yAxis->setRange(s.yLow, s.yHigh);
        yAxis->setTickCount(5);
        yAxis->setLabelFormat("%.6g");
        chart->addAxis(yAxis, left ? Qt::AlignLeft : Qt::AlignRight);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
        // Read after addSeries, because the chart's theme gives the line its colour there.
        yAxis->setLabelsColor(line->color());
        yAxis->setLinePenColor(line->color());
        // A third series goes to the left again, beside the first.
        left = !left;
    }
}

}  // namespace vadoreru
