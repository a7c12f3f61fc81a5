#pragma once

// The Windows headers the front end needs, after the platform layer's own <windows.h> so that
// its CopyFile and ReplaceFile macros stay away from FileSystem's members.
#include "platform/windows_api.h"

// clang-format off
#include <commctrl.h>
#include <commdlg.h>
// clang-format on
