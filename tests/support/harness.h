// What tests of every floor need: a console to talk to, a heap and a directory to work in.

#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/heap.h"

namespace vandrelith {

// Everything that `action` prints.
std::string output_of(const std::function<void()>& action);

// Makes `text` the whole of standard input from now on.
void set_input(std::string_view text);

// Expects the statement to end the process with `status`, having printed `text` somewhere.
#define EXPECT_STOP(statement, status, text) \
  EXPECT_EXIT(                               \
      {                                      \
        ::vandrelith::prepare_to_stop();     \
        statement;                           \
      },                                     \
      ::testing::ExitedWithCode(status), ::testing::HasSubstr(text))
void prepare_to_stop();

// A top-level heap, filled with rubbish, that must be empty again at the end of its scope.
struct TestHeap {
  AllocationHeap record;

  explicit TestHeap(u64 bytes);
  TestHeap(const TestHeap&) = delete;
  ~TestHeap();

  operator AllocationHeap*() { return &record; }
};

// A fresh directory that is the current one for the length of its scope.
struct TestDirectory {
  std::filesystem::path path;
  std::filesystem::path previous;

  TestDirectory();
  TestDirectory(const TestDirectory&) = delete;
  ~TestDirectory();

  // The files in it, at any depth.
  usize file_count() const;
};

// Expects the texts in `screen` in this order.
void expect_in_order(std::string_view screen, std::initializer_list<std::string_view> texts);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::string_view contents);

}  // namespace vandrelith
