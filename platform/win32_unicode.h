// The Windows edge of the program's text calls. The program holds its texts as code page 1251
// bytes and calls the *A functions; win32.h sends those calls here, where the texts become
// UTF-16 for the W functions and come back as code page 1251, whatever the system's code page.
// Included by win32.h after <windows.h>; nothing else includes it.
#pragma once

#ifdef _WIN32

#include <windows.h>

// DialogBoxParamA: the dialog is a Unicode window, so its controls hold UTF-16 texts. It takes
// the module's first icon (the one the file manager shows) for its title bar.
INT_PTR WINAPI cp1251DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                                    DLGPROC lpDialogFunc, LPARAM dwInitParam);
// GetDlgItemTextA: at most cchMax - 1 characters of the text in code page 1251, terminated; a
// character that code page lacks becomes '?'.
UINT WINAPI cp1251GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
BOOL WINAPI cp1251SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
// SendDlgItemMessageA: the list box messages that carry a text in lParam have it converted;
// every other message goes through unchanged.
LRESULT WINAPI cp1251SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                        LPARAM lParam);
// AppendMenuA: the item's text, when it has one, in UTF-16.
BOOL WINAPI cp1251AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// CreateWindowExA: a Unicode window, its class and window names in UTF-16.
HWND WINAPI cp1251CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName,
                                 DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                                 HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
// SendMessageA: a tooltip's TTM_ADDTOOLA and TTM_UPDATETIPTEXTA go as their W forms with the
// text in UTF-16; every other message goes through unchanged.
LRESULT WINAPI cp1251SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// MessageBoxA: a box without a caption is titled «Ошибка», the Russian system's own default.
int WINAPI cp1251MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

#endif
