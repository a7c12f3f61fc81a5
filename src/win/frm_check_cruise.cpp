#include "win/frm_check_cruise.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/captions.h"
#include "platform/dialogs.h"
#include "win/control_ids.h"
#include "win/cruise_map_control.h"
#include "win/report_file.h"
#include "win/target_list.h"
#include "win/win_dialogs.h"
#include "win/win_text.h"
#include "win/window_class.h"

namespace tv::win {

namespace {

constexpr const wchar_t* kClassName = L"TidevaultFrmCheckCruise";
constexpr int kMargin = 12;
constexpr int kGap = 6;
// The summary names every cast with a gap, the details every target of a cast: each takes a
// share of the window's height, at least a few lines, and the rest scroll.
constexpr int kSummaryLines = 3;
// What "Back Up Again" retried grows with its lines up to this many; more scroll.
constexpr int kMendedLinesMin = 2;
constexpr int kMendedLinesMax = 8;
constexpr int kDetailLines = 5;
constexpr int kSummaryShare = 6;  // a sixth of the height
constexpr int kDetailShare = 5;   // a fifth
constexpr int kMapWidth = 420;    // the map's share of the window's first width
constexpr int kQaColumn = 1 + kCheckColumnCount;
constexpr const char* kSaveFilter = "CSV files (*.csv)|*.csv|all Files (*.*)|*.*";
constexpr const char* kNoCastSelected = "Select a cast to see what was found for each target.";

std::wstring Caption(const char* text) {
  return ToWide(text);
}

// The summary with each cast that has a gap on a line of its own: easier to read down, and a
// cruise with hundreds of gaps does not keep the edit control busy wrapping one long line.
std::wstring SummaryLines(const std::string& summary) {
  std::wstring wide = ToWide(summary);
  std::wstring out;
  for (size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] == L';' && i + 1 < wide.size() && wide[i + 1] == L' ') {
      out += L"\r\n";
      ++i;
    } else {
      out += wide[i];
    }
  }
  return out;
}

bool Marked(CheckState state) {
  return state == CheckState::Missing || state == CheckState::Differs;
}

COLORREF FromRgb(unsigned rgb) {
  return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

}  // namespace

COLORREF CheckStateColour(CheckState state) {
  switch (state) {
    case CheckState::Ok:
      return RGB(0xC6, 0xEF, 0xC6);
    case CheckState::Missing:
      return RGB(0xFF, 0xC8, 0x80);
    case CheckState::Differs:
      return RGB(0xF2, 0x90, 0x90);
    case CheckState::NotChecked:
      break;
  }
  return RGB(0xDC, 0xDC, 0xDC);
}

FrmCheckCruise::FrmCheckCruise(HINSTANCE instance, Dialogs& dialogs,
                               std::function<void()> closeRequested)
    : dialogs_(dialogs), closeRequested_(std::move(closeRequested)) {
  RegisterWindowClass(instance, kClassName, &FrmCheckCruise::Procedure);
  // Unlike the fixed forms, this one may be made larger to see more casts at once.
  window_ =
      CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, Caption(captions::kCheckCruiseTitle).c_str(),
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480,
                      nullptr, nullptr, instance, this);
  BuildControls();
  CentreOnScreen(window_, 60);
  ShowReport(CruiseCheckReport{});
}

