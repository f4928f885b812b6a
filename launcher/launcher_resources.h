// Resource and control ids of Ombrel.exe, shared by the resource script and the code.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_PLAYBACK_SETTINGS 102

#define IDC_BENCHMARK 1000
#define IDC_DEMO 1001
#define IDC_STREAM_DIR 1002
#define IDC_BROWSE 1003
#define IDC_PRECACHE_COM 1004
#define IDC_PRECACHE_BUF 1005
#define IDC_PRECACHE_TEX 1006
#define IDC_COM_SIZE 1007
#define IDC_BUF_SIZE 1008
#define IDC_TEX_SIZE 1009
#define IDC_TOTAL_SIZE 1016

// System-menu command of the About item; the system keeps the low four bits for itself.
#define IDM_ABOUTBOX 0x0010

// The Help command, routed from the dialog to the application.
#define ID_HELP 57670
