; The Windows installer of Tobralux (Debian's nsis, 64-bit Unicode stubs).
;   makensis -DVERSION=0.1.0 -DSOURCE=<folder with the programs and data> -DOUTFILE=<exe> installer.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

Name "Tobralux"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tobralux"
InstallDirRegKey HKCU "Software\Tobralux" "InstallDir"

!include "MUI2.nsh"
!define MUI_ICON "${SOURCE}\tobralux.ico"
!define MUI_UNICON "${SOURCE}\tobralux.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tobralux"

Section "Tobralux"
  SetOutPath "$INSTDIR"
  File "${SOURCE}\tobralux.exe"
  File "${SOURCE}\levelcheck.exe"
  File "${SOURCE}\tobralux-quiz.exe"
  File "${SOURCE}\tobralux-klasse.exe"
  File "${SOURCE}\LIESMICH.txt"
  File "${SOURCE}\tobralux.ico"
  ; The web game's page, for tobralux-quiz --html and the class server.
  File "${SOURCE}\tobralux-page.html"
  SetOutPath "$INSTDIR\data"
  File /r "${SOURCE}\data\*.*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Tobralux"
  CreateShortcut "$SMPROGRAMS\Tobralux\Tobralux.lnk" "$INSTDIR\tobralux.exe" "" "$INSTDIR\tobralux.ico"
  ; The class server asks for its quiz when started from here (a question file opens
  ; with it through the file type's "In der Klasse spielen").
  CreateShortcut "$SMPROGRAMS\Tobralux\Tobralux Klasse.lnk" "$INSTDIR\tobralux-klasse.exe" "" "$INSTDIR\tobralux.ico"
  CreateShortcut "$SMPROGRAMS\Tobralux\Lies mich.lnk" "$INSTDIR\LIESMICH.txt"
  CreateShortcut "$SMPROGRAMS\Tobralux\Tobralux entfernen.lnk" "$INSTDIR\uninstall.exe"
  ; Question files (*.tobralux) open in the game.
  WriteRegStr HKCU "Software\Classes\.tobralux" "" "Tobralux.Quiz"
  WriteRegStr HKCU "Software\Classes\Tobralux.Quiz" "" "Tobralux-Quiz"
  WriteRegStr HKCU "Software\Classes\Tobralux.Quiz\DefaultIcon" "" "$INSTDIR\tobralux.ico"
  WriteRegStr HKCU "Software\Classes\Tobralux.Quiz\shell\open\command" "" '"$INSTDIR\tobralux.exe" --quiz "%1"'
  ; ... and, by the right mouse button, in the class on the school network.
  WriteRegStr HKCU "Software\Classes\Tobralux.Quiz\shell\klasse" "" "In der Klasse spielen (Tobralux Klasse)"
  WriteRegStr HKCU "Software\Classes\Tobralux.Quiz\shell\klasse\command" "" '"$INSTDIR\tobralux-klasse.exe" "%1"'
  WriteRegStr HKCU "Software\Tobralux" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tobralux"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tobralux"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tobralux.ico"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Everything the installer put there goes; the player's own files in %APPDATA%\Tobralux
; (highscores, settings, packs) stay.
Section "Uninstall"
  RMDir /r "$INSTDIR\data"
  Delete "$INSTDIR\tobralux.exe"
  Delete "$INSTDIR\levelcheck.exe"
  Delete "$INSTDIR\tobralux-quiz.exe"
  Delete "$INSTDIR\tobralux-klasse.exe"
  Delete "$INSTDIR\LIESMICH.txt"
  Delete "$INSTDIR\tobralux.ico"
  Delete "$INSTDIR\tobralux-page.html"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  RMDir /r "$SMPROGRAMS\Tobralux"
  DeleteRegKey HKCU "Software\Classes\.tobralux"
  DeleteRegKey HKCU "Software\Classes\Tobralux.Quiz"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Tobralux"
SectionEnd
