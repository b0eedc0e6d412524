; SPDX-FileCopyrightText: 2026 The kelvaror developers
; SPDX-License-Identifier: GPL-3.0-or-later

; Administrator rights only when they are asked for: the installer and the uninstaller run as
; the user, and an all-users run starts a second copy of itself through the UAC prompt, waits
; for it and ends with its exit code.

!include "LogicLib.nsh"
!include "WinMessages.nsh"
!include "Win\WinError.nsh"

!define SEE_MASK_NOCLOSEPROCESS 0x40
!define SEE_MASK_NOASYNC 0x100

; Functions for the installer (UN empty) and the uninstaller (UN "un.").
!macro ELEVATION_FUNCTIONS UN

; Sets $0 to 1 when this process holds administrator rights (an elevated token), else 0.
Function ${UN}IsElevated
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        StrCpy $0 1
    ${Else}
        StrCpy $0 0
    ${EndIf}
FunctionEnd

; Starts this program again with the "runas" verb and the parameters in $R0. If Windows starts
; it, waits for it and quits with its exit code; returns only when it did not start, with the
; Windows error in $R1 (ERROR_CANCELLED when the user declined).
Function ${UN}RunElevated
    ; SHELLEXECUTEINFOW as 64-bit Windows lays it out (112 bytes); the zero ints are the
    ; padding before the pointer-sized fields that follow nShow and dwHotKey.
    System::Call '*(i 112, i ${SEE_MASK_NOCLOSEPROCESS}|${SEE_MASK_NOASYNC}, p $HWNDPARENT, \
        w "runas", w "$EXEPATH", w "$R0", w "$EXEDIR", i ${SW_SHOWNORMAL}, i 0, \
        p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r9'
    System::Call 'shell32::ShellExecuteExW(p r9) i .r1 ?e'
    Pop $R1
    ${If} $1 = 0
        System::Free $9
        Return
    ${EndIf}
    System::Call '*$9(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r2)'
    System::Free $9
    HideWindow
    System::Call 'kernel32::WaitForSingleObject(p r2, i -1) i'
    StrCpy $3 1
    System::Call 'kernel32::GetExitCodeProcess(p r2, *i .r3) i'
    System::Call 'kernel32::CloseHandle(p r2) i'
    SetErrorLevel $3
    Quit
FunctionEnd

!macroend

; Starts the program $0 as the signed-in user, never with this process's rights: Explorer, which
; runs as the user, starts it on our behalf. An elevated installer that ran it itself would
; hand the player's program administrator rights.
!macro RUN_AS_USER
    Exec '"$WINDIR\explorer.exe" "$0"'
!macroend

; Shows (1) or hides (0) the UAC shield on the Next button, for a choice that will ask for
; administrator rights when confirmed.
!macro SHOW_SHIELD ON
    GetDlgItem $9 $HWNDPARENT 1
    SendMessage $9 ${BCM_SETSHIELD} 0 ${ON}
!macroend
