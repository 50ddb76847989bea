#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// The console report, plus a summary of the runs: a run named "<group>/board:<n>" is one board of its
// group, any other run a group of its own, and a run with a "queries" counter counts as that many
// queries. The summary gives the median over the runs of each group.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& reports) override;

    // The median over the boards of a group, in nanoseconds per call or per query; 0 when it never ran.
    double Median(const std::string& group) const;
    double Slowest(const std::string& group) const;
    std::size_t Boards(const std::string& group) const;

  private:
    std::map<std::string, std::vector<double>> nanosecondsByGroup_;
};
