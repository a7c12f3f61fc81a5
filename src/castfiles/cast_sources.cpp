/*
 * Gathers a cast's source files from wildcard patterns and digests each one once. Match takes the
 * directory from the first pattern only, so every pattern is expected to share it, and merges
 * names from overlapping patterns into one sorted list without repeats.
 */
#include "castfiles/cast_sources.h"

#include <algorithm>

#include "platform/wildcard.h"

namespace tv {

CastSources CastSources::Match(const FileSystem& files, const std::vector<std::string>& patterns) {
  CastSources sources;
  sources.patterns = patterns;
  if (patterns.empty()) return sources;
  sources.directory = SplitPattern(patterns.front()).directory;
  for (const auto& pattern : patterns) {
    for (auto& name : files.MatchFiles(pattern)) sources.names.push_back(std::move(name));
  }
  // std::unique drops only adjacent equal names, hence the sort first; the comparison is
  // case-sensitive.
  std::sort(sources.names.begin(), sources.names.end());
  sources.names.erase(std::unique(sources.names.begin(), sources.names.end()), sources.names.end());
  return sources;
}

std::string CastSources::PatternText() const {
  std::string text;
  for (const auto& pattern : patterns) text += (text.empty() ? "" : " ") + pattern;
  return text;
}

void CastSources::Digest(FileSystem& files,
                         const std::map<std::string, FileDigest>& knownByHostPath) {
  // Equal counts return at once, without reading any file again.
  if (digests.size() == names.size()) return;
  digests.clear();
  for (const auto& name : names) {
    // An empty map skips the HostPath call for every name.
    const auto known = knownByHostPath.empty()
                           ? knownByHostPath.end()
                           : knownByHostPath.find(files.HostPath(directory + name));
    if (known != knownByHostPath.end()) {
      digests.push_back(known->second);
    } else {
      digests.push_back(files.Digest(directory + name));
    }
  }
}

}  // namespace tv
