#include "platform/directory_names.h"

namespace tv {

namespace {

std::string KeyOf(const std::string& directory) {
  std::string key = directory;
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

}  // namespace

std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

std::optional<std::string> DirectoryNames::Find(const std::string& directory,
                                                const DirectoryStamp& stamp,
                                                std::string_view name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto known = directories_.find(KeyOf(directory));
  if (known == directories_.end() || !(known->second.stamp == stamp)) return std::nullopt;
  const auto match = known->second.byFolded.find(FoldCase(name));
  return match == known->second.byFolded.end() ? std::string() : match->second;
}

void DirectoryNames::Learn(const std::string& directory, const DirectoryStamp& stamp,
                           const std::vector<std::string>& names) {
  Known known{stamp, {}};
  known.byFolded.reserve(names.size());
  for (const std::string& name : names) {
    auto [at, added] = known.byFolded.emplace(FoldCase(name), name);
    if (!added && name < at->second) at->second = name;
  }
  const std::string key = KeyOf(directory);
  std::lock_guard<std::mutex> lock(mutex_);
  if (directories_.size() >= kMostDirectories && !directories_.count(key)) directories_.clear();
  directories_[key] = std::move(known);
}

void DirectoryNames::Forget(const std::string& directory) {
  std::lock_guard<std::mutex> lock(mutex_);
  directories_.erase(KeyOf(directory));
}

}  // namespace tv
