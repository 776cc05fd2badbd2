// The plan of a series: its terms cut into chunks, each with the way it is to be summed.

#pragma once

#include "platform/types.h"

namespace vandrelith {

struct SeriesChunk {
  u64 precision;  // words still needed at the start
  u64 start;      // the chunk holds the terms start + 1 .. end
  u64 end;
  u32 ram_split_depth = 0;   // halvings that are summed one after the other before threads start
  u32 swap_split_depth = 0;  // halvings whose halves wait on disk
  bool disk = false;         // the chunk joins the running sum on disk
  u32 level = 0;             // 0 for exact products; above, truncated ones 2^level times as long
};

// The rows tile the terms first + 1 .. end.
struct SeriesPlan {
  u64 first;
  u64 end;
  u64 count = 0;
  SeriesChunk* rows = nullptr;  // a guarded block from malloc
  u64 capacity = 0;
};

void series_plan_push(SeriesPlan* plan, const SeriesChunk& row);
void series_plan_release(SeriesPlan* plan);

}  // namespace vandrelith
