#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// For benchmarks run at several sizes ("BM_Walk/1000", "BM_Walk/100000"): prints, once the run is
// over, each benchmark's time at the large size against its own time at the small one, per item of
// the size when asked, so a linear walk reads near 1 and a constant cost near 1 without it.
class SizeRatioReporter : public benchmark::ConsoleReporter
{
public:
    SizeRatioReporter(long small, long large, bool perItem, std::string what)
        : small_(small)
        , large_(large)
        , perItem_(perItem)
        , what_(std::move(what))
    {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const std::string::size_type slash = name.find('/');
            const long size = std::stol(name.substr(slash + 1));
            times_[name.substr(0, slash)][size] = run.GetAdjustedRealTime() / (perItem_ ? double(size) : 1.0);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, times] : times_) {
            if (times.count(small_) && times.count(large_))
                std::printf("%s: %s at %ld / at %ld = %.2f\n", name.c_str(), what_.c_str(), large_, small_,
                            times.at(large_) / times.at(small_));
        }
    }

protected:
    std::map<std::string, std::map<long, double>> times_;

private:
    long small_;
    long large_;
    bool perItem_;
    std::string what_;
};
