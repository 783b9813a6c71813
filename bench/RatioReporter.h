#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Prints each listed figure against its baseline, measured in the same run, once the run is over;
// and, for figures measured at several sizes, how each grows from its smallest size.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Ratio
    {
        std::string figure;
        std::string baseline;
        std::string label;
    };
    // The runs "<figure>/<size>" for each size, smallest first.
    struct Growth
    {
        std::string figure;
        std::vector<std::string> sizes;
    };

    explicit RatioReporter(std::vector<Ratio> ratios, std::vector<Growth> growths = {})
        : ratios_(std::move(ratios))
        , growths_(std::move(growths))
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
        std::ostream& out = GetOutputStream();
        for (const Ratio& ratio : ratios_) {
            if (times_.count(ratio.figure) && times_.count(ratio.baseline) && times_[ratio.baseline] > 0)
                out << "ratio  " << ratio.label << ": " << times_[ratio.figure] / times_[ratio.baseline] << "\n";
        }
        for (const Growth& growth : growths_) {
            const std::string first = growth.figure + "/" + growth.sizes.front();
            if (!times_.count(first) || times_[first] <= 0)
                continue;
            out << "growth " << growth.figure << ":";
            for (const std::string& size : growth.sizes) {
                const std::string name = growth.figure + "/" + size;
                if (times_.count(name))
                    out << "  " << size << " " << times_[name] / times_[first] << "x";
            }
            out << "\n";
        }
    }

private:
    std::vector<Ratio> ratios_;
    std::vector<Growth> growths_;
    std::map<std::string, double> times_;
};