FrmCheckCruise::~FrmCheckCruise() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void FrmCheckCruise::BuildControls() {
  HFONT font = fonts_.Normal();
  lineHeight_ = TextSize(font, L"Xg").cy;
  tips_ = std::make_unique<ToolTips>(window_);
  mended_ = AddMarkedList(window_, ids::kCheckMended, font);
  ShowWindow(mended_, SW_HIDE);
  heading_ = AddControl(window_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, ids::kCheckHeading,
                        RECT{0, 0, 0, 0}, fonts_.Bold());
  problemsOnly_ = AddControl(window_, WC_BUTTONW, L"Problems only", BS_AUTOCHECKBOX | WS_TABSTOP,
                             ids::kCheckProblemsOnly, RECT{0, 0, 0, 0}, font);
  summary_ = AddControl(window_, WC_EDITW, L"",
                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                        ids::kCheckSummary, RECT{0, 0, 0, 0}, font);
  list_ = AddControl(
      window_, WC_LISTVIEWW, L"",
      LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
      ids::kCheckTable, RECT{0, 0, 0, 0}, font);
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  detail_ = AddControl(window_, WC_EDITW, L"",
                       ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                       ids::kCheckDetail, RECT{0, 0, 0, 0}, font);
  save_ = AddControl(window_, WC_BUTTONW, Caption(captions::kCheckCruiseSave),
                     BS_PUSHBUTTON | WS_TABSTOP, ids::kCheckSave, RECT{0, 0, 0, 0}, font);
  backUpAgainButton_ =
      AddControl(window_, WC_BUTTONW, Caption(captions::kBackUpAgain), BS_PUSHBUTTON | WS_TABSTOP,
                 ids::kCheckBackUpAgain, RECT{0, 0, 0, 0}, font);
  tips_->Add(backUpAgainButton_, Caption(captions::kBackUpAgainToolTip));
  againWidth_ = std::max<int>(88, TextSize(font, Caption(captions::kBackUpAgain)).cx + 24);
  again_ = AddControl(window_, WC_BUTTONW, L"Check Again", BS_PUSHBUTTON | WS_TABSTOP,
                      ids::kCheckAgain, RECT{0, 0, 0, 0}, font);
  close_ = AddControl(window_, WC_BUTTONW, L"Close", BS_PUSHBUTTON | WS_TABSTOP, ids::kCheckClose,
                      RECT{0, 0, 0, 0}, font);
  map_ = std::make_unique<CruiseMapControl>(window_, ids::kCheckMap, font,
                                            [this](int row) { SelectRow(row); });
  buttonWidth_ = std::max<int>(88, TextSize(font, Caption(captions::kCheckCruiseSave)).cx + 24);

  // Every column as wide as its title or its widest word, whatever the rows hold, so that the
  // widths need no pass over thousands of rows.
  int widestWord = 0;
  for (CheckState state :
       {CheckState::Ok, CheckState::Missing, CheckState::Differs, CheckState::NotChecked}) {
    widestWord =
        std::max<int>(widestWord, TextSize(fonts_.Bold(), Caption(CheckStateWord(state))).cx);
  }
  auto addColumn = [&](int index, const std::wstring& title, int width, int format) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = format;
    column.cx = width;
    std::wstring text = title;  // the call wants it writable
    column.pszText = text.data();
    SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&column));
  };
  int castWidth = std::max<int>(TextSize(font, L"Cast").cx, TextSize(font, L"0000000000").cx) + 20;
  addColumn(0, L"Cast", castWidth, LVCFMT_LEFT);
  int tableWidth = castWidth;
  for (int i = 0; i < kCheckColumnCount; ++i) {
    std::wstring title = Caption(kCheckColumnTitles[i]);
    int width = std::max<int>(TextSize(font, title).cx, widestWord) + 20;
    addColumn(i + 1, title, width, LVCFMT_CENTER);
    tableWidth += width;
  }
  const int qaWidth = TextSize(fonts_.Bold(), L"deck test").cx + 20;
  addColumn(kQaColumn, L"QA", qaWidth, LVCFMT_CENTER);
  tableWidth += qaWidth;
  int width = std::max(tableWidth + GetSystemMetrics(SM_CXVSCROLL) + 8, 560) + kMapWidth + kGap +
              2 * kMargin;
  // No larger than the screen's work area, less the offset it is placed at: a ship's monitor
  // may be 1024 pixels wide, and the map and the list share what there is.
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int most = area.right - area.left - 80;
  SetClientSize(window_, most > 560 ? std::min(width, most) : width,
                std::min<int>(36 * lineHeight_, std::max<int>(area.bottom - area.top - 120, 400)));
  Layout();
}

