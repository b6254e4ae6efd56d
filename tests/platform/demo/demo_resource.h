// Identifiers of the demo dialog's templates and controls.
#pragma once

// Template and other resource numbers run from 201 to 205, well below the control numbers from
// 1100 to 1110, so no value repeats.
#define IDD_DEMO 201
#define IDD_DEMO_SMALL 202
#define IDI_DEMO 203
#define IDD_DEMO_ODD 204
#define IDD_DEMO_STEPS 205

#define IDC_DEMO_FRAME 1100
#define IDC_DEMO_EDIT 1101
#define IDC_DEMO_LIST 1102
#define IDC_DEMO_ADD 1103
#define IDC_DEMO_DRAW 1104
#define IDC_DEMO_MESSAGE 1105
#define IDC_DEMO_CLEAR 1106
#define IDC_DEMO_STATUS 1107
#define IDC_DEMO_LABEL 1108
#define IDC_DEMO_GROUP 1109
#define IDC_DEMO_STEPS_TEXT 1110
