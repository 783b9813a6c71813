#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

// Prints as usual and keeps each benchmark's bytes per second (the median of its repetitions, when
// it repeats), so that a program can print its figures as ratios against a baseline measured in
// the same run.
class RateReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark; the other aggregates do not.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end())
                rates_[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = it->second;
        }
    }
    bool has(const std::string& a, const std::string& b) const { return rates_.count(a) && rates_.count(b); }
    double rate(const std::string& name) const { return rates_.at(name); }
    // One line: both rates in MB/s and their ratio, once both have run.
    void PrintRatio(const char* label, const std::string& ours, const std::string& baseline) const
    {
        if (has(ours, baseline))
            std::printf("%-42s %8.1f MB/s vs %8.1f MB/s  ratio %.2f\n", label, rate(ours) / 1e6, rate(baseline) / 1e6,
                        rate(ours) / rate(baseline));
    }

private:
    std::map<std::string, double> rates_;
};
