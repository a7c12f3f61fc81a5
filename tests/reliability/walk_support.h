#pragma once

// Helpers of the fault walk: snapshots of folders, the operation log of the fault plan read
// back, and a watchdog that turns a hang into a failure.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "text/text_ops.h"

namespace tv::test {

inline std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const auto& text : texts) joined += (joined.empty() ? "" : " | ") + text;
  return joined;
}

inline bool AnyStartsWith(const std::vector<std::string>& texts, const std::string& start) {
  for (const auto& text : texts)
    if (text.rfind(start, 0) == 0) return true;
  return false;
}

// Every regular file below root (relative path -> bytes).
inline std::map<std::string, std::string> FilesBelow(const std::string& root) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file())
      files[std::filesystem::relative(it->path(), root).generic_string()] =
          ReadFileBytes(it->path().string());
  }
  return files;
}

// Whether a file's name is the one the program writes a file under before it moves it into
// place (PartialName: "~" + name + ".tvpart").
inline bool IsPartialName(const std::string& path) {
  const std::string name = path.substr(path.find_last_of("\\/") + 1);
  return name.size() > 8 && name.front() == '~' && EndsWith(name, ".tvpart");
}

// The final name of a partial file ("~1711001.prn.tvpart" gives "1711001.prn").
inline std::string FinalName(const std::string& name) {
  return name.substr(1, name.size() - 1 - std::strlen(".tvpart"));
}

// Files the program writes before moving them into place, left below root.
inline std::vector<std::string> PartialFilesBelow(const std::string& root) {
  std::vector<std::string> partial;
  for (const auto& [name, bytes] : FilesBelow(root))
    if (IsPartialName(name)) partial.push_back(name);
  return partial;
}

// "kind what" as the fault plan logs an operation.
inline std::string KindOf(const std::string& operation) {
  return operation.substr(0, operation.find(' '));
}
inline std::string WhatOf(const std::string& operation) {
  const auto blank = operation.find(' ');
  return blank == std::string::npos ? "" : operation.substr(blank + 1);
}

// The file names an operation is about: the last component of each path, without the suffix
// of a file written beside its final name.
inline std::vector<std::string> NamesIn(const std::string& operation) {
  std::vector<std::string> paths;
  std::string what = WhatOf(operation);
  const std::string kind = KindOf(operation);
  if (kind == "launch") {
    paths.push_back(what.substr(0, what.find(' ')));
  } else if (const auto arrow = what.find(" -> "); arrow != std::string::npos) {
    paths.push_back(what.substr(0, arrow));
    paths.push_back(what.substr(arrow + 4));
  } else {
    paths.push_back(what);
  }
  std::vector<std::string> names;
  for (std::string path : paths) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    if (IsPartialName(name)) name = FinalName(name);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

inline bool NamedInAMessage(const std::string& operation,
                            const std::vector<std::string>& messages) {
  for (const auto& name : NamesIn(operation))
    for (const auto& message : messages)
      if (Lower(message).find(Lower(name)) != std::string::npos) return true;
  return false;
}

// Whether the failure of operation number n (1-based) of the log may pass without a message of
// its own (see the list at the top of fault_walk_test.cpp).
inline bool MayPassSilently(const std::vector<std::string>& log, int n) {
  const std::string& operation = log[n - 1];
  const std::string kind = KindOf(operation);
  const std::string what = WhatOf(operation);
  // A directory query or listing reads as "not there": the program does what it does for a
  // missing file.
  if (kind == "query" || kind == "list") return true;
  // A written archive is read for its digest only to spare testing one that is the same as an
  // archive of the cast already checked, and to give its bytes to the cast's other targets:
  // unread, it is tested and listed in full, and the other targets write their own.
  if (kind == "read" &&
      (EndsWithNoCase(what, ".zip.tvpart") || EndsWithNoCase(what, ".7z.tvpart")))
    return true;
  // Whether the print file (written beside its name) has been opened yet.
  bool printFileOpened = false;
  for (int i = 0; i < n - 1; ++i) {
    if (KindOf(log[i]) == "open" && EndsWithNoCase(log[i], ".prn.tvpart")) printFileOpened = true;
  }
  if ((kind == "open" || kind == "read") && what.size() > 4 &&
      what.compare(what.size() - 4, 4, ".hdr") == 0 && !printFileOpened)
    return true;
  return false;
}

// Ends the test program with a message when a run takes longer than its limit: a hang would
// otherwise stop the whole suite.
class Watchdog {
 public:
  Watchdog(std::chrono::seconds limit, std::string label)
      : label_(std::move(label)), thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) Fire("hung");
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    thread_.join();
  }
  void Fire(const std::string& reason) {
    std::fprintf(stderr, "fault walk: %s: %s\n", label_.c_str(), reason.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }

 private:
  std::string label_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace tv::test
