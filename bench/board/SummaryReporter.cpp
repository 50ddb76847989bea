/*
 * Passes runs on to the console report and files the time of each successful one under its group,
 * from which the queries answer afterwards. A group without a recorded run reads as 0.
 */
#include "bench/board/SummaryReporter.h"

#include <algorithm>

void SummaryReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // Aggregates over repetitions would count as extra measurements, and a failed run has no
        // usable time.
        if (run.run_type != Run::RT_Iteration || run.error_occurred) {
            continue;
        }
        const std::string& name = run.run_name.function_name;
        // Without the suffix rfind gives npos, and substr keeps the whole name.
        const std::string group = name.substr(0, name.rfind("/board:"));
        const auto queries = run.counters.find("queries");
        const double perCall = run.GetAdjustedRealTime();
        nanosecondsByGroup_[group].push_back(queries == run.counters.end() ? perCall
                                                                           : perCall / queries->second);
    }
}

double SummaryReporter::Median(const std::string& group) const {
    const auto found = nanosecondsByGroup_.find(group);
    if (found == nanosecondsByGroup_.end()) {
        return 0.0;
    }
    // Copied because nth_element reorders the values.
    std::vector<double> values = found->second;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0) {
        return *middle;
    }
    // Everything before the middle is no larger, so its maximum is the lower middle value: 1, 2,
    // 3, 4 give 2.5.
    return (*middle + *std::max_element(values.begin(), middle)) / 2.0;
}

double SummaryReporter::Slowest(const std::string& group) const {
    const auto found = nanosecondsByGroup_.find(group);
    return found == nanosecondsByGroup_.end() ? 0.0 : *std::ranges::max_element(found->second);
}

std::size_t SummaryReporter::Boards(const std::string& group) const {
    const auto found = nanosecondsByGroup_.find(group);
    return found == nanosecondsByGroup_.end() ? 0 : found->second.size();
}
