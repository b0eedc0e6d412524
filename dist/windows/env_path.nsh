; SPDX-FileCopyrightText: 2026 The kelvaror developers
; SPDX-License-Identifier: GPL-3.0-or-later

; The install folder on PATH, for kelvaror-backtest in any console: the user's PATH
; (HKCU\Environment) for a per-user install, the system's for an all-users one.
;
; NSIS strings hold at most NSIS_MAX_STRLEN characters (1024 in Debian's build), and ReadRegStr
; gives an empty string for a longer value: an edit written back from it would wipe the PATH.
; So the length is asked of the registry first, and a PATH too long to hold is left untouched,
; with a message that says what to do by hand.

!include "LogicLib.nsh"
!include "WinMessages.nsh"
!include "Win\WinError.nsh"
!include "Win\WinNT.nsh"

; The predefined root keys as 64-bit handles: sign-extended 0x80000001 and 0x80000002.
!define ENV_ROOT_USER -2147483647
!define ENV_ROOT_MACHINE -2147483646
; RRF_RT_ANY | RRF_NOEXPAND: any type, the value as stored.
!define RRF_ANY_AS_STORED 0x1000ffff

!macro ENV_PATH_FUNCTIONS UN

; The environment key of the current mode: $R7 its root as a handle, $R8 its path. SHCTX names
; the same root for ReadRegStr and WriteRegStr.
Function ${UN}EnvironmentKey
    ${If} $MultiUser.InstallMode == "AllUsers"
        StrCpy $R7 ${ENV_ROOT_MACHINE}
        StrCpy $R8 "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
    ${Else}
        StrCpy $R7 ${ENV_ROOT_USER}
        StrCpy $R8 "Environment"
    ${EndIf}
FunctionEnd

; Reads PATH into $R0 and its registry type into $R2 (0 when there is none). $R1 is "ok", or
; the reason it cannot be edited safely.
Function ${UN}ReadPath
    Call ${UN}EnvironmentKey
    StrCpy $R0 ""
    StrCpy $R2 0
    StrCpy $R1 "ok"
    System::Call 'advapi32::RegGetValueW(p $R7, w R8, w "Path", i ${RRF_ANY_AS_STORED}, \
        *i .r8, p 0, *i .r9) i .r7'
    ${If} $7 = ${ERROR_FILE_NOT_FOUND}
        Return
    ${ElseIf} $7 <> 0
        StrCpy $R1 "the registry did not answer ($7)"
        Return
    ${EndIf}
    ${If} $8 <> ${REG_SZ}
    ${AndIf} $8 <> ${REG_EXPAND_SZ}
        StrCpy $R1 "it is not a text value"
        Return
    ${EndIf}
    ; Room for the value, a separator and the folder, within one NSIS string.
    StrLen $7 $INSTDIR
    IntOp $9 $9 / 2
    IntOp $9 $9 + $7
    IntOp $9 $9 + 2
    ${If} $9 >= ${NSIS_MAX_STRLEN}
        StrCpy $R1 "it is too long for the installer to edit safely"
        Return
    ${EndIf}
    StrCpy $R2 $8
    ReadRegStr $R0 SHCTX $R8 "Path"
FunctionEnd

; Writes $R0 back as PATH, with the type it had ($R2), and tells running programs.
Function ${UN}WritePath
    ${If} $R0 == ""
        DeleteRegValue SHCTX $R8 "Path"
    ${ElseIf} $R2 = ${REG_SZ}
        WriteRegStr SHCTX $R8 "Path" $R0
    ${Else}
        WriteRegExpandStr SHCTX $R8 "Path" $R0
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd

; $R3: 1 when ";$R0;" holds ";$R4;", at index $R5 (case as Windows compares paths: none).
Function ${UN}FindPathEntry
    StrCpy $R6 ";$R0;"
    StrLen $7 ";$R4;"
    StrCpy $R5 0
    StrCpy $R3 0
    ${Do}
        StrCpy $8 $R6 $7 $R5
        ${If} $8 == ""
            ${Break}
        ${EndIf}
        ${If} $8 == ";$R4;"
            StrCpy $R3 1
            ${Break}
        ${EndIf}
        IntOp $R5 $R5 + 1
    ${Loop}
FunctionEnd

!macroend

; Adds $INSTDIR to PATH unless it is there already; records that it did in the uninstall key,
; so the uninstaller takes out only what the installer put in.
Function AddToPath
    Call ReadPath
    ${If} $R1 != "ok"
        DetailPrint "PATH left as it is: $R1."
        MessageBox MB_OK|MB_ICONINFORMATION "The installer left PATH as it is: $R1.$\r$\n$\r$\n\
            To run kelvaror-backtest from any console, add this folder to PATH yourself:$\r$\n\
            $INSTDIR" /SD IDOK
        Return
    ${EndIf}
    StrCpy $R4 $INSTDIR
    Call FindPathEntry
    ${If} $R3 = 1
        DetailPrint "PATH already holds $INSTDIR."
        Return
    ${EndIf}
    ${If} $R0 == ""
        StrCpy $R0 $INSTDIR
        StrCpy $R2 ${REG_EXPAND_SZ}
    ${Else}
        StrCpy $7 $R0 1 -1
        ${If} $7 == ";"
            StrCpy $R0 "$R0$INSTDIR"
        ${Else}
            StrCpy $R0 "$R0;$INSTDIR"
        ${EndIf}
    ${EndIf}
    Call WritePath
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "${PATH_ENTRY_VALUE}" $INSTDIR
    DetailPrint "Added $INSTDIR to PATH."
FunctionEnd

; Takes out of PATH the entry the installer added, if it did.
Function un.RemoveFromPath
    ReadRegStr $R4 SHCTX "${UNINSTALL_KEY}" "${PATH_ENTRY_VALUE}"
    ${If} $R4 == ""
        Return
    ${EndIf}
    Call un.ReadPath
    ${If} $R1 != "ok"
        DetailPrint "PATH left as it is: $R1."
        MessageBox MB_OK|MB_ICONINFORMATION "The uninstaller left PATH as it is: $R1.$\r$\n$\r$\n\
            Take this folder out of PATH yourself:$\r$\n$R4" /SD IDOK
        Return
    ${EndIf}
    Call un.FindPathEntry
    ${If} $R3 = 0
        Return
    ${EndIf}
    ; ";$R0;" without ";$R4;" but for one separator, then without the separators added here.
    StrCpy $7 $R6 $R5
    StrLen $8 ";$R4;"
    IntOp $8 $R5 + $8
    StrCpy $9 $R6 "" $8
    StrCpy $R0 "$7;$9"
    StrCpy $R0 $R0 "" 1
    StrCpy $R0 $R0 -1
    Call un.WritePath
    DetailPrint "Took $R4 out of PATH."
FunctionEnd