void FrmCheckCruise::Layout() {
  if (close_ == nullptr || !map_) return;  // WM_SIZE of the window's creation
  RECT client{};
  GetClientRect(window_, &client);
  const int width = std::max<int>(0, client.right - 2 * kMargin);
  const int summaryHeight =
      std::max<int>(kSummaryLines * lineHeight_, client.bottom / kSummaryShare) + 8;
  const int detailHeight =
      std::max<int>(kDetailLines * lineHeight_, client.bottom / kDetailShare) + 8;
  const int buttonHeight = lineHeight_ + 12;
  const int headingHeight = lineHeight_ + 6;
  const int boxWidth = TextSize(fonts_.Normal(), L"Problems only").cx + 32;
  int y = kMargin;
  if (hasMended_) {
    MoveWindow(mended_, kMargin, y, width, 0, FALSE);  // its width decides how lines wrap
    const int mendedHeight =
        TargetListHeight(mended_, fonts_.Normal(), kMendedLinesMin, kMendedLinesMax);
    MoveWindow(mended_, kMargin, y, width, mendedHeight, TRUE);
    y += mendedHeight + kGap;
  }
  MoveWindow(heading_, kMargin, y + 3, std::max(0, width - boxWidth - kGap), lineHeight_, TRUE);
  MoveWindow(problemsOnly_, kMargin + width - boxWidth, y, boxWidth, headingHeight, TRUE);
  y += headingHeight + kGap;
  MoveWindow(summary_, kMargin, y, width, summaryHeight, TRUE);
  y += summaryHeight + kGap;
  int bottom = client.bottom - kMargin;
  int buttonTop = bottom - buttonHeight;
  int detailTop = buttonTop - kGap - detailHeight;
  // The list keeps its columns' width where it can; the map takes the rest, at least a third.
  const int mapWidth = std::max(width / 3, std::min(kMapWidth, width / 2));
  const int listWidth = std::max(0, width - mapWidth - kGap);
  const int middleHeight = std::max(0, detailTop - kGap - y);
  MoveWindow(list_, kMargin, y, listWidth, middleHeight, TRUE);
  MoveWindow(map_->Handle(), kMargin + listWidth + kGap, y, mapWidth, middleHeight, TRUE);
  MoveWindow(detail_, kMargin, detailTop, width, detailHeight, TRUE);
  MoveWindow(save_, kMargin, buttonTop, buttonWidth_, buttonHeight, TRUE);
  MoveWindow(again_, kMargin + buttonWidth_ + kGap, buttonTop, buttonWidth_, buttonHeight, TRUE);
  MoveWindow(backUpAgainButton_, kMargin + 2 * (buttonWidth_ + kGap), buttonTop, againWidth_,
             buttonHeight, TRUE);
  MoveWindow(close_, kMargin + width - buttonWidth_, buttonTop, buttonWidth_, buttonHeight, TRUE);
}

void FrmCheckCruise::ShowMended(const std::vector<NoticeLine>& lines) {
  SetMarkedLines(mended_, lines);
  hasMended_ = !lines.empty();
  ShowWindow(mended_, hasMended_ ? SW_SHOWNA : SW_HIDE);
  Layout();
}

void FrmCheckCruise::EnableBackUpAgain(bool enabled) {
  EnableWindow(backUpAgainButton_, enabled ? TRUE : FALSE);
}

void FrmCheckCruise::ShowReport(const CruiseCheckReport& report) {
  report_ = report;
  std::wstring summary = SummaryLines(report_.Summary());
  if (WindowText(summary_) != summary) SetWindowTextW(summary_, summary.c_str());
  std::wstring heading = ToWide(report_.Heading());
  if (WindowText(heading_) != heading) SetWindowTextW(heading_, heading.c_str());
  map_->SetReport(&report_);
  ShowRows();
}

