#pragma once

#include <string>

namespace tv {

// Why the last failed write of the calling thread failed, in the host's own words ("No space
// left on device"), kept per thread as errno is. The file system notes it when a copy, an open
// for writing, a move into place or the close of a written file fails, and clears it when one of
// them starts; callers add it to what the operator reads. Empty when no reason is known (a
// missing source, a refused fault).
const std::string& LastHostFailure();
void NoteHostFailure(std::string reason);
void ClearHostFailure();

// The C library's words for an errno value; empty for 0.
std::string ErrnoText(int error);

// " (reason)" after a text the operator reads, when a reason is known; empty otherwise.
std::string WithHostReason(const std::string& reason);

}  // namespace tv
