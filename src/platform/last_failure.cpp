/*
 * Keeps one failure reason per calling thread in a thread-local string, which file operations note
 * or clear and callers read back.
 */
#include "platform/last_failure.h"

#include <cstring>

namespace tv {

namespace {

thread_local std::string lastFailure;

}  // namespace

const std::string& LastHostFailure() {
  return lastFailure;
}

void NoteHostFailure(std::string reason) {
  lastFailure = std::move(reason);
}

void ClearHostFailure() {
  lastFailure.clear();
}

std::string ErrnoText(int error) {
  return error == 0 ? std::string() : std::string(std::strerror(error));
}

// A reason "x" gives " (x)", ready to append to a message.
std::string WithHostReason(const std::string& reason) {
  return reason.empty() ? std::string() : " (" + reason + ")";
}

}  // namespace tv
