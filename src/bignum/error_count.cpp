// The count of failed products, raised without a lock by whichever thread saw the failure.

#include "bignum/error_count.h"

#include "runtime/fatal.h"

namespace vandrelith {

std::atomic<i64> ecc_error_count = 0;

void count_ecc_error() {
  i64 count = ecc_error_count;
  do {
    if (count == ecc_disabled) fatal_hardware_error();
  } while (!ecc_error_count.compare_exchange_weak(count, count + 1));
}

}  // namespace vandrelith
