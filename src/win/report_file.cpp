#include "win/report_file.h"

#include <algorithm>

#include "win/win_api.h"

namespace tv::win {

namespace {

// "~name.tvpart" beside the name, as the program names every file it has not finished.
std::wstring PartialName(const std::wstring& path) {
  const auto cut = path.find_last_of(L"\\/");
  const auto name = cut == std::wstring::npos ? 0 : cut + 1;
  return path.substr(0, name) + L"~" + path.substr(name) + L".tvpart";
}

std::wstring ErrorText(DWORD error) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length > 0 && text != nullptr ? std::wstring(text, length) : L"";
  if (text != nullptr) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.pop_back();
  }
  return message.empty() ? L"error " + std::to_wstring(error) : message;
}

}  // namespace

std::wstring WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  const std::wstring partial = PartialName(path);
  HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ErrorText(GetLastError());
  DWORD error = ERROR_SUCCESS;
  size_t done = 0;
  while (done < bytes.size() && error == ERROR_SUCCESS) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      error = GetLastError();
      if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
    }
    done += written;
  }
  if (error == ERROR_SUCCESS && !FlushFileBuffers(file)) error = GetLastError();
  CloseHandle(file);
  if (error == ERROR_SUCCESS && !MoveFileExW(partial.c_str(), path.c_str(),
                                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
  }
  if (error != ERROR_SUCCESS) {
    DeleteFileW(partial.c_str());
    return ErrorText(error);
  }
  return {};
}

}  // namespace tv::win
