#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Prints each listed figure against its baseline, measured in the same run, once the run is over.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Ratio
    {
        std::string figure;
        std::string baseline;
        std::string label;
    };

    explicit RatioReporter(std::vector<Ratio> ratios)
        : ratios_(std::move(ratios))
    {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : ratios_) {
            if (times_.count(ratio.figure) && times_.count(ratio.baseline) && times_[ratio.baseline] > 0)
                GetOutputStream() << "ratio  " << ratio.label << ": " << times_[ratio.figure] / times_[ratio.baseline]
                                  << "\n";
        }
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> times_;
};
