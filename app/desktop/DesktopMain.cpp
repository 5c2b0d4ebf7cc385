#include "desktop/DesktopMain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <numeric>
#include <vector>

#include "Script.h"
#include "desktop/DesktopClient.h"

namespace desktop {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kMaxStepsPerDraw = 8;    // behind by more: drop the backlog rather than spiral
constexpr double kMaxCatchUp = 0.25;   // seconds of wall time one iteration may make up
constexpr long long kBenchWarmUp = 120;

void RunLive(Runner& runner, DesktopClient& client, double dt) {
  auto last = SteadyClock::now();
  double pending = 0.0;
  while (!runner.stopped()) {
    if (!client.PumpEvents()) {
      Runner::RequestStop();
      break;
    }
    auto now = SteadyClock::now();
    pending += std::min(std::chrono::duration<double>(now - last).count(), kMaxCatchUp);
    last = now;
    int steps = 0;
    while (pending >= dt && steps < kMaxStepsPerDraw && !runner.stopped()) {
      runner.engine().Step(static_cast<float>(dt));
      pending -= dt;
      ++steps;
    }
    if (steps == kMaxStepsPerDraw) pending = 0.0;
    if (steps == 0) {
      SDL_Delay(1);  // nothing new to draw yet
      continue;
    }
    if (!client.Render()) SDL_Delay(10);  // minimised or collapsed: the game goes on unseen
  }
}

void RunBench(Runner& runner, DesktopClient& client, long long frames, double dt) {
  // A frame is the game's step plus drawing it; the two are timed apart too,
  // so a slow figure says which side to look at. Drawing paces itself to one
  // frame in flight, as in play, so a frame's time is the steady rate.
  std::vector<double> total, step, draw;
  auto frame = [&](bool keep) {
    auto t0 = SteadyClock::now();
    if (!client.PumpEvents()) Runner::RequestStop();
    runner.engine().Step(static_cast<float>(dt));
    auto t1 = SteadyClock::now();
    client.Render();
    auto t2 = SteadyClock::now();
    if (!keep) return;
    total.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    step.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  };
  // The processor time of every thread (llvmpipe's rasterising threads too)
  // per frame: on a busy machine it moves less than the wall clock does.
  auto cpuMs = [](clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  };
  for (long long i = 0; i < kBenchWarmUp && !runner.stopped(); ++i) frame(false);
  client.Finish();
  const double cpuStart = cpuMs(), mainStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
  for (long long i = 0; i < frames && !runner.stopped(); ++i) frame(true);
  client.Finish();
  const double count = static_cast<double>(std::max<size_t>(total.size(), 1));
  const double cpuPerFrame = (cpuMs() - cpuStart) / count;
  const double mainPerFrame = (cpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart) / count;
  FrameStats s = ComputeFrameStats(total), st = ComputeFrameStats(step), dr = ComputeFrameStats(draw);
  glm::ivec2 size = client.drawableSize();
  std::printf("bench: %zu frames at %dx%d on %s: median %.2f ms, p99 %.2f ms, mean %.2f ms "
              "(game step median %.2f / p99 %.2f ms, drawing median %.2f / p99 %.2f ms; processor time of all threads "
              "%.2f ms per frame, of which the game's own thread %.2f ms; %d meshes drawn in the last frame)\n",
              total.size(), size.x, size.y, client.rendererName().c_str(), s.median, s.p99, s.mean, st.median, st.p99,
              dr.median, dr.p99, cpuPerFrame, mainPerFrame, client.drawnMeshes());
  std::fflush(stdout);
}

}  // namespace

FrameStats ComputeFrameStats(std::vector<double> times) {
  FrameStats s;
  if (times.empty()) return s;
  std::sort(times.begin(), times.end());
  size_t n = times.size();
  s.median = n % 2 ? times[n / 2] : 0.5 * (times[n / 2 - 1] + times[n / 2]);
  size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
  s.p99 = times[std::clamp<size_t>(rank, 1, n) - 1];
  s.mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(n);
  return s;
}

int RunDesktop(RunnerOptions options, const Script* script, const DesktopRunOptions& desktop) {
  bool bench = desktop.benchFrames > 0;
  bool unattended = bench || !desktop.screenshot.empty();
  std::string error;
  if (!DesktopClient::StartVideo(unattended, error)) {
    std::cerr << error << std::endl;
    return 1;
  }

  DesktopClient* client = nullptr;
  bool screenshotWritten = false;
  options.afterFrame = [&] {
    if (!client) return;
    client->Render();
    if (!client->PumpEvents()) Runner::RequestStop();
  };
  options.beforeQuit = [&] {
    if (client && !desktop.screenshot.empty()) screenshotWritten = client->SaveScreenshot(desktop.screenshot);
  };
  int status = 0;
  {
    Runner runner(options);
    runner.Start();
    DesktopClient window(runner.engine());
    window.SetModalCheck([&runner] { return runner.WantsFreePointer(); });
    WindowConfig config = DesktopClient::ConfigFromSettings(runner.engine().settings());
    bool bounded = script || options.seconds || options.frames || desktop.play;
    if (bounded || bench) config.vsync = false;  // as fast as they draw
    if (bench) {
      config.width = 1280;
      config.height = 720;
      config.fullscreen = false;
      config.rememberSize = false;
    }
    if (!window.Open(config, error)) {
      std::cerr << error << std::endl;
      runner.Quit();
      status = 1;
    } else {
      client = &window;
      window.PumpEvents();
      if (bench) {
        if (script) RunScript(*script, runner);
        RunBench(runner, window, desktop.benchFrames, options.dt);
        runner.Quit();
      } else if (desktop.play) {
        desktop.play(runner);
        runner.Quit();
      } else if (bounded) {
        runner.Run(script);
      } else {
        RunLive(runner, window, options.dt);
        runner.Quit();
      }
      client = nullptr;
      if (!desktop.screenshot.empty() && !screenshotWritten) {
        std::cerr << "--screenshot: nothing written to " << desktop.screenshot << " (see the log)" << std::endl;
        status = 1;
      }
    }
  }  // the window closes before SDL does
  SDL_Quit();
  return status;
}

}  // namespace desktop
