// Identifiers of the dialog template, its controls and the program icon. Read by the resource
// compiler as well as by the code, so only plain #defines belong here.
#pragma once

#define IDD_MAIN 101
#define IDI_VERTLAN 102
#define IDD_EXPLAIN 103

#define IDC_STATIC (-1)

#define IDC_PLOT 1000
#define IDC_FORMULA 1001
#define IDC_ADD 1002
#define IDC_FUNCTION_LIST 1004
#define IDC_X1 1009
#define IDC_X2 1010
#define IDC_Y1 1011
#define IDC_Y2 1012
#define IDC_BUILD_TABLE 1013
#define IDC_X_VALUE 1014
#define IDC_F_VALUE 1015
#define IDC_EQUALS 1016
#define IDC_DELETE_FUNCTION 1017
#define IDC_ADD_AND_PLOT 1018
#define IDC_PLOT_TOGGLE 1019
#define IDC_DERIVATIVE_TOGGLE 1027

// The window «Как вычислено» (IDD_EXPLAIN): its heading, the formula's line and the x's, and its
// steps; it closes with IDCANCEL.
#define IDC_EXPLAIN_TITLE 1030
#define IDC_EXPLAIN_STEPS 1031
#define IDC_EXPLAIN_X 1032

// The plot frame's context menu: not the ids of any control or command, as TPM_RETURNCMD gives
// them back without a WM_COMMAND.
#define IDM_COPY_PICTURE 40001
#define IDM_SAVE_PICTURE 40002
#define IDM_COPY_COORDINATES 40003

// The function list's context menu.
#define IDM_EXPLAIN 40101