// The list's items anew: every row of the report, or those with a problem.
void FrmCheckCruise::ShowRows() {
  const bool only = SendMessageW(problemsOnly_, BM_GETCHECK, 0, 0) == BST_CHECKED;
  shown_.clear();
  for (size_t row = 0; row < report_.rows.size(); ++row)
    if (!only || report_.rows[row].HasProblem()) shown_.push_back(row);
  // A selection of the old items would point at another cast, or past the end, of the new.
  LVITEMW none{};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  SendMessageW(list_, LVM_SETITEMCOUNT, static_cast<WPARAM>(shown_.size()), 0);
  InvalidateRect(list_, nullptr, TRUE);
  ShowDetail();
}

void FrmCheckCruise::SetProblemsOnly(bool only) {
  const int row = SelectedRow();
  SendMessageW(problemsOnly_, BM_SETCHECK, only ? BST_CHECKED : BST_UNCHECKED, 0);
  ShowRows();
  SelectRow(row);
}

int FrmCheckCruise::SelectedRow() const {
  const int item = static_cast<int>(
      SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (item < 0 || static_cast<size_t>(item) >= shown_.size()) return -1;
  return static_cast<int>(shown_[static_cast<size_t>(item)]);
}

void FrmCheckCruise::SelectRow(int row) {
  const auto at = std::find(shown_.begin(), shown_.end(), static_cast<size_t>(row));
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  if (row < 0 || at == shown_.end()) {
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&state));
    return;
  }
  const auto item = static_cast<WPARAM>(at - shown_.begin());
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list_, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
  SendMessageW(list_, LVM_ENSUREVISIBLE, item, FALSE);
}

std::wstring FrmCheckCruise::CellText(size_t item, int column) const {
  if (item >= shown_.size()) return {};
  const CastCheckRow& cast = report_.rows[shown_[item]];
  if (column == 0) return ToWide(cast.baseName);
  if (column == kQaColumn) return ToWide(cast.qa.Word());
  if (column < 1 || column > kCheckColumnCount) return {};
  return Caption(CheckStateWord(cast.cells[static_cast<size_t>(column - 1)].state));
}

// The selected cast, what failed first, a line each.
void FrmCheckCruise::ShowDetail() {
  const int row = SelectedRow();
  map_->SetSelectedRow(row);
  std::string text = kNoCastSelected;
  if (row >= 0) {
    text = CastDetail(report_.rows[static_cast<size_t>(row)]);
    if (!text.empty() && text.back() == '\n') text.pop_back();
  }
  std::wstring wide = WithCrLf(ToWide(text));
  if (WindowText(detail_) != wide) SetWindowTextW(detail_, wide.c_str());
}

void FrmCheckCruise::SaveReport() {
  std::wstring filter = Win32FileFilter(kSaveFilter);
  std::wstring title = Caption(captions::kCheckCruiseSave);
  std::vector<wchar_t> chosen(32768, L'\0');
  std::copy_n(suggestedFileName_.begin(), std::min(suggestedFileName_.size(), chosen.size() - 1),
              chosen.begin());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = window_;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = chosen.data();
  dialog.nMaxFile = static_cast<DWORD>(chosen.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = L"csv";
  // The program keeps working in its own directory whatever folder the operator browses to.
  dialog.Flags =
      OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&dialog)) return;

  std::wstring path = chosen.data();
  std::wstring error = WriteWholeFile(path, report_.Csv());
  if (!error.empty()) {
    dialogs_.Report("The report could not be saved to " + FromWide(path) + ": " + FromWide(error),
                    captions::kCheckCruiseTitle, true);
  }
}

void FrmCheckCruise::SetVisible(bool visible) {
  if (visible == IsVisible()) return;
  ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
  if (visible) {
    SetForegroundWindow(window_);
    SetFocus(list_);
  }
}

