/*
 * Turns logged attribute replies into numeric series and, on request, into chart data with axes,
 * ticks and labels. The constructor fixes which attributes get a series, Add parses each cycle's
 * replies and appends points, and Data cuts the series to the chosen span, thins them and scales
 * each one. Add must be called with times that do not go backwards, because the thinning finds its
 * span by binary search over the points.
 */
#include "tools/attribute_chart.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "commands/wire_text.h"

namespace vadoreru {

// The date and the service identifier share their value kind with numeric attributes, so only
// their names can exclude them.
bool IsChartedAttribute(const LogAttribute& attribute) {
    return attribute.kind != AttributeValueKind::kVbsFlags && attribute.name != "date-time" &&
           attribute.name != "service-id";
}

std::optional<double> ChartValue(const LogAttribute& attribute, std::string_view replyValue) {
    const std::string shown = ShownValue(attribute.kind, replyValue);
    double value = 0;
    // The trailing blank in the format consumes closing blanks before %n stores the position, and
    // %n does not count in the result. "12abc" stops at 2 of 5 characters and is rejected, and
    // isfinite drops a parsed "inf" or "nan".
    int used = 0;
    // The whole value must be the number (blanks around it allowed).
    if (ScanC(shown, " %lf %n", &value, &used) != 1 || used != static_cast<int>(shown.size()) ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Takes the first round step whose four steps, started at low rounded down, reach high. For
// -93..-81 raw is 3 and unit 1; steps 1, 2 and 2.5 end at -89, -86 and -85, so step 5 gives
// -95..-75.
std::pair<double, double> ChartScale(double low, double high) {
    if (high < low) std::swap(low, high);
    // Without this widening equal values would make raw zero, which has no usable logarithm. 50
    // becomes 49..51, and 500 becomes 495..505.
    if (high - low < 1e-9 * std::max(1.0, std::fabs(high))) {
        // A flat line sits in the middle of a small range.
        const double margin = std::max(1.0, std::fabs(high) * 0.01);
        low -= margin;
        high += margin;
    }
    const double raw = (high - low) / 4;
    double unit = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0}) {
        const double step = unit * factor;
        // Rounding low down can cost nearly a full step, so a step of at least raw may still end
        // short of high.
        const double from = std::floor(low / step) * step;
        if (from + 4 * step >= high) return {from, from + 4 * step};
    }
    unit *= 1000;  // not reached: 100 units always cover
    return {std::floor(low / unit) * unit, std::floor(low / unit) * unit + 4 * unit};
}

std::vector<std::pair<double, std::string>> ChartTimeTicks(std::int64_t fromUtc,
                                                           std::int64_t toUtc) {
    static constexpr std::int64_t kSteps[] = {
        1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
    std::vector<std::pair<double, std::string>> ticks;
    if (toUtc <= fromUtc) return ticks;
    // Spans of seven days or more match no step in the loop and keep this one-day step.
    std::int64_t step = kSteps[std::size(kSteps) - 1];
    for (const std::int64_t s : kSteps) {
        // An hour gives 3600 / 600 = 6, so its ticks are ten minutes apart.
        if ((toUtc - fromUtc) / s <= 6) {
            step = s;
            break;
        }
    }
    // Plain division rounds towards zero, which would skip a tick for times before 1970: -30 with
    // step 60 must give -1, so that the first tick is 0.
    const auto floorDiv = [](std::int64_t a, std::int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    };
    // The first tick lies strictly after fromUtc, while one exactly at toUtc is included.
    for (std::int64_t t = (floorDiv(fromUtc, step) + 1) * step; t <= toUtc; t += step) {
        const std::int64_t day = ((t % 86400) + 86400) % 86400;
        const int h = static_cast<int>(day / 3600);
        const int m = static_cast<int>(day / 60 % 60);
        const int s = static_cast<int>(day % 60);
        ticks.emplace_back(static_cast<double>(t), step < 60 ? FormatC("%02d:%02d:%02d", h, m, s)
                                                             : FormatC("%02d:%02d", h, m));
    }
    return ticks;
}

// The stored pointers lead into the static attribute table, and Add matches by address, so callers
// must pass pointers from that same table.
AttributeChart::AttributeChart(std::uint32_t mask) {
    for (const LogAttribute* attribute : SelectedAttributes(mask)) {
        if (IsChartedAttribute(*attribute)) series_.push_back({attribute, {}});
    }
}

void AttributeChart::Add(std::int64_t utcSeconds,
                         const std::vector<std::pair<const LogAttribute*, std::string>>& values) {
    // The run's limits move even when no reply holds a number, so the time axis still advances
    // through failed readings.
    if (!first_) first_ = utcSeconds;
    last_ = std::max(last_.value_or(utcSeconds), utcSeconds);
    for (const auto& [attribute, reply] : values) {
        for (Series& series : series_) {
            if (series.attribute != attribute) continue;
            if (const std::optional<double> value = ChartValue(*attribute, reply)) {
                // Dropping the oldest point leaves first_ alone, so the axis of a whole run can
                // start before the oldest kept point.
                if (series.points.size() >= kKeptPoints) series.points.pop_front();
                series.points.emplace_back(utcSeconds, *value);
            }
        }
    }
}

namespace {

// The points of [from, to], at most limit: each of limit / 2 stretches gives its lowest and its
// highest point, in time order.
std::vector<std::pair<double, double>> Thin(const std::deque<std::pair<std::int64_t, double>>& all,
                                            std::int64_t from, std::int64_t to, std::size_t limit) {
    const auto begin = std::lower_bound(all.begin(), all.end(), from,
                                        [](const auto& p, std::int64_t t) { return p.first < t; });
    const auto end = std::upper_bound(begin, all.end(), to,
                                      [](std::int64_t t, const auto& p) { return t < p.first; });
    const auto count = static_cast<std::size_t>(end - begin);
    std::vector<std::pair<double, double>> out;
    if (count <= limit) {
        for (auto it = begin; it != end; ++it)
            out.emplace_back(static_cast<double>(it->first), it->second);
        return out;
    }
    const std::size_t stretches = limit / 2;
    for (std::size_t k = 0; k < stretches; ++k) {
        // Multiplying before dividing spreads the remainder and ends the last stretch exactly at
        // count. With 3600 points and a limit of 1200, each of 600 stretches holds 6.
        const auto a = begin + static_cast<std::ptrdiff_t>(k * count / stretches);
        const auto b = begin + static_cast<std::ptrdiff_t>((k + 1) * count / stretches);
        if (a == b) continue;
        // For equal values this yields the first lowest and the last highest, so a flat stretch
        // keeps both its ends.
        const auto [lo, hi] = std::minmax_element(
            a, b, [](const auto& p, const auto& q) { return p.second < q.second; });
        const auto first = lo->first <= hi->first ? lo : hi;
        const auto second = lo->first <= hi->first ? hi : lo;
        out.emplace_back(static_cast<double>(first->first), first->second);
        if (second != first) out.emplace_back(static_cast<double>(second->first), second->second);
    }
    return out;
}

}  // namespace

ChartData AttributeChart::Data() const {
    ChartData data;
    data.xTitle = "Time (UTC)";
    const std::int64_t to = last_.value_or(0);
    // The span never reaches back past the start of the run, so a young log fills the axis.
    const std::int64_t from =
        span_ > 0 ? std::max(first_.value_or(0), to - span_) : first_.value_or(0);
    // A run of one line still gets a minute of axis.
    const std::int64_t shownFrom = to - from < 60 ? to - 60 : from;
    data.xLow = static_cast<double>(shownFrom);
    data.xHigh = static_cast<double>(to);
    if (last_) data.xTicks = ChartTimeTicks(shownFrom, to);
    for (const Series& series : series_) {
        ChartSeries shown;
        // The column's header names it, with its unit ("Signal Power (dBm)").
        std::string_view name = series.attribute->header;
        if (name.starts_with(", ")) name.remove_prefix(2);
        shown.name = std::string(name);
        shown.points = Thin(series.points, from, to, kDrawnPoints);
        // A series without points stays in the list but gets no scale, as there would be no
        // element to dereference. Thinning keeps the extremes, so the scale fits the undrawn
        // points too.
        if (!shown.points.empty()) {
            const auto [lo, hi] = std::minmax_element(
                shown.points.begin(), shown.points.end(),
                [](const auto& p, const auto& q) { return p.second < q.second; });
            std::tie(shown.yLow, shown.yHigh) = ChartScale(lo->second, hi->second);
        }
        data.series.push_back(std::move(shown));
    }
    return data;
}

}  // namespace vadoreru
