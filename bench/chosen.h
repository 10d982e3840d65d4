#pragma once
// Benchmarks that take hours run only when the filter names them: a run of all the benchmarks,
// or of a group of them, leaves them out.

#include <benchmark/benchmark.h>

#include <cctype>
#include <string>

// The filter holds `name`, and not as the start of a longer number ("lines:1000" is not named
// by "lines:10000"). A filter that only leaves benchmarks out ("-...") names none.
inline bool namedbyfilter(const std::string& name) {
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter[0] == '-')
        return false;
    for (size_t at = filter.find(name); at != std::string::npos; at = filter.find(name, at + 1)) {
        const size_t after = at + name.size();
        if (after == filter.size() || !std::isdigit(static_cast<unsigned char>(filter[after])))
            return true;
    }
    return false;
}
