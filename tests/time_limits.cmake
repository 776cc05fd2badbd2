# The time limit of every test, set by ctest once a program has listed its tests: `tests` holds
# their names and `column` the build.
#
# A test that runs for several times its normal length is taken to be caught in a loop that never
# ends, as an AGM or a Newton iteration is when a wrong product keeps it from converging: it fails
# at its limit instead of holding up the whole run. The suites whose name ends in "Long" keep the
# limit of `make test-long`.
#
# The normal lengths are in seconds, each the longest of the tests for which its pattern is the
# first that matches, measured with five tests at a time on a machine shared with other builds; 0
# where those tests are skipped or not run. qemu is vandrelith32 under emulation, where the kernel
# cannot run it. When the other builds on that machine were at their busiest, the tests ran up to six
# times slower than that, and ten times as slow for one of them. A limit is therefore ten times the
# normal length, and never less than two minutes.
set(columns x64 x86 qemu asan tsan)
set(normal_lengths
  # pattern                                                          x64  x86 qemu asan tsan
  "^StressTest\\.BothWorkersPassAFullCycle"                          152  222    0    0    0
  "^StressTest\\.TwoWorkerThreads"                                     8   10    0   23  548
  "^Sweep\\.[A-Za-z]+/euler_verify$"                                  68    7  577  303  206
  "^Sweep\\.[A-Za-z]+/euler_"                                         31    5  345  203  102
  "^Sweep\\.[A-Za-z]+/catalan_"                                       21    5  210  129   75
  "^Multiply\\.ThreadsAgreeAtTheNttThresholds$"                        1    1    1    7  118
  "^(BatchBenchmark|BenchmarkPi|CustomCompute|StressTest|StressWorkers)\\."
                                                                      24   20   79   49    0
  "."                                                                  7    7   54   33   34)
set(margin 10)
set(least_limit 120)

list(FIND columns "${column}" index)
math(EXPR index "${index} + 1")
list(LENGTH normal_lengths length)
math(EXPR last_row "${length} - 6")
foreach(test IN LISTS tests)
  if(test MATCHES "Long[./]")
    continue()
  endif()
  foreach(row RANGE 0 ${last_row} 6)
    list(GET normal_lengths ${row} pattern)
    if(test MATCHES "${pattern}")
      math(EXPR at "${row} + ${index}")
      list(GET normal_lengths ${at} normal)
      break()
    endif()
  endforeach()
  math(EXPR limit "${margin} * ${normal}")
  if(limit LESS least_limit)
    set(limit ${least_limit})
  endif()
  set_tests_properties("${test}" PROPERTIES TIMEOUT ${limit})
endforeach()
