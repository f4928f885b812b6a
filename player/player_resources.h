// Resource ids of Korvel.exe, shared by the resource script and the code.
#pragma once

#define IDS_CAPTION 103
#define IDS_CLASSNAME 109
#define IDR_ACCEL 109
#define IDI_PLAYER 107
#define IDI_PLAYER_SMALL 108
#define IDR_LOADING 136

// Accelerator commands.
#define ID_STOP 105
#define ID_SPACE 32773
