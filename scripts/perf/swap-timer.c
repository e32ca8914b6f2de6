// Preloaded into a windowed Redline run (any build, old or new) to time what a player sees
// without help from the program: every buffer swap is a frame shown. Prints, at exit, the time
// from launch to the first swap, the frame-time median and 90th percentile, the frame rates they
// make, and the resident memory at the last swap.
//
//   cc -O2 -shared -fPIC -o swap-timer.so swap-timer.c -ldl
//   SWAP_TIMER_T0_NS=$(date +%s%N) LD_PRELOAD=./swap-timer.so redline --frames 600
//
// SWAP_TIMER_T0_NS is the launch time (CLOCK_REALTIME, ns) taken by the caller just before the
// program starts; without it, time counts from when this library loads. SWAP_TIMER_WINDOW=WxH
// opens the window at that size, so builds without `--window` are measured at any size too.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kMaxFrames = 100000 };

static double launch;            // seconds, on the monotonic clock
static double swaps[kMaxFrames]; // when each frame had been shown
static int count;
static double residentMiB;

static double Now(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

__attribute__((constructor)) static void Start(void) {
    const double monotonic = Now(CLOCK_MONOTONIC);
    launch = monotonic;
    const char* t0 = getenv("SWAP_TIMER_T0_NS");
    if (t0 && *t0) launch = monotonic - (Now(CLOCK_REALTIME) - (double)strtoll(t0, NULL, 10) * 1e-9);
}

static double Resident(void) {
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return 0.0;
    char line[256];
    double kib = 0.0;
    while (fgets(line, sizeof line, f)) {
        if (strncmp(line, "VmRSS:", 6) == 0) kib = strtod(line + 6, NULL);
    }
    fclose(f);
    return kib / 1024.0;
}

void SDL_GL_SwapWindow(void* window) {
    void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (count < kMaxFrames) swaps[count++] = Now(CLOCK_MONOTONIC);
    residentMiB = Resident();
}

void* SDL_CreateWindow(const char* title, int x, int y, int w, int h, unsigned flags) {
    void* (*real)(const char*, int, int, int, int, unsigned) =
        (void* (*)(const char*, int, int, int, int, unsigned))dlsym(RTLD_NEXT, "SDL_CreateWindow");
    const char* size = getenv("SWAP_TIMER_WINDOW");
    int width = 0, height = 0;
    if (size && sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
        w = width;
        h = height;
    }
    return real(title, x, y, w, h, flags);
}

static int Ascending(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

__attribute__((destructor)) static void Report(void) {
    if (count == 0) return;
    static double frames[kMaxFrames];
    const int n = count - 1;
    for (int i = 0; i < n; ++i) frames[i] = swaps[i + 1] - swaps[i];
    qsort(frames, (size_t)n, sizeof frames[0], Ascending);
    const double median = n > 0 ? frames[(n + 1) / 2 - 1] : 0.0;
    const double slow = n > 0 ? frames[(9 * n + 9) / 10 - 1] : 0.0;
    fprintf(stderr, "swap-timer: first %.1f ms frames %d median %.2f ms p90 %.2f ms fps %.1f p10 %.1f resident %.1f MiB\n",
            (swaps[0] - launch) * 1000.0, count, median * 1000.0, slow * 1000.0, median > 0 ? 1.0 / median : 0.0,
            slow > 0 ? 1.0 / slow : 0.0, residentMiB);
}
