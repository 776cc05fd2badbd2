// Windows keeps the processor's nominal clock in the registry, as each processor's "~MHz" value.

#include <windows.h>

#include "platform/processor.h"

namespace vandrelith::platform {

u32 nominal_mhz() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return 0;
  }
  DWORD mhz = 0, type = 0, bytes = sizeof mhz;
  const LSTATUS status =
      RegQueryValueExW(key, L"~MHz", nullptr, &type, reinterpret_cast<BYTE*>(&mhz), &bytes);
  RegCloseKey(key);
  return status == ERROR_SUCCESS && type == REG_DWORD ? u32(mhz) : 0;
}

}  // namespace vandrelith::platform
