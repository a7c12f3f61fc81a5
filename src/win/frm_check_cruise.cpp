/*
 * A resizable report window: a virtual list view, whose cell texts and colours it asks of the
 * presenter row by row, a map control beside the list, summary and detail text boxes, buttons and
 * a progress bar. The controls are created with empty rectangles, and Layout places them, again on
 * every WM_SIZE. The member presenter_ is built with this window as its view and pushes reports,
 * selections and progress into it, while clicks and selections flow back to the presenter. The
 * flag showingSelection_ keeps selection changes made in code from coming back as ItemSelected.
 * Close, Back Up Again and Check Again go to callbacks supplied from outside.
 */
#include "win/frm_check_cruise.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/captions.h"
#include "platform/dialogs.h"
#include "win/control_ids.h"
#include "win/cruise_map_control.h"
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
// The list of retried targets takes as many lines as it holds, clamped between these two counts.
constexpr int kMendedLinesMax = 8;
constexpr int kDetailLines = 5;
constexpr int kSummaryShare = 6;  // a sixth of the height
constexpr int kDetailShare = 5;   // a fifth
constexpr int kMapWidth = 420;    // the map's share of the window's first width
constexpr const char* kSaveFilter = "CSV files (*.csv)|*.csv|all Files (*.*)|*.*";

std::wstring Caption(const char* text) {
  return ToWide(text);
}

}  // namespace

FrmCheckCruise::FrmCheckCruise(HINSTANCE instance, Dialogs& dialogs,
                               std::function<void()> closeRequested, HWND beside)
    : presenter_(dialogs, *this), closeRequested_(std::move(closeRequested)), beside_(beside) {
  // The window starts at 640 by 480, and BuildControls then sets its client size.
  RegisterWindowClass(instance, kClassName, &FrmCheckCruise::Procedure);
  // Unlike the fixed forms, this one may be made larger to see more casts at once.
  window_ =
      CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, Caption(captions::kCheckCruiseTitle).c_str(),
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480,
                      nullptr, nullptr, instance, this);
  BuildControls();
  CentreOnScreen(window_, 60);
  // It starts with an empty report and an empty bar, so the controls hold consistent content
  // before any check.
  presenter_.ShowReport(CruiseCheckReport{});
  presenter_.ShowProgress(0, 0);
}

// The user data is cleared first because the messages that DestroyWindow sends still arrive at
// Procedure.
FrmCheckCruise::~FrmCheckCruise() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

// All controls start with empty rectangles because the final call to Layout gives them their
// places. The measured widths kept in members let Layout work without measuring text again.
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
  const DWORD textBox = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP;
  summary_ = AddControl(window_, WC_EDITW, L"", textBox, ids::kCheckSummary, RECT{}, font);
  list_ = AddControl(
      window_, WC_LISTVIEWW, L"",
      LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
      ids::kCheckTable, RECT{0, 0, 0, 0}, font);
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  detail_ = AddControl(window_, WC_EDITW, L"", textBox, ids::kCheckDetail, RECT{}, font);
  const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
  save_ = AddControl(window_, WC_BUTTONW, Caption(captions::kCheckCruiseSave), button,
                     ids::kCheckSave, RECT{}, font);
  backUpAgainButton_ = AddControl(window_, WC_BUTTONW, Caption(captions::kBackUpAgain), button,
                                  ids::kCheckBackUpAgain, RECT{}, font);
  tips_->Add(backUpAgainButton_, Caption(captions::kBackUpAgainToolTip));
  // Back Up Again is at least 88 pixels wide, or its caption plus 24 pixels if that is wider.
  againWidth_ = std::max<int>(88, TextSize(font, Caption(captions::kBackUpAgain)).cx + 24);
  again_ = AddControl(window_, WC_BUTTONW, L"Check Again", button, ids::kCheckAgain, RECT{}, font);
  close_ = AddControl(window_, WC_BUTTONW, L"Close", button, ids::kCheckClose, RECT{}, font);
  progressText_ = AddControl(window_, WC_STATICW, L"", SS_RIGHT | SS_NOPREFIX,
                             ids::kCheckProgressText, RECT{}, font);
  progress_ =
      AddControl(window_, PROGRESS_CLASSW, L"", PBS_SMOOTH, ids::kCheckProgress, RECT{}, font);
  // The sample string has five digits on each side and fixes the widest that the progress words
  // may take.
  progressTextWidth_ = TextSize(font, L"00000 of 00000 casts checked").cx;
  map_ = std::make_unique<CruiseMapControl>(window_, ids::kCheckMap, font,
                                            [this](int row) { presenter_.MapClicked(row); });
  buttonWidth_ = std::max<int>(88, TextSize(font, Caption(captions::kCheckCruiseSave)).cx + 24);
  AddColumns();

  // Example: tableWidth 500 plus a 17-pixel scroll bar and 8 pixels is 525, which rises to 560;
  // adding 420 + 6 + 24 gives 1010. On a 1024-wide work area, most is 944, so the client width
  // becomes 944. With lineHeight 16 and a work area 738 high, the height is min(576, max(618,
  // 400)) = 576.
  int width = std::max(tableWidth_ + GetSystemMetrics(SM_CXVSCROLL) + 8, 560) + kMapWidth + kGap +
              2 * kMargin;
  // No larger than the screen's work area, less the offset it is placed at: a ship's monitor
  // may be 1024 pixels wide, and the map and the list share what there is.
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int most = area.right - area.left - 80;
  // When the work area leaves 560 pixels or fewer, the computed width stands unclamped.
  SetClientSize(window_, most > 560 ? std::min(width, most) : width,
                std::min<int>(36 * lineHeight_, std::max<int>(area.bottom - area.top - 120, 400)));
  Layout();
}

