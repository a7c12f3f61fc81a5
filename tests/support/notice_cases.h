#pragma once

// The completion notices every front end must show alike: the same models, and what the operator
// reads on each, written out here rather than taken from the functions that make them, so that
// a wrong verdict, mark or countdown fails the terminal, the Qt window and the Win32 window.

#include <ostream>
#include <string>
#include <vector>

#include "app/window_models.h"

namespace tv::test {

// How a line stands out in a window. In the text itself the mark says the same.
enum class Emphasis {
  Plain,    // a target made, a note, a sentence
  Heading,  // bold: a cast's heading, "Still pending:"
  Alarm,    // bold and red: failed or pending
};

struct ExpectedLine {
  std::string text;
  Emphasis emphasis = Emphasis::Plain;
};

struct NoticeCase {
  const char* name;
  PostItWindow notice;
  // Titled "CTD Data Backed Up Successfully", with its fixed notes and fields; otherwise "CTD
  // Backup Incomplete" with its own notes.
  bool complete;
  std::string verdict;
  std::vector<ExpectedLine> lines;
  std::string countdown;  // empty: none shown
};

inline std::ostream& operator<<(std::ostream& out, const NoticeCase& c) {
  return out << c.name;
}

namespace notice_detail {

inline TargetResult Made(const std::string& label, const std::string& path,
                         const std::string& detail = "verified (7 files)") {
  return {label, path, true, detail};
}

// Every target of an automatic run of one cast, made.
inline CastTargets Backed(const std::string& cast, const std::string& next) {
  return {"1711" + cast,
          {Made("Local zip", "C:\\TEMP\\1711" + cast + ".zip"),
           Made("Flash drive zip", "K:\\1711SR\\1711" + cast + ".zip"),
           Made("Cruise zip", "Q:\\CODES\\2017\\1711\\1711" + cast + ".zip"),
           Made("Sample log", "Q:\\CODES\\2017\\1711\\LOGS\\1711" + cast + ".Log", "written"),
           Made("Settings", "c:\\tidevault\\tidevault.cfg", "next cast " + next)}};
}

inline std::vector<ExpectedLine> BackedLines(const std::string& cast, const std::string& next) {
  return {
      {"Cast 1711" + cast + ":", Emphasis::Heading},
      {"[OK]      Local zip: C:\\TEMP\\1711" + cast + ".zip - verified (7 files)"},
      {"[OK]      Flash drive zip: K:\\1711SR\\1711" + cast + ".zip - verified (7 files)"},
      {"[OK]      Cruise zip: Q:\\CODES\\2017\\1711\\1711" + cast + ".zip - verified (7 files)"},
      {"[OK]      Sample log: Q:\\CODES\\2017\\1711\\LOGS\\1711" + cast + ".Log - written"},
      {"[OK]      Settings: c:\\tidevault\\tidevault.cfg - next cast " + next}};
}

inline PostItWindow Notice(std::vector<CastTargets> casts, bool complete,
                           std::vector<PendingTarget> pending = {}) {
  PostItWindow notice;
  notice.Loaded = true;
  notice.Visible = true;
  notice.Text1 = {"C:\\TEMP\\1711002.zip", "K:\\1711SR\\1711002.zip",
                  "Q:\\CODES\\2017\\1711\\LOGS\\1711002.Log", "D:\\1711SR\\1711002.prn"};
  notice.Complete = complete;
  notice.Casts = std::move(casts);
  notice.StillPending = std::move(pending);
  // The timer runs after every automatic run; only a complete notice shows it.
  notice.SecondsLeft = 30;
  return notice;
}

template <typename T>
std::vector<T> Joined(std::vector<T> first, const std::vector<T>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline const char* kRetryLine =
    "What is marked [FAILED] or [PENDING] is tried again at the next start (Ctrl+Alt+B), or now "
    "by Check Cruise's \"Back Up Again\".";

}  // namespace notice_detail

inline const std::vector<NoticeCase>& NoticeCases() {
  using namespace notice_detail;
  static const std::vector<NoticeCase> cases = [] {
    std::vector<NoticeCase> table;

    table.push_back({"CompleteOneCast", Notice({Backed("002", "003")}, true), true,
                     "SAFE: cast 1711002 backed up", BackedLines("002", "003"),
                     "Closes by itself in 30 s"});

    // A forgotten press: the run caught up with the cast after the settings' one.
    table.push_back(
        {"CatchUpOfTwoCastsComplete", Notice({Backed("002", "003"), Backed("003", "004")}, true),
         true, "SAFE: casts 1711002, 1711003 backed up",
         Joined(BackedLines("002", "003"), BackedLines("003", "004")), "Closes by itself in 30 s"});

    CastTargets flashFull = Backed("002", "003");
    flashFull.targets[1] = {"Flash drive zip", "K:\\1711SR\\1711002.zip", false,
                            "7za exit 2: No space left on device"};
    std::vector<ExpectedLine> flashFullLines = BackedLines("002", "003");
    flashFullLines[2] = {
        "[FAILED]  Flash drive zip: K:\\1711SR\\1711002.zip - FAILED: 7za exit 2: No space left "
        "on device",
        Emphasis::Alarm};
    flashFullLines.push_back({kRetryLine});
    table.push_back({"OneFailedTarget", Notice({flashFull}, false), false,
                     "NOT BACKED UP: cast 1711002 - 1 target pending", flashFullLines, ""});

    // An input the cast does not have: said, and nothing is pending.
    CastTargets noBl = Backed("002", "003");
    noBl.targets.insert(
        noBl.targets.begin() + 3,
        {"Print file", "D:\\1711SR\\1711002.prn", true,
         "Cant Find D:\\1711SR\\1711002.bl; written with the .hdr lines only", true});
    std::vector<ExpectedLine> noBlLines = BackedLines("002", "003");
    noBlLines.insert(noBlLines.begin() + 4,
                     {"[NOTE]    Print file: D:\\1711SR\\1711002.prn - warning: Cant Find "
                      "D:\\1711SR\\1711002.bl; written with the .hdr lines only"});
    table.push_back({"AWarningOnlyIsComplete", Notice({noBl}, true), true,
                     "SAFE: cast 1711002 backed up - 1 note below", noBlLines,
                     "Closes by itself in 30 s"});

    // This run's cast is safe, but earlier casts still wait for the network drive: not a word
    // of success.
    const std::vector<PendingTarget> away = {
        {"1711001", "Cruise zip", "Q:\\CODES\\2017\\1711\\1711001.zip", "D:\\1711SR\\",
         "2017-10-20 17:49:58", "Q:\\CODES\\2017\\1711\\ is not there"},
        {"1711002", "Cruise zip", "Q:\\CODES\\2017\\1711\\1711002.zip", "D:\\1711SR\\", "",
         "Q:\\CODES\\2017\\1711\\ is not there"}};
    std::vector<ExpectedLine> awayLines = BackedLines("003", "004");
    awayLines.push_back({"Still pending:", Emphasis::Heading});
    awayLines.push_back(
        {"[PENDING] 1711001 Cruise zip: Q:\\CODES\\2017\\1711\\1711001.zip - "
         "Q:\\CODES\\2017\\1711\\ is not there (last tried 2017-10-20 17:49:58)",
         Emphasis::Alarm});
    awayLines.push_back(
        {"[PENDING] 1711002 Cruise zip: Q:\\CODES\\2017\\1711\\1711002.zip - "
         "Q:\\CODES\\2017\\1711\\ is not there",
         Emphasis::Alarm});
    awayLines.push_back({kRetryLine});
    table.push_back({"EarlierCastsStillPendingWithTheRunComplete",
                     Notice({Backed("003", "004")}, true, away), false,
                     "NOT BACKED UP: casts 1711001, 1711002 - 2 targets pending", awayLines, ""});
    return table;
  }();
  return cases;
}

}  // namespace tv::test
