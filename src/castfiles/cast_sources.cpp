#include "castfiles/cast_sources.h"

namespace tv {

CastSources CastSources::Match(const FileSystem& files, const std::string& pattern) {
  CastSources sources;
  sources.pattern = pattern;
  const auto cut = pattern.find_last_of("\\/");
  sources.directory = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  sources.names = files.MatchFiles(pattern);
  return sources;
}

void CastSources::Digest(FileSystem& files) {
  if (digests.size() == names.size()) return;
  digests.clear();
  for (const auto& name : names) digests.push_back(files.Digest(directory + name));
}

}  // namespace tv
