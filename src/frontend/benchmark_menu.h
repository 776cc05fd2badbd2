// "Benchmark Pi": the thread count and the size, then the validated run.

#pragma once

namespace vandrelith {

void benchmark_menu();

}  // namespace vandrelith
