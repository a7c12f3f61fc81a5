; The Tidevault installer for the ship's Windows workstation.
;
; Puts tidevault.exe, tidevault-term.exe and the archiver 7za.exe into C:\tidevault\, the one
; place the program looks for its settings file and its archiver, and gives tidevault.exe a
; Start-menu and a desktop shortcut with the hot key Ctrl+Alt+B. The settings file
; tidevault.cfg is the operator's: neither the installer nor the uninstaller touches it.
;
; Built by CMake (target "installer"):
;   makensis -DVERSION=0.1 -DBIN_DIR=<dir with the two .exe> -DSEVEN_ZIP=<7za.exe>
;            -DOUT_FILE=<setup .exe> tidevault.nsi

; A 64-bit installer for the 64-bit programs (and for Wine without its 32-bit part).
Target amd64-unicode
SetCompressor /SOLID lzma

!ifndef VERSION
  !define VERSION "0.0"
!endif
!ifndef BIN_DIR
  !error "BIN_DIR (the folder of tidevault.exe and tidevault-term.exe) is not set"
!endif
!ifndef SEVEN_ZIP
  !error "SEVEN_ZIP (7za.exe) is not set"
!endif
!ifndef OUT_FILE
  !define OUT_FILE "tidevault-setup.exe"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tidevault"
!define SHORTCUT_NAME "Tidevault.lnk"
!define DESCRIPTION "Tidevault CTD data backup"

Name "Tidevault"
Caption "Tidevault ${VERSION} Setup"
OutFile "${OUT_FILE}"
; The settings path c:\tidevault\tidevault.cfg is fixed, so the folder is too.
InstallDir "C:\tidevault"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Tidevault"
VIAddVersionKey "FileDescription" "Tidevault Setup"
VIAddVersionKey "CompanyName" "Varunex ocean survey"
VIAddVersionKey "LegalCopyright" "Varunex ocean survey"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Tidevault"
  SetOutPath "$INSTDIR"
  File "${BIN_DIR}/tidevault.exe"
  File "${BIN_DIR}/tidevault-term.exe"
  File "${SEVEN_ZIP}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Windows honours a shortcut's hot key for shortcuts in the Start menu and on the desktop.
  SetShellVarContext all
  CreateShortCut "$SMPROGRAMS\${SHORTCUT_NAME}" "$INSTDIR\tidevault.exe" "" \
      "$INSTDIR\tidevault.exe" 0 SW_SHOWNORMAL CONTROL|ALT|B "${DESCRIPTION}"
  CreateShortCut "$DESKTOP\${SHORTCUT_NAME}" "$INSTDIR\tidevault.exe" "" \
      "$INSTDIR\tidevault.exe" 0 SW_SHOWNORMAL CONTROL|ALT|B "${DESCRIPTION}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tidevault"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Varunex ocean survey"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tidevault.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; File by file, so that tidevault.cfg and whatever else the operator keeps here stays.
  Delete "$INSTDIR\tidevault.exe"
  Delete "$INSTDIR\tidevault-term.exe"
  Delete "$INSTDIR\7za.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  SetShellVarContext all
  Delete "$SMPROGRAMS\${SHORTCUT_NAME}"
  Delete "$DESKTOP\${SHORTCUT_NAME}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
