/*
 * Fills a DateTime from Windows GetLocalTime, the machine's local time to the second.
 */
#include "platform/clock.h"
#include "platform/windows_api.h"

namespace tv {

DateTime SystemClock::Now() const {
  SYSTEMTIME local;
  GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace tv
