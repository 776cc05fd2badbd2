// The entries that name directories: where the digits go, and the swap disks.

#include "frontend/custom_menu.h"
#include "frontend/settings.h"
#include "platform/file.h"
#include "runtime/console.h"
#include "runtime/heap_string.h"

namespace vandrelith {
namespace {

constexpr usize max_path_length = 1023;

// A null list counts as empty, because menu_swap_disks creates the list only for the first path it
// accepts.
bool already_listed(const SwapDiskList* list, const char16_t* path) {
  for (u32 i = 0; list != nullptr && i < list->count; ++i) {
    if (platform::same_directory(list->paths[i], path)) return true;
  }
  return false;
}

}  // namespace

void menu_output_path(ComputeSettings* settings) {
  print("Enter the path to write the digits to. (e.g. \"C:\" or \"C:/temp\" )\n\n");
  std::u16string path;
  for (;;) {
    print("Path: ");
    path = read_line(max_path_length);
    if (check_output_path(path.c_str())) break;
    print("Error: Unable to write to path.\n");
  }
  // The old path is given up only after a new one has passed the check. The record needs a heap
  // copy, since the local string ends with this function.
  heap_aligned_free(settings->output_path);
  settings->output_path = heap_wcsdup(nullptr, path.c_str());
}

// A path that cannot be written, or that names a disk already listed, is dropped without a word.
void menu_swap_disks(ComputeSettings* settings) {
  // The old list goes before the count is asked for, so an answer of 0 leaves a null list and a
  // count of 0, which the settings screen shows as the default path.
  release_swap_disks(settings);
  print("Enter the # of disks you wish to use:\n\n");
  const u32 count = prompt_number<u32>("Disks (zero will use one disk at the default path): ");
  print("\n");
  print(
      "Please enter the paths of each disk: (e.g. \"C:\" or \"C:/temp\" )\n"
      "Note: For maximum efficiency:\n"
      "        1 - The paths MUST be on separate physical disks.\n"
      "        2 - Each disk should be identical. (speed, size, brand...)\n"
      "        3 - Ideally, (though not required), the disks should be empty.\n"
      "\n");
  // The number shown counts prompts, not accepted paths. If 3 disks are asked for and the second
  // path is dropped, the prompts are still 0, 1 and 2, and swap_disk_count ends at 2.
  for (u32 i = 0; i < count; ++i) {
    print("Path ");
    print_uint(i);
    print(": ");
    const std::u16string path = read_line(max_path_length);
    if (!check_output_path(path.c_str()) ||
        already_listed(settings->swap_disk_list, path.c_str())) {
      continue;
    }
    if (settings->swap_disk_list == nullptr) {
      settings->swap_disk_list = heap_array<SwapDiskList>(nullptr, 1);
      *settings->swap_disk_list = {};
    }
    swap_disk_list_add(settings->swap_disk_list, path.c_str());
    // Must rise together with the list: the settings screen reads this count, while already_listed
    // reads the list's own.
    ++settings->swap_disk_count;
  }
  print("\n");
}

}  // namespace vandrelith
