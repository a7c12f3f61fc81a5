#pragma once

#include <string>
#include <vector>

// The small text operations the program is built from. Text is bytes: one byte, one character
// (Windows-1252), so upper-casing touches ASCII letters only and "é" (0xE9) stays as it is.
// Positions are 1-based, 0 meaning "not found", as the program's rules count them.
namespace tv {

std::string Trim(const std::string& text);  // blanks (spaces) on both sides
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);
std::string Upper(const std::string& text);  // ASCII letters only
std::string Lower(const std::string& text);  // ASCII letters only
// 1-based position of the first occurrence of needle at or after start, 0 if absent.
int Find(const std::string& haystack, const std::string& needle, int start = 1);
bool Contains(const std::string& haystack, const std::string& needle);
// Characters from 1-based start, at most length of them; safe for any start and length.
std::string Mid(const std::string& text, int start, int length);
std::string Mid(const std::string& text, int start);  // to the end
std::string Left(const std::string& text, int length);
std::string Right(const std::string& text, int length);
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);
bool StartsWith(const std::string& text, const std::string& prefix);
bool EndsWith(const std::string& text, const std::string& suffix);
// Whether text ends with suffix, ASCII letters compared without regard to case (".7Z", ".7z").
bool EndsWithNoCase(const std::string& text, const std::string& suffix);
// The lines as a file holds them, each one ended by ending (CR LF unless told otherwise).
std::string LinesText(const std::vector<std::string>& lines, const char* ending = "\r\n");

}  // namespace tv
