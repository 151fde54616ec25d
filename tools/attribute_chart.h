#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/chart_data.h"
#include "tools/attribute_log.h"

namespace vadoreru {

// The log window's chart: the numeric attributes of a log over its run, one series each, time in
// UTC on the x axis. It keeps the points of a long run (a day at one line a second) and hands the
// screen the chosen span, at most kDrawnPoints a series (the lowest and highest value of each
// stretch, so a spike stays visible), each series scaled to its own values.
class AttributeChart {
  public:
    static constexpr std::size_t kKeptPoints = 90000;
    static constexpr std::size_t kDrawnPoints = 1200;
    static constexpr std::int64_t kDefaultSpanSeconds = 3600;

    // A series for each numeric attribute the mask selects, in bit order.
    explicit AttributeChart(std::uint32_t mask);

    // A cycle's values (attribute, reply value), taken at utcSeconds; a value that is no number
    // adds no point.
    void Add(std::int64_t utcSeconds,
             const std::vector<std::pair<const LogAttribute*, std::string>>& values);
    // The newest stretch of time shown; 0 shows the whole run.
    void SetSpan(std::int64_t seconds) { span_ = seconds; }
    std::int64_t Span() const { return span_; }

    bool HasSeries() const { return !series_.empty(); }
    // What the chart control shows now.
    ChartData Data() const;

  private:
    struct Series {
        const LogAttribute* attribute;
        std::deque<std::pair<std::int64_t, double>> points;
    };
    std::vector<Series> series_;
    std::int64_t span_ = kDefaultSpanSeconds;
    std::optional<std::int64_t> first_;
    std::optional<std::int64_t> last_;
};

// Whether an attribute is a number worth charting (not the date, the service name or the flags).
bool IsChartedAttribute(const LogAttribute& attribute);
// The number the log window shows for a reply value ("-128" of "-128 dBm"), when it is one.
std::optional<double> ChartValue(const LogAttribute& attribute, std::string_view replyValue);
// A y range around low..high whose four equal steps are round numbers.
std::pair<double, double> ChartScale(double low, double high);
// Labelled ticks at round UTC times between two times ("14:20", or "14:20:30" below a minute).
std::vector<std::pair<double, std::string>> ChartTimeTicks(std::int64_t fromUtc,
                                                           std::int64_t toUtc);

}  // namespace vadoreru
