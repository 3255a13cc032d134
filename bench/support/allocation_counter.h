#pragma once
// Counts every heap allocation of the benchmark process, so a benchmark can report how many a
// frame makes (the idle-frame paths are meant to make none).
namespace bench_support {

// Allocations through operator new (all forms) since the process started.
long long AllocationCount();

} // namespace bench_support
