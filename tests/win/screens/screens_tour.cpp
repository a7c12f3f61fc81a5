// tidevault_screens.exe: shows tidevault.exe's windows one after another on a display and
// saves a picture of each (BMP) into the folder given as its argument, for people to compare
// with the control table: the main window at first start, a question, a critical report, the
// completion notice and the Check Cruise report of a leg with its map. scripts/
// windows-screenshots.sh runs it under Xvfb.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../desktop_operator.h"
#include "../ship_drives.h"
#include "../win_rig.h"

namespace tv::win::test {
namespace {

// Lets the windows paint, without answering anything twice.
void Settle(int milliseconds) {
  ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  MSG message;
  while (GetTickCount64() < until) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(20);
  }
}

// The window with its frame as the screen shows it, as a 24-bit BMP file. It comes to the
// front first, and the windows get time to paint and reach the display.
bool SavePicture(HWND window, const std::string& path) {
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(window);
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Settle(700);
  GdiFlush();
  RECT frame{};
  GetWindowRect(window, &frame);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  if (width <= 0 || height <= 0) return false;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY | CAPTUREBLT);
  GdiFlush();

  DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
  file.bfSize = file.bfOffBits + imageBytes;
  info.bmiHeader.biSizeImage = imageBytes;
  bool saved = false;
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    saved = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
            std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
            std::fwrite(bits, imageBytes, 1, out) == 1;
    saved = std::fclose(out) == 0 && saved;
  }
  SelectObject(memory, old);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  std::printf("%s %s\n", saved ? "saved" : "NOT saved", path.c_str());
  return saved;
}

// A leg of 40 casts along a track: one with a flash drive zip missing, four never backed up,
// two QA errors (one without a position), a warning and a deck test.
CruiseCheckReport Leg() {
  CruiseCheckReport report;
  report.cruise = "1711";
  report.at = DateTime{2017, 11, 20, 3, 12, 0};
  for (int i = 1; i <= 40; ++i) {
    CastCheckRow row;
    row.baseName = std::to_string(1711000 + i);
    for (auto& cell : row.cells) cell = {CheckState::Ok, "as the sources", ""};
    row.qa.checked = true;
    row.qa.latitude = 32.8 + 0.05 * i + 0.1 * std::sin(i / 3.0);
    row.qa.longitude = -117.3 - 0.06 * i;
    if (i >= 20 && i <= 23)
      for (auto& cell : row.cells) cell = {CheckState::Missing, "not there", ""};
    if (i == 7)
      row.cells[kCheckFlashZip] = {CheckState::Missing, "no K:\\1711SR\\1711007.zip or .7z", ""};
    if (i == 12) row.qa.Add(QaLevel::Error, "1711012.hdr: no readable time in NMEA UTC (Time)");
    if (i == 30) {
      row.qa.deckTest = true;
      row.qa.deckTestWhy = "station number 999";
    }
    if (i == 33) row.qa.Add(QaLevel::Warning, "the track from 1711032 to 1711033 needs 61.0 knots");
    if (i == 36) {
      row.qa.latitude.reset();
      row.qa.Add(QaLevel::Error, "1711036.hdr: no NMEA Latitude line");
    }
    report.rows.push_back(row);
  }
  return report;
}

// A handful of casts: one never backed up, one with a QA error, one deck test.
CruiseCheckReport Handful() {
  CruiseCheckReport report = Leg();
  report.rows.resize(6);
  for (auto& cell : report.rows[2].cells) cell = {CheckState::Missing, "not there", ""};
  report.rows[3].qa.Add(QaLevel::Error, "1711004.hdr: no NMEA Latitude line");
  report.rows[4].qa.deckTest = true;
  report.rows[4].qa.deckTestWhy = "station number 999";
  report.rows[4].qa.latitude = report.rows[3].qa.latitude;
  report.rows[4].qa.longitude = report.rows[3].qa.longitude;
  return report;
}

int Tour(const std::string& folder) {
  bool allSaved = true;
  auto save = [&](HWND window, const char* name) {
    allSaved = SavePicture(window, folder + "\\" + name + ".bmp") && allSaved;
  };

  // First start: no settings file, the window with its design defaults.
  {
    WinRig rig;
    rig.window.Load();
    Settle(500);
    save(rig.window.Handle(), "main-window-first-start");

    // A question: the batch backup finds no cast in an empty data directory.
    rig.temp.Write("d/1711SR/readme.txt", "keep\r\n");
    rig.temp.MakeDir("c/tidevault");
    rig.desk.Expect("Cast missing or skipped", [&](HWND box) {
      save(box, "message-box-question");
      Click(GetDlgItem(box, IDNO));
    });
    rig.Press(ids::kCommand1 + 3);
    // A critical report, as the header check gives it.
    rig.desk.Expect("Hdr Typo, edit & rerun!", [&](HWND box) {
      save(box, "message-box-critical");
      Click(GetDlgItem(box, IDOK));
    });
    rig.dialogs.Report(
        "The .hdr Cast# does not match the file Cast number. Edit the hdr and rerun...",
        "Hdr Typo, edit & rerun!", true);
    if (!rig.desk.Problems().empty()) std::printf("problems: %s\n", rig.desk.Problems().c_str());
  }

  // A cast backed up by "Zip Backup": the notice beside the main window.
  {
    WinRig rig;
    LayOutDrives(rig.temp);
    WriteShipSettings(rig.temp, "001", "MANUAL");
    PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
    rig.window.Load();
    rig.desk.Press("Tidevault", IDOK);
    rig.Press(ids::kCommand1 + 2);
    Settle(500);
    save(rig.window.PostIt().Handle(), "notice");
    save(rig.window.Handle(), "main-window-after-zip-backup");
  }

  // Check Cruise at the end of a leg: the table beside the map, a cast selected.
  {
    WinRig rig;
    LayOutDrives(rig.temp);
    WriteShipSettings(rig.temp, "001", "MANUAL");
    PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
    rig.window.Load();
    rig.Press(ids::kCommand1 + 4);
    FrmCheckCruise& report = rig.window.CheckCruise();
    report.ShowReport(Leg());
    SetWindowPos(report.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
    report.SelectRow(6);
    Settle(500);
    save(report.Handle(), "check-cruise-map");

    // A handful of casts, the bar of the check at its end, the cast with the QA error selected.
    report.ShowReport(Handful());
    report.ShowCheckProgress(6, 6);
    report.SelectRow(3);
    Settle(500);
    save(report.Handle(), "check-cruise-handful");
  }
  return allSaved ? 0 : 1;
}

}  // namespace
}  // namespace tv::win::test

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tidevault_screens FOLDER\n");
    return 2;
  }
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  return tv::win::test::Tour(argv[1]);
}
