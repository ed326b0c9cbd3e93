; The installer of the KORV2D tools for 64-bit Windows, made by
; scripts/package-windows with NSIS:
;   makensis -DVERSION=2.0.0 -DSTAGE=folder -DOUTFILE=setup.exe korv-tools.nsi
; STAGE holds what the zip holds. Installs under Program Files, adds the
; folder to the user's PATH when that component is chosen, registers .M2S
; source files (for editors and their extensions) and uninstalls all of it.
; Silent: setup.exe /S [/D=FOLDER] installs every component; the dialog
; lets the PATH and the .M2S registration be left out.
; A 64-bit installer: the programs are 64-bit, and it then runs where only
; 64-bit Windows programs can (Wine without its 32-bit part).
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "WinMessages.nsh"
!include "WordFunc.nsh"
!include "x64.nsh"

!define PRODUCT "KORV2D-Werkzeuge"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\korv-tools"
!define SOURCE_CLASS "KORV2D.Makroquelle"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\korv-tools"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
FunctionEnd

Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
FunctionEnd

Section "Programme" SecPrograms
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Korv-Software"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The user's PATH gets the folder, so that dravomac, korvbef, m2edump and
; dravomac-lsp start from any console and editor.
Section "Ordner zum PATH hinzufügen" SecPath
  ReadRegStr $0 HKCU "Environment" "Path"
  ${WordFind} "$0" ";" "E/$INSTDIR" $1
  IfErrors 0 path_done
  StrCmp $0 "" 0 +3
    WriteRegExpandStr HKCU "Environment" "Path" "$INSTDIR"
    Goto path_told
  WriteRegExpandStr HKCU "Environment" "Path" "$0;$INSTDIR"
path_told:
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "AddedToPath" 1
  SendMessage ${HWND_BROADCAST} ${WM_WININICHANGE} 0 "STR:Environment" /TIMEOUT=5000
path_done:
SectionEnd

; .M2S files are macro sources: editors (and the VS Code extension) open
; them as text of their own kind.
Section "M2S-Dateien registrieren" SecSources
  WriteRegStr HKCU "Software\Classes\.M2S" "" "${SOURCE_CLASS}"
  WriteRegStr HKCU "Software\Classes\.M2S" "PerceivedType" "text"
  WriteRegStr HKCU "Software\Classes\.M2S" "Content Type" "text/x-korv2d-m2s"
  WriteRegStr HKCU "Software\Classes\${SOURCE_CLASS}" "" "KORV2D-Makroquelle"
  WriteRegStr HKCU "Software\Classes\${SOURCE_CLASS}\shell\open\command" "" 'notepad.exe "%1"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "RegisteredSources" 1
SectionEnd

Section "Uninstall"
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "AddedToPath"
  IntCmp $0 1 0 path_kept path_kept
    ReadRegStr $1 HKCU "Environment" "Path"
    ${un.WordReplace} "$1" ";$INSTDIR" "" "+" $1
    ${un.WordReplace} "$1" "$INSTDIR;" "" "+" $1
    ${un.WordReplace} "$1" "$INSTDIR" "" "+" $1
    StrCmp $1 "" 0 +3
      DeleteRegValue HKCU "Environment" "Path"
      Goto +2
    WriteRegExpandStr HKCU "Environment" "Path" "$1"
    SendMessage ${HWND_BROADCAST} ${WM_WININICHANGE} 0 "STR:Environment" /TIMEOUT=5000
path_kept:
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "RegisteredSources"
  IntCmp $0 1 0 sources_kept sources_kept
    ReadRegStr $1 HKCU "Software\Classes\.M2S" ""
    StrCmp $1 "${SOURCE_CLASS}" 0 +2
      DeleteRegKey HKCU "Software\Classes\.M2S"
    DeleteRegKey HKCU "Software\Classes\${SOURCE_CLASS}"
sources_kept:
  RMDir /r "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
