// In a fuzz tree built with g++ every object calls __sanitizer_cov_trace_pc
// on each edge. The harnesses' mutation loop (FuzzMain.cpp) defines it to
// record coverage; every other program of the tree (the game, the tools)
// links this empty weak one instead, so the whole tree builds.
extern "C" __attribute__((weak, no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {}