LRESULT CALLBACK FrmCheckCruise::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  FrmCheckCruise* self = OwnerOf<FrmCheckCruise>(window, message, lParam);
  if (self != nullptr && self->window_ == window) return self->Handle(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FrmCheckCruise::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize.x = 420;
      limits->ptMinTrackSize.y = 20 * lineHeight_;
      return 0;
    }
    case WM_NOTIFY:
      return Notify(*reinterpret_cast<const NMHDR*>(lParam), lParam);
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == ids::kCheckSave) {
          SaveReport();
          return 0;
        }
        if (LOWORD(wParam) == ids::kCheckBackUpAgain) {
          if (backUpAgain_) backUpAgain_();
          return 0;
        }
        if (LOWORD(wParam) == ids::kCheckAgain) {
          if (checkAgain_) checkAgain_();
          return 0;
        }
        if (LOWORD(wParam) == ids::kCheckProblemsOnly) {
          SetProblemsOnly(SendMessageW(problemsOnly_, BM_GETCHECK, 0, 0) == BST_CHECKED);
          return 0;
        }
        // Escape comes as IDCANCEL.
        if (LOWORD(wParam) == ids::kCheckClose || LOWORD(wParam) == IDCANCEL) {
          closeRequested_();
          return 0;
        }
      }
      break;
    case WM_CLOSE:
      // The main window keeps the model and decides; the close box means Close.
      closeRequested_();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT FrmCheckCruise::Notify(const NMHDR& header, LPARAM lParam) {
  if (header.hwndFrom != list_) return 0;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
      if ((info->item.mask & LVIF_TEXT) != 0 && info->item.pszText != nullptr &&
          info->item.cchTextMax > 0) {
        std::wstring text = CellText(static_cast<size_t>(info->item.iItem), info->item.iSubItem);
        lstrcpynW(info->item.pszText, text.c_str(), info->item.cchTextMax);
      }
      return 0;
    }
    case LVN_ITEMCHANGED:
      ShowDetail();
      return 0;
    case NM_CUSTOMDRAW:
      return CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    default:
      return 0;
  }
}

LRESULT FrmCheckCruise::CustomDraw(NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      // A selected row keeps its cells' colours: the list would paint them all over in the
      // selection's colour. The base name shows the selection instead.
      selectedItem_ =
          (draw.nmcd.uItemState & CDIS_SELECTED) != 0 ? static_cast<int>(draw.nmcd.dwItemSpec) : -1;
      draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const size_t item = static_cast<size_t>(draw.nmcd.dwItemSpec);
      if (item >= shown_.size()) return CDRF_DODEFAULT;
      const CastCheckRow& cast = report_.rows[shown_[item]];
      if (draw.iSubItem == 0) {
        const bool selected = static_cast<int>(item) == selectedItem_;
        draw.clrText = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : CLR_DEFAULT;
        draw.clrTextBk = selected ? GetSysColor(COLOR_HIGHLIGHT) : CLR_DEFAULT;
        SelectObject(draw.nmcd.hdc, selected ? fonts_.Bold() : fonts_.Normal());
        return CDRF_NEWFONT;
      }
      if (draw.iSubItem == kQaColumn) {
        draw.clrText = RGB(0, 0, 0);
        draw.clrTextBk = FromRgb(cast.qa.CellRgb());
        SelectObject(draw.nmcd.hdc, cast.qa.HasError() ? fonts_.Bold() : fonts_.Normal());
        return CDRF_NEWFONT;
      }
      if (draw.iSubItem < 1 || draw.iSubItem > kCheckColumnCount) return CDRF_DODEFAULT;
      const CheckCell& cell = cast.cells[static_cast<size_t>(draw.iSubItem - 1)];
      // Dark words on the light colours whatever the desktop's colours.
      draw.clrText = RGB(0, 0, 0);
      draw.clrTextBk = CheckStateColour(cell.state);
      SelectObject(draw.nmcd.hdc, Marked(cell.state) ? fonts_.Bold() : fonts_.Normal());
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

}  // namespace tv::win
