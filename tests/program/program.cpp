#include "program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace vandrelith {
namespace {

constexpr std::string_view emulator = VANDRELITH_EMULATOR;

void write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    ASSERT_GT(written, 0);
    text.remove_prefix(usize(written));
  }
}

usize count_of_environment() {
  usize count = 0;
  while (environ[count] != nullptr) ++count;
  return count;
}

// The input is written whole before the output is read, so it must fit the pipe's buffer.
ProgramRun run(std::string program, std::string_view input, std::string_view fault) {
  EXPECT_LT(input.size(), 4096u);
  int to_child[2], from_child[2];
  EXPECT_EQ(pipe(to_child), 0);
  EXPECT_EQ(pipe(from_child), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  for (const int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }

  std::string emulator_path(emulator);
  std::vector<std::string> environment(environ, environ + count_of_environment());
  if (!fault.empty()) environment.push_back("VANDRELITH_FAULT=" + std::string(fault));
  std::vector<char*> variables;
  for (std::string& variable : environment) variables.push_back(variable.data());
  variables.push_back(nullptr);
  std::vector<char*> arguments;
  if (!emulator.empty()) arguments.push_back(emulator_path.data());
  arguments.push_back(program.data());
  arguments.push_back(nullptr);
  pid_t child;
  EXPECT_EQ(
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), variables.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  close(from_child[1]);

  write_all(to_child[1], input);
  close(to_child[1]);
  ProgramRun run = {};
  char buffer[1 << 16];
  for (ssize_t got; (got = read(from_child[0], buffer, sizeof buffer)) > 0;) {
    run.screen.append(buffer, usize(got));
  }
  close(from_child[0]);
  int status;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

ProgramRun run_program(std::string_view input) { return run(VANDRELITH_PROGRAM, input, ""); }

ProgramRun run_faulty_program(std::string_view input, std::string_view fault) {
  return run(VANDRELITH_FAULTY_PROGRAM, input, fault);
}

bool program_is_emulated() { return !emulator.empty(); }

usize count_of(std::string_view screen, std::string_view text) {
  usize count = 0;
  for (usize at = screen.find(text); at != screen.npos; at = screen.find(text, at + text.size())) {
    ++count;
  }
  return count;
}

}  // namespace vandrelith
