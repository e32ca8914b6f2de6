#pragma once

namespace test {

// Counts heap allocations made between Start and Stop, to prove a hot path allocates nothing.
// A test program that uses it links AllocationCounter.cpp, which replaces the global operator
// new and delete (the only way to see allocations inside std::function and std::string).
class AllocationCounter {
public:
    static void Start();
    // The number of allocations since Start.
    static long Stop();
};

}  // namespace test
