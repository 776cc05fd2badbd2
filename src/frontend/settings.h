// The operations that create, change, estimate and destroy a ComputeSettings record. They keep its
// invariants: hex_digits and words follow decimal_digits, decimal_digits is at most max_digits,
// the estimates fit the constant, algorithm, size, threads and mode, and the output format suits
// the size. Those that can refuse return the reason, or null on success; none of them prints.

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

// Swapping is offered from this precision on; below it every run is Ram Only.
inline constexpr u64 min_swap_words = 5'000'000;

// What a run reserves beyond its estimate, for the small blocks that no estimator counts.
inline constexpr u64 run_heap_margin = u64{1} << 20;

// Compression is offered from this many hexadecimal digits on.
inline constexpr u64 min_compressed_hex_digits = u64{1} << 20;

// The smallest k with 2^k threads for every processor, at most 8.
u32 default_threading_mode();

// The defaults: Pi by the Chudnovsky formula to 50,000,000 digits, in RAM, as text, here, with
// threads for every processor. Names are copied to the heap, or to malloc's when it is null.
void init_settings(AllocationHeap* heap, ComputeSettings* settings);
void destroy_settings(ComputeSettings* settings);

// Back to one swap disk at the current directory.
void release_swap_disks(ComputeSettings* settings);

// Installs the constant's names and algorithms, with algorithm 0.
void select_constant(AllocationHeap* heap, ComputeSettings* settings, ConstantId id);

// Sets memory_needed and disk_needed from the estimator of `id`, or leaves them for an id that
// names no constant.
void estimate_memory(ComputeSettings* settings, ConstantId id);

void normalize_mode(ComputeSettings* settings);
void normalize_settings(ComputeSettings* settings);

// The lowest mode whose heap, taken twice, fits the address space; Advanced Swap where neither
// does. Always Ram Only in vandrelith64.
ComputationMode mode_floor(const ComputeSettings& settings);

// The estimate of the record's run in the given mode, which the record keeps.
u64 memory_in_mode(const ComputeSettings& settings, ComputationMode mode);

// Sets n of Sqrt(n) and the names that carry it, or refuses a perfect square (keeping n but not
// the names). Does nothing for another constant.
const char* set_sqrt_operand(ComputeSettings* settings, u32 n);
const char* set_decimal_digits(ComputeSettings* settings, u64 digits);
const char* set_output_path(ComputeSettings* settings, const char16_t* path);
const char* set_computation_mode(ComputeSettings* settings, ComputationMode mode);
const char* preset_pi_benchmark(ComputeSettings* settings, u64 digits, u32 k);

// The constant by its first algorithm to `digits` at k, Ram Only, as one text file per base in the
// current directory: the Pi benchmark's run for any constant. Sqrt(n) keeps the record's n.
const char* preset_ram_only_run(ComputeSettings* settings, ConstantId id, u64 digits, u32 k);

// Whether a file can be written in the directory; null is the current one. The test file is
// removed again, and one that was there already is neither changed nor removed.
bool check_output_path(const char16_t* path);

}  // namespace vandrelith
