/*
 * Carries out the program's dialogs on a line input and an output stream. A message prints a
 * titled text and, for a question, prompts again until it reads a recognised answer or reaches end
 * of input. The file-open dialog takes one trimmed line as the path. Progress prints each ended
 * archive at once and, at intervals, a status block for the archives still running. waiting_ and
 * lastStatusSecond_ hold one wait's state between ShowProgress calls until EndProgress clears it.
 */
#include "term/terminal_dialogs.h"

#include "text/text_ops.h"

namespace tv {

namespace {

void PrintTitle(std::ostream& out, const std::string& title) {
  if (!title.empty()) out << "== " << title << " ==\n";
}

}  // namespace

Answer TerminalDialogs::Message(const MessageRequest& request) {
  PrintTitle(out_, request.title);
  out_ << request.text << "\n";
  // An Ok box has nothing to answer, so it flushes and returns at once.
  if (request.buttons == Buttons::Ok) {
    out_.flush();
    return Answer::Ok;
  }
  const bool yesNo = request.buttons == Buttons::YesNo;
  while (true) {
    out_ << (yesNo ? "[Yes/No] > " : "[Retry/Cancel] > ") << std::flush;
    std::string line;
    if (in_.ReadLine(line, -1) != LineInput::Result::Line) {
      out_ << "\n";
      return ClosedBoxAnswer(request.buttons);
    }
    // Answers are trimmed and lowered first, so " Yes " and "RETRY" are accepted; an answer from
    // the other pair, such as "y" to Retry/Cancel, is asked again.
    const std::string answer = Lower(Trim(line));
    if (yesNo && (answer == "y" || answer == "yes")) return Answer::Yes;
    if (yesNo && (answer == "n" || answer == "no")) return Answer::No;
    if (!yesNo && (answer == "r" || answer == "retry")) return Answer::Retry;
    if (!yesNo && (answer == "c" || answer == "cancel")) return Answer::Cancel;
  }
}

std::optional<std::string> TerminalDialogs::OpenFile(const FileOpenRequest& request) {
  PrintTitle(out_, request.title);
  out_ << "Look in: " << request.initialDirectory << "\n"
       << "File name (empty to cancel) > " << std::flush;
  std::string line;
  if (in_.ReadLine(line, -1) != LineInput::Result::Line) {
    out_ << "\n";
    return std::nullopt;
  }
  std::string name = Trim(line);
  if (name.empty()) return std::nullopt;
  return name;
}

void TerminalDialogs::ProcessEvents() {
  out_.flush();
}

std::string ProgressRow(const ProgressTarget& target) {
  constexpr int kBar = 20;
  const int perMille = ProgressPerMille(target);
  // Unknown while 7za writes the archive: its size is not known until it ends.
  std::string bar(kBar, perMille < 0 ? '?' : '.');
  if (perMille >= 0) {
    // Only whole twentieths are filled, rounded down: 550 per mille fills 550 * 20 / 1000 = 11 of
    // the 20 places.
    const auto filled = static_cast<std::size_t>(perMille * kBar / 1000);
    bar.replace(0, filled, filled, '#');
  }
  return target.label + "  [" + bar + "]  " + target.state;
}

bool TerminalDialogs::ShowProgress(const WaitProgress& progress) {
  constexpr int kStatusEvery = 5;  // seconds
  // The first call of a wait prints its title and restarts the status clock at 0, so the first
  // status block comes at 5 seconds.
  if (!waiting_) {
    waiting_ = true;
    lastStatusSecond_ = 0;
    out_ << progress.title << "...\n";
  }
  if (progress.justEnded >= 0) {
    const ProgressTarget& target = progress.targets[static_cast<std::size_t>(progress.justEnded)];
    out_ << "  ended: " << target.label << ": " << target.path << " - " << target.state << "\n";
  }
  if (progress.elapsedSeconds >= lastStatusSecond_ + kStatusEvery) {
    lastStatusSecond_ = progress.elapsedSeconds;
    out_ << progress.title << ", " << progress.elapsedSeconds << " s:\n";
    for (const auto& target : progress.targets) {
      if (target.running) out_ << "  " << ProgressRow(target) << "\n";
    }
  }
  out_.flush();
  return true;
}

}  // namespace tv
