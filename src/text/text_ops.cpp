/*
 * Small text helpers that count positions from 1 and clamp out-of-range starts and lengths instead
 * of throwing, so callers can pass positions computed from field contents. Trimming removes spaces
 * only, not tabs, and case changes touch ASCII letters only.
 */
#include "text/text_ops.h"

namespace tv {

std::string TrimLeft(const std::string& text) {
  // Text made only of blanks becomes empty.
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimRight(const std::string& text) {
  size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string Trim(const std::string& text) {
  return TrimLeft(TrimRight(text));
}

std::string Upper(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

int Find(const std::string& haystack, const std::string& needle, int start) {
  if (start < 1) start = 1;
  // A start just past the end is still searched: Find("abc", "", 4) gives 4, while a start of 5
  // gives 0.
  if (static_cast<size_t>(start - 1) > haystack.size()) return 0;
  size_t at = haystack.find(needle, static_cast<size_t>(start - 1));
  // The 0-based index from std::string is turned into a 1-based position.
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

std::string Mid(const std::string& text, int start, int length) {
  if (length <= 0) return {};
  if (start < 1) {
    // Mid("abcdef", -1, 4): positions -1 and 0 lie before the text and use up two of the four, so
    // length becomes 2 and "ab" is returned.
    length += start - 1;  // the part before the text holds nothing
    start = 1;
    if (length <= 0) return {};
  }
  size_t from = static_cast<size_t>(start - 1);
  // A start past the end gives ""; substr itself cuts a length that runs over.
  if (from >= text.size()) return {};
  return text.substr(from, static_cast<size_t>(length));
}

std::string Mid(const std::string& text, int start) {
  if (start < 1) start = 1;
  size_t from = static_cast<size_t>(start - 1);
  return from >= text.size() ? std::string() : text.substr(from);
}

std::string Left(const std::string& text, int length) {
  if (length <= 0) return {};
  // substr cuts a length longer than the text, so Left("ab", 5) is "ab".
  return text.substr(0, static_cast<size_t>(length));
}

std::string Right(const std::string& text, int length) {
  if (length <= 0) return {};
  size_t n = static_cast<size_t>(length);
  // A length at or above the size returns the whole text.
  return n >= text.size() ? text : text.substr(text.size() - n);
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  // An empty pattern would match at every position without moving on, so the text is returned
  // unchanged.
  if (from.empty()) return text;
  std::string result;
  size_t at = 0;
  while (true) {
    size_t next = text.find(from, at);
    if (next == std::string::npos) break;
    result.append(text, at, next - at);
    result += to;
    // The search resumes after the replaced match, so inserted text is never searched again:
    // ReplaceAll("aaa", "a", "aa") gives "aaaaaa".
    at = next + from.size();
  }
  result.append(text, at, std::string::npos);
  return result;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  // compare stops at the end of the text, so a prefix longer than the text never matches.
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         Lower(text.substr(text.size() - suffix.size())) == Lower(suffix);
}

std::string LinesText(const std::vector<std::string>& lines, const char* ending) {
  std::string text;
  // Every line, the last one included, gets the ending.
  for (const auto& line : lines) (text += line) += ending;
  return text;
}

}  // namespace tv