// Every column as wide as its title or its widest word, whatever the rows hold, so that the
// widths need no pass over thousands of rows.
void FrmCheckCruise::AddColumns() {
  tableWidth_ = 0;
  // The widest word is measured in bold because cells may be drawn bold. Twenty pixels of padding
  // are added to each column.
  for (int index = 0; index < kCheckTableColumns; ++index) {
    std::wstring title = Caption(CheckTableTitle(index));  // the call wants it writable
    const int width =
        std::max<int>(TextSize(fonts_.Normal(), title).cx,
                      TextSize(fonts_.Bold(), Caption(CheckTableWidestWord(index))).cx) +
        20;
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    // The cast column is left-aligned, and every other column is centred.
    column.fmt = index == kCheckTableCastColumn ? LVCFMT_LEFT : LVCFMT_CENTER;
    column.cx = width;
    column.pszText = title.data();
    SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&column));
    tableWidth_ += width;
  }
}

// Stacks from the top: the retried list when there is one, a heading row with the filter box at
// its right, and the summary. The buttons are pinned to the bottom with the detail box above them,
// and the list and map fill the middle. Example: a client height of 576 with lineHeight 16 gives a
// summary of max(48, 96)+8 = 104 and a detail box of max(80, 115)+8 = 123. buttonTop is then
// 576-12-28 = 536 and detailTop is 536-6-123 = 407.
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
    // The list is sized twice: first at zero height to fix the wrap width, then at the height
    // measured at that width.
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
  const int buttonTop = client.bottom - kMargin - buttonHeight;
  const int detailTop = buttonTop - kGap - detailHeight;
  // The list keeps its columns' width where it can; the map takes the rest, at least a third.
  const int mapWidth = std::max(width / 3, std::min(kMapWidth, width / 2));
  const int listWidth = std::max(0, width - mapWidth - kGap);
  // Clamped at zero so that a window shrunk very small never gets a negative height.
  const int middleHeight = std::max(0, detailTop - kGap - y);
  MoveWindow(list_, kMargin, y, listWidth, middleHeight, TRUE);
  MoveWindow(map_->Handle(), kMargin + listWidth + kGap, y, mapWidth, middleHeight, TRUE);
  MoveWindow(detail_, kMargin, detailTop, width, detailHeight, TRUE);
  LayOutButtons(buttonTop, width, buttonHeight);
}

