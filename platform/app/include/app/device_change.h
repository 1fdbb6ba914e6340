#pragma once
// The records of WM_DEVICECHANGE: a device arrived (wParam
// DBT_DEVICEARRIVAL) or is gone (DBT_DEVICEREMOVECOMPLETE), lParam the
// record, whose header says its kind. A port record carries the port's
// name; volume and OEM records carry numbers only.
#include "app/win_types.h"

constexpr UINT DBT_DEVICEARRIVAL = 0x8000;
constexpr UINT DBT_DEVICEREMOVECOMPLETE = 0x8004;

constexpr DWORD DBT_DEVTYP_OEM = 0;
constexpr DWORD DBT_DEVTYP_VOLUME = 2;
constexpr DWORD DBT_DEVTYP_PORT = 3;

struct DEV_BROADCAST_HDR {
    DWORD dbch_size = 0;
    DWORD dbch_devicetype = 0;
    DWORD dbch_reserved = 0;
};

struct DEV_BROADCAST_PORT {
    DWORD dbcp_size = sizeof(DEV_BROADCAST_PORT);
    DWORD dbcp_devicetype = DBT_DEVTYP_PORT;
    DWORD dbcp_reserved = 0;
    TCHAR dbcp_name[64] = {};  // "DSK1:"
};

struct DEV_BROADCAST_VOLUME {
    DWORD dbcv_size = sizeof(DEV_BROADCAST_VOLUME);
    DWORD dbcv_devicetype = DBT_DEVTYP_VOLUME;
    DWORD dbcv_reserved = 0;
    DWORD dbcv_unitmask = 0;
    WORD dbcv_flags = 0;
};

struct DEV_BROADCAST_OEM {
    DWORD dbco_size = sizeof(DEV_BROADCAST_OEM);
    DWORD dbco_devicetype = DBT_DEVTYP_OEM;
    DWORD dbco_reserved = 0;
    DWORD dbco_identifier = 0;
    DWORD dbco_suppfunc = 0;
};
