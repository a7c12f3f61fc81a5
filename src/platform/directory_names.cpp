/*
 * Caches each directory's entry names keyed by their ASCII-lowercased form, so that a
 * case-insensitive lookup costs a stamp comparison instead of a listing. Each public method holds
 * the one mutex. Learn stores a listing, and Find answers from it while the stamp matches. Note
 * patches the names inside an open scope and drops them outside one, and the last CloseScope
 * removes provisional entries.
 */
#include "platform/directory_names.h"

namespace tv {

namespace {

// Trailing slashes go but a lone "/" stays, so "/a/b/" and "/a/b" share a key.
std::string KeyOf(const std::string& directory) {
  std::string key = directory;
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

}  // namespace

void DirectoryNames::Add(std::unordered_map<std::string, Folded>& byFolded,
                         const std::string& name) {
  auto [entry, added] = byFolded.try_emplace(FoldCase(name), Folded{name});
  // A new key or the same spelling needs nothing more. Another spelling sets more and keeps the
  // lesser name, so "1.mrk" then "1.MRK" keeps "1.MRK", since 'M' sorts before 'm'.
  if (added || name == entry->second.first) return;
  entry->second.more = true;
  if (name < entry->second.first) entry->second.first = name;
}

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
  return match == known->second.byFolded.end() ? std::string() : match->second.first;
}

void DirectoryNames::Learn(const std::string& directory, const DirectoryStamp& stamp,
                           const std::vector<std::string>& names, bool provisional) {
  Known known{stamp, {}, provisional};
  known.byFolded.reserve(names.size());
  for (const std::string& name : names) Add(known.byFolded, name);
  const std::string key = KeyOf(directory);
  std::lock_guard<std::mutex> lock(mutex_);
  // At the limit, a new directory clears all entries rather than evicting one; relearning a kept
  // key never clears.
  if (directories_.size() >= kMostDirectories && !directories_.count(key)) directories_.clear();
  directories_[key] = std::move(known);
}

void DirectoryNames::Forget(const std::string& directory) {
  std::lock_guard<std::mutex> lock(mutex_);
  directories_.erase(KeyOf(directory));
}

void DirectoryNames::OpenScope() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++scopes_;
}

void DirectoryNames::CloseScope() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Extra closes are clamped to zero.
  if (--scopes_ > 0) return;
  scopes_ = 0;
  std::erase_if(directories_, [](const auto& entry) { return entry.second.provisional; });
}

bool DirectoryNames::InScope() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return scopes_ > 0;
}

void DirectoryNames::Note(const std::string& directory, const DirectoryStamp& stamp,
                          const std::string& name, bool exists) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto known = directories_.find(KeyOf(directory));
  if (known == directories_.end()) return;
  // Outside a scope the change is not applied: dropping the entry makes the next lookup list the
  // directory again.
  if (scopes_ == 0) {
    directories_.erase(known);
    return;
  }
  auto& byFolded = known->second.byFolded;
  if (exists) {
    Add(byFolded, name);
  } else if (const auto folded = byFolded.find(FoldCase(name));
             folded != byFolded.end() && name == folded->second.first) {
    if (folded->second.more) {  // which of the others comes first is not kept
      directories_.erase(known);
      return;
    }
    byFolded.erase(folded);
  }
  // The patched names now belong to the new stamp and, being provisional, leave when the last
  // scope closes.
  known->second.stamp = stamp;
  known->second.provisional = true;
}

}  // namespace tv