// Save, Check Again and Back Up Again on the left, Close on the right, the bar of the check
// with its words between them.
void FrmCheckCruise::LayOutButtons(int top, int width, int height) {
  int x = kMargin;
  MoveWindow(save_, x, top, buttonWidth_, height, TRUE);
  x += buttonWidth_ + kGap;
  MoveWindow(again_, x, top, buttonWidth_, height, TRUE);
  x += buttonWidth_ + kGap;
  MoveWindow(backUpAgainButton_, x, top, againWidth_, height, TRUE);
  x += againWidth_ + 2 * kGap;
  const int closeLeft = kMargin + width - buttonWidth_;
  MoveWindow(close_, closeLeft, top, buttonWidth_, height, TRUE);
  // The room between the left buttons and Close is split: the words take at most half of it,
  // capped at their measured width, and the bar gets the rest. Example: a room of 300 with
  // progressTextWidth_ 180 gives 150 for the words and 144 for the bar.
  const int room = std::max(0, closeLeft - 2 * kGap - x);
  const int textWidth = std::min(progressTextWidth_, room / 2);
  MoveWindow(progressText_, x, top + (height - lineHeight_) / 2, textWidth, lineHeight_, TRUE);
  MoveWindow(progress_, x + textWidth + kGap, top + 4, std::max(0, room - textWidth - kGap),
             height - 8, TRUE);
}

// A window already showing is only brought forward, keeping the place the operator gave it. It is
// placed beside the main window only when it is shown again.
void FrmCheckCruise::PresentCheckReport(const CruiseCheckReport& report,
                                        const std::vector<NoticeLine>& mended,
                                        const std::string& suggestedFileName) {
  presenter_.Present(report, mended, suggestedFileName);
  if (IsVisible()) {
    SetForegroundWindow(window_);
    return;
  }
  if (beside_ != nullptr) PlaceBeside(window_, beside_);
  SetVisible(true);
}

// Layout runs again because the retried list's height moves everything below it.
void FrmCheckCruise::ShowMended(const std::vector<NoticeLine>& lines) {
  SetMarkedLines(mended_, lines);
  hasMended_ = !lines.empty();
  ShowWindow(mended_, hasMended_ ? SW_SHOWNA : SW_HIDE);
  Layout();
}

void FrmCheckCruise::EnableBackUpAgain(bool enabled) {
  EnableWindow(backUpAgainButton_, enabled ? TRUE : FALSE);
}

// Because the list holds only an item count, the new count makes it ask for each visible cell
// through LVN_GETDISPINFOW, and the invalidation throws away texts it already drew.
void FrmCheckCruise::ShowReport(const CheckReportShown& shown) {
  ShowMended(shown.mended);
  SetText(heading_, ToWide(shown.heading));
  std::wstring summary;
  for (const std::string& line : shown.summary)
    summary += (summary.empty() ? L"" : L"\r\n") + ToWide(line);
  SetText(summary_, summary);
  map_->SetReport(shown.report);
  // The items anew, none selected: the presenter says which is.
  showingSelection_ = true;
  LVITEMW none{};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // An item index of -1 applies the state to every item, and the zero state clears the selection
  // and focus.
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  SendMessageW(list_, LVM_SETITEMCOUNT, static_cast<WPARAM>(shown.items), 0);
  InvalidateRect(list_, nullptr, TRUE);
  showingSelection_ = false;
}

// Searches from index -1, so this returns the first selected item, or -1 when none is selected.
int FrmCheckCruise::ListSelection() const {
  return static_cast<int>(
      SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void FrmCheckCruise::ShowSelection(const CheckSelectionShown& shown) {
  map_->SetSelectedRow(shown.row);
  SetText(detail_, WithCrLf(ToWide(shown.detail)));
  // When the list already shows this item, the list is left alone and raises no change notice. The
  // map and the detail box are still updated above.
  if (ListSelection() == shown.item) return;
  showingSelection_ = true;
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // A negative item clears the selection from every row.
  if (shown.item < 0) {
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&state));
  } else {
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(shown.item),
                 reinterpret_cast<LPARAM>(&state));
    // FALSE asks for the whole item to come into view, not just part of it.
    SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(shown.item), FALSE);
  }
  showingSelection_ = false;
}

void FrmCheckCruise::ShowProgress(int done, int total, const std::string& text) {
  // The range is at least 1, so a total of zero still gives a valid range. With done 0 and total 0
  // the bar is empty, and done is clamped into the range.
  SendMessageW(progress_, PBM_SETRANGE32, 0, std::max(total, 1));
  SendMessageW(progress_, PBM_SETPOS, static_cast<WPARAM>(std::clamp(done, 0, std::max(total, 1))),
               0);
  SetText(progressText_, ToWide(text));
}

void FrmCheckCruise::SetProblemsOnly(bool only) {
  // BM_SETCHECK raises no BN_CLICKED, so the presenter is told directly.
  SendMessageW(problemsOnly_, BM_SETCHECK, only ? BST_CHECKED : BST_UNCHECKED, 0);
  presenter_.ProblemsOnlyToggled(only);
}

