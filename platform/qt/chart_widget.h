#pragma once

#include <QChartView>

#include "platform/core/chart_data.h"

namespace vadoreru {

// A chart control on screen: each series a line with a value axis of its own (alternately left
// and right, its labels in the line's colour), the x axis labelled at the ticks the logic chose.
// The whole chart is drawn anew from the model's ChartData on each change.
class ChartWidget final : public QChartView {
    Q_OBJECT

  public:
    explicit ChartWidget(QWidget* parent = nullptr);
    void Show(const ChartData& data);

  private:
    ChartData shown_;
    bool drawn_ = false;
};

}  // namespace vadoreru
