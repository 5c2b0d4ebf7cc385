#pragma once
// RunDesktop: the game in its window. Every runner flag works here as in the
// headless runner; scripts and --frames/--seconds run their frames as fast as
// they render (each frame drawn, then the window's events read), and a run
// with neither plays in real time at the runner's fixed step, drawing once per
// batch of steps and waiting for the display between them.
//   --screenshot FILE: the state at the end of the run (at quit) as a PNG
//   --bench-frames N:  after the script (if any) and a warm-up, N frames at
//                      1280x720 without vsync; prints median and p99 frame time
#include <functional>
#include <string>

#include "Runner.h"

struct Script;

namespace desktop {

struct DesktopRunOptions {
  std::string screenshot;
  long long benchFrames = 0;
  // Plays the game in place of a script (the auto-player), each frame drawn.
  std::function<void(Runner&)> play;
};

// Returns the process exit status: 0, or 1 when no window could be opened
// (one line on stderr naming --headless) or the screenshot was not written.
int RunDesktop(RunnerOptions options, const Script* script, const DesktopRunOptions& desktop);

// Median and 99th percentile (nearest rank) of frame times, in the input's unit.
struct FrameStats {
  double median = 0, p99 = 0, mean = 0;
};
FrameStats ComputeFrameStats(std::vector<double> times);

}  // namespace desktop
