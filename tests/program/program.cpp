// Starts the built program with pipes for its standard input and output, and the tables that the
// menu tests share: every algorithm that Custom Compute reaches, and its digit files.

#include "program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "support/reference_digits.h"

// POSIX leaves this declaration to the program. It must stay outside the namespace, or it would
// name a different variable.
extern char** environ;

namespace vandrelith {
namespace {

// The build defines the macro as a string; an empty one means that the program is started
// directly.
constexpr std::string_view emulator = VANDRELITH_EMULATOR;

// A single write may take just part of the text, so the loop drops what was taken and goes on. A
// failed ASSERT leaves this function alone, which is why it returns void; the caller carries on.
void write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    ASSERT_GT(written, 0);
    text.remove_prefix(usize(written));
  }
}

// The environment ends with a null pointer, which is not counted.
usize count_of_environment() {
  usize count = 0;
  while (environ[count] != nullptr) ++count;
  return count;
}

// The input is written whole before the output is read, so it must fit the pipe's buffer. With a
// `done`, standard error joins the screen and the program is killed as soon as `done` holds.
ProgramRun run(std::string program, std::string_view input, std::string_view fault,
               const StopWhen& done = {}) {
  // A larger input could block this process in write while the child is itself blocked writing a
  // screen that nobody reads yet.
  EXPECT_LT(input.size(), 4096u);
  int to_child[2], from_child[2];
  EXPECT_EQ(pipe(to_child), 0);
  EXPECT_EQ(pipe(from_child), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order they are added, so the ends are copied to the
  // standard descriptors before the originals are closed.
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  if (done) posix_spawn_file_actions_adddup2(&actions, from_child[1], STDERR_FILENO);
  // If the child kept its own copy of the writing end of its input, it would never see the end of
  // that input.
  for (const int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }

  // The argument list needs writable, null-terminated strings, so the emulator's path is copied
  // from its constant.
  std::string emulator_path(emulator);
  std::vector<std::string> environment(environ, environ + count_of_environment());
  if (!fault.empty()) environment.push_back("VANDRELITH_FAULT=" + std::string(fault));
  std::vector<char*> variables;
  // Pointers are taken only once the list of strings is complete, because a later push_back could
  // move the strings and leave the pointers dangling.
  for (std::string& variable : environment) variables.push_back(variable.data());
  variables.push_back(nullptr);
  std::vector<char*> arguments;
  // With an emulator, it becomes the command to run and the program its first argument. Either way
  // arguments[0] is what gets started.
  if (!emulator.empty()) arguments.push_back(emulator_path.data());
  arguments.push_back(program.data());
  arguments.push_back(nullptr);
  pid_t child;
  EXPECT_EQ(
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), variables.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up the child's ends. With from_child[1] still open here, the read loop
  // would wait forever after the child had ended.
  close(to_child[0]);
  close(from_child[1]);

  write_all(to_child[1], input);
  // Closing the pipe is what ends the child's input.
  close(to_child[1]);
  ProgramRun run = {};
  char buffer[1 << 16];
  for (ssize_t got; (got = read(from_child[0], buffer, sizeof buffer)) > 0;) {
    run.screen.append(buffer, usize(got));
    // The test gets the whole screen so far, not just the latest piece, because a line may be
    // split over two reads.
    if (done && done(run.screen)) {
      kill(child, SIGKILL);
      break;
    }
  }
  close(from_child[0]);
  int status;
  // Waiting also reaps the child, whether it ended by itself or was killed.
  EXPECT_EQ(waitpid(child, &status, 0), child);
  // An exit status is never negative, so -1 stands apart as the mark of a program ended by a
  // signal.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

ProgramRun run_program(std::string_view input) { return run(VANDRELITH_PROGRAM, input, ""); }

ProgramRun run_faulty_program(std::string_view input, std::string_view fault) {
  return run(VANDRELITH_FAULTY_PROGRAM, input, fault);
}

ProgramRun run_program_until(std::string_view input, const StopWhen& done) {
  return run(VANDRELITH_PROGRAM, input, "", done);
}

ProgramRun run_faulty_program_until(std::string_view input, std::string_view fault,
                                    const StopWhen& done) {
  return run(VANDRELITH_FAULTY_PROGRAM, input, fault, done);
}

bool program_is_emulated() { return !emulator.empty(); }

usize count_of(std::string_view screen, std::string_view text) {
  usize count = 0;
  // The search goes on behind each match, so matches do not overlap: "aa" occurs once in "aaa".
  // The text must not be empty, since its length is the step forward.
  for (usize at = screen.find(text); at != screen.npos; at = screen.find(text, at + text.size())) {
    ++count;
  }
  return count;
}

// In the choices, 1 and a number pick the constant, and 2 and a number the algorithm. A part is
// left out where the default already fits: Pi with Ramanujan needs just "2\n2\n". Sqrt(n) also
// asks for n, here 2. Rows that verify name two algorithms, as each writes its own files. The
// views point to literals, so they outlive the returned vector.
std::vector<DispatchRow> dispatch_rows() {
  return {
      {"1\n0\n2\n", "sqrt2", "Sqrt(2)", {"Newton"}, "sqrt2"},
      {"1\n1\n", "golden", "Golden Ratio", {"Newton"}, "golden"},
      {"1\n2\n", "e", "e", {"exp(1)"}, "e_exp1"},
      {"1\n2\n2\n2\n", "e", "e", {"exp(-1)"}, "e_exp_minus1"},
      {"1\n2\n2\n3\n", "e", "e", {"Computation", "Verification"}, "e_verify"},
      {"1\n3\n", "pi", "Pi", {"Chudnovsky"}, "pi_chudnovsky"},
      {"2\n2\n", "pi", "Pi", {"Ramanujan"}, "pi_ramanujan"},
      {"1\n4\n", "log2", "Log(2)", {"Machin1"}, "log2_machin1"},
      {"1\n4\n2\n2\n", "log2", "Log(2)", {"Machin2"}, "log2_machin2"},
      {"1\n4\n2\n3\n", "log2", "Log(2)", {"Computation", "Verification"}, "log2_verify"},
      {"1\n5\n", "log10", "Log(10)", {"Machin1"}, "log10_machin1"},
      {"1\n5\n2\n2\n", "log10", "Log(10)", {"Machin2"}, "log10_machin2"},
      {"1\n5\n2\n3\n", "log10", "Log(10)", {"Computation", "Verification"}, "log10_verify"},
      {"1\n8\n", "zeta3", "Zeta(3)", {"Amdeberhan-Zeiberger Formula 2"}, "zeta3_az2"},
      {"1\n8\n2\n2\n", "zeta3", "Zeta(3)", {"Amdeberhan-Zeiberger Formula 1"}, "zeta3_az1"},
      {"1\n9\n", "catalan", "Catalan", {"Lupas"}, "catalan_lupas"},
      {"1\n9\n2\n2\n", "catalan", "Catalan", {"Ramanujan"}, "catalan_ramanujan"},
      {"1\n10\n", "euler", "Euler's Constant", {"Brent-McMillan (Refined)"}, "euler_refined"},
      {"1\n10\n2\n2\n", "euler", "Euler's Constant", {"Brent-McMillan"}, "euler_bm"},
      {"1\n10\n2\n3\n",
       "euler",
       "Euler's Constant",
       {"Computation", "Verification"},
       "euler_verify"},
  };
}

void expect_files(const DispatchRow& row, u64 digits) {
  for (const std::string_view algorithm : row.algorithms) {
    const std::string stem = std::string(row.constant) + " - %s - " + std::string(algorithm);
    const auto file = [&](std::string_view radix) {
      // Works on a copy, as replace changes the string and the stem is used for both radixes:
      // "Log(2) - %s - Machin1" gives "Log(2) - Dec - Machin1.txt" and then the Hex name.
      std::string name = stem;
      return read_file(name.replace(name.find("%s"), 2, radix) + ".txt");
    };
    SCOPED_TRACE(stem);
    expect_reference_digits(reference_digits(row.reference, digits), file("Dec"), file("Hex"));
  }
}

}  // namespace vandrelith
