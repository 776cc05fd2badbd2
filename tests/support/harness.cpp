// Input is a temporary file put in place of standard input, a heap starts out filled with the byte
// 0xa5, and a test directory is a fresh one in the system's temporary directory, removed with all
// it holds at the end.

#include "support/harness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace vandrelith {

namespace fs = std::filesystem;

std::string output_of(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

void set_input(std::string_view text) {
  std::FILE* const file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  std::fflush(stdin);  // drops what is left of the previous input
  dup2(fileno(file), STDIN_FILENO);
  std::fclose(file);
  std::rewind(stdin);
}

// Death tests look at standard error only, and a pause must not wait for the developer's keyboard.
void prepare_to_stop() {
  std::fflush(stdout);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  if (isatty(STDIN_FILENO)) set_input("");
}

TestHeap::TestHeap(u64 bytes) {
  heap_create(nullptr, &record, bytes);
  std::fill(record.arena_begin, record.arena_end, std::byte{0xa5});
}

TestHeap::~TestHeap() {
  EXPECT_EQ(record.block_count, 0u) << "blocks were left in the heap";
  heap_destroy(&record);
}

TestDirectory::TestDirectory() : previous(fs::current_path()) {
  std::random_device entropy;
  do {
    path = fs::temp_directory_path() / ("vandrelith-test-" + std::to_string(entropy()));
  } while (!fs::create_directory(path));
  fs::current_path(path);
}

TestDirectory::~TestDirectory() {
  fs::current_path(previous);
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

usize TestDirectory::file_count() const {
  return std::ranges::count_if(fs::recursive_directory_iterator(path),
                               [](const auto& entry) { return !entry.is_directory(); });
}

void expect_in_order(std::string_view screen, std::initializer_list<std::string_view> texts) {
  for (const std::string_view text : texts) {
    const usize at = screen.find(text);
    ASSERT_NE(at, screen.npos) << '"' << text << "\" is not in the rest:\n" << screen;
    screen.remove_prefix(at + text.size());
  }
}

std::string read_file(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  EXPECT_TRUE(stream.is_open()) << path;
  std::ostringstream contents;
  contents << stream.rdbuf();
  return contents.str();
}

void write_file(const fs::path& path, std::string_view contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

}  // namespace vandrelith
