#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"

// Counts heap allocations while a test holds the gate open. Replacing the global operator new
// is the only way to see allocations made inside std::function and std::string. Every plain
// form is replaced, so that no block from one allocator reaches the other's delete (the
// sanitizer build checks that).
namespace {
bool gCounting = false;
long gAllocations = 0;

void* Allocate(std::size_t size) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// Out of line: inlined into a caller, GCC takes the pairing of new with free for a mistake.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine::test {
namespace {

class TweenAllocation : public TweenFixture {};

TEST_F(TweenAllocation, RunningTweensStepWithoutAllocating) {
    GameObject* panel = world.CreateObject("panel");
    std::vector<float> values(200, 0.0f);
    for (float& v : values) {
        Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.3f, *panel).SetLoops(-1, LoopType::Yoyo);
    }
    Tweens::Scale(panel->transform(), 0.9f, 0.55f).SetLoops(-1, LoopType::Yoyo);
    Tweens::ShakeRotation(panel->transform(), 100.0f, 20.0f);
    std::string label, price, cash;
    label.reserve(256);
    price.reserve(256);
    cash.reserve(256);
    Tweens::Text([] { return std::string("Player"); }, [&label](const std::string& s) { label.assign(s); },
                 "<color=#ff0000>Ahmet Işık</color>", 0.5f, *panel)
        .SetLoops(-1, LoopType::Yoyo);
    Tweens::Text(nullptr, [&price](const std::string& s) { price.assign(s); }, "<b>1500</b>", 0.5f, *panel, true,
                 ScrambleMode::Numerals)
        .SetLoops(-1, LoopType::Yoyo);
    Tweens::Counter([&cash](const std::string& s) { cash.assign(s); }, 0, 1000000, 0.5f, *panel, ",")
        .SetLoops(-1, LoopType::Yoyo);
    // The first steps join the tweens to the runner and read their start values; both may allocate.
    runner.AfterUpdate(kFrame, kFrame);
    runner.AfterUpdate(kFrame, kFrame);

    gAllocations = 0;
    gCounting = true;
    for (int frame = 0; frame < 120; ++frame) runner.AfterUpdate(kFrame, kFrame);
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_EQ(runner.Count(), 205);
    EXPECT_FALSE(cash.empty());
}

}  // namespace
}  // namespace engine::test