std::optional<std::string> FrmCheckCruise::AskReportFileName(const std::string& suggestedName) {
  std::wstring filter = Win32FileFilter(kSaveFilter);
  std::wstring title = Caption(captions::kCheckCruiseSave);
  const std::wstring suggested = ToWide(suggestedName);
  // The buffer starts with the suggested name, cut short if need be so that at least one
  // terminating null remains.
  std::vector<wchar_t> chosen(32768, L'\0');
  std::copy_n(suggested.begin(), std::min(suggested.size(), chosen.size() - 1), chosen.begin());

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
  // The call fails on cancel as well as on error, and both give no name.
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  return FromWide(chosen.data());
}

// Showing the window also activates it and gives the list focus, so the keyboard works in the list
// right away.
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
      // These limits apply to the whole window, frame included: 420 pixels wide and 20 lines tall.
      limits->ptMinTrackSize.x = 420;
      limits->ptMinTrackSize.y = 20 * lineHeight_;
      return 0;
    }
    case WM_NOTIFY:
      return Notify(*reinterpret_cast<const NMHDR*>(lParam), lParam);
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) return Command(LOWORD(wParam));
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

LRESULT FrmCheckCruise::Command(WORD id) {
  switch (id) {
    case ids::kCheckSave:
      presenter_.SaveClicked();
      break;
    case ids::kCheckBackUpAgain:
      // The callbacks are set from outside and may be empty, so clicks on an unset button do
      // nothing.
      if (backUpAgain_) backUpAgain_();
      break;
    case ids::kCheckAgain:
      if (checkAgain_) checkAgain_();
      break;
    case ids::kCheckProblemsOnly:
      // The box has already toggled itself when the click arrives, so its state is read rather
      // than flipped.
      presenter_.ProblemsOnlyToggled(SendMessageW(problemsOnly_, BM_GETCHECK, 0, 0) == BST_CHECKED);
      break;
    case ids::kCheckClose:
    case IDCANCEL:  // Escape
      closeRequested_();
      break;
    default:
      break;
  }
  return 0;
}

LRESULT FrmCheckCruise::Notify(const NMHDR& header, LPARAM lParam) {
  // Notifications from controls other than the list, the map among them, are ignored.
  if (header.hwndFrom != list_) return 0;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
      if ((info->item.mask & LVIF_TEXT) != 0 && info->item.pszText != nullptr &&
          info->item.cchTextMax > 0) {
        std::wstring text = ToWide(presenter_.CellOf(info->item.iItem, info->item.iSubItem).text);
        lstrcpynW(info->item.pszText, text.c_str(), info->item.cchTextMax);
      }
      return 0;
    }
    case LVN_ITEMCHANGED:
      // Only selections the operator makes reach the presenter; Show methods set showingSelection_
      // while they change the list.
      if (!showingSelection_) presenter_.ItemSelected(ListSelection());
      return 0;
    case NM_CUSTOMDRAW:
      return CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    default:
      return 0;
  }
}

// Works in three stages. The whole-control stage asks for item notices. The item stage records
// whether the row is selected, then clears that state so the list paints no highlight. The subitem
// stage picks each cell's colours and font. Rows for which the presenter knows no row are drawn
// the default way.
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
      const int item = static_cast<int>(draw.nmcd.dwItemSpec);
      if (presenter_.RowOf(item) < 0) return CDRF_DODEFAULT;
      const CheckCellLook look = presenter_.CellOf(item, draw.iSubItem);
      const bool selected = item == selectedItem_;
      if (look.rgb) {
        // Dark words on the light colours whatever the desktop's colours.
        draw.clrText = RGB(0, 0, 0);
        draw.clrTextBk = FromRgb(*look.rgb);
      } else {
        // Cells without a colour of their own show the selection in the system highlight colours.
        draw.clrText = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : CLR_DEFAULT;
        draw.clrTextBk = selected ? GetSysColor(COLOR_HIGHLIGHT) : CLR_DEFAULT;
      }
      // A cell is bold when its look says so, or when it is in the selected row without a colour
      // of its own. CDRF_NEWFONT tells the list that a font was selected into its DC.
      SelectObject(draw.nmcd.hdc,
                   look.bold || (selected && !look.rgb) ? fonts_.Bold() : fonts_.Normal());
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

}  // namespace tv::win
