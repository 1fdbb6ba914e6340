#pragma once
// The plain types of the application framework's calling conventions: the
// integer widths, booleans, message parameters, handles and text pointers
// that the user-interface code passes around. Every layer of the user
// interface (framework, drawing, display, controls) takes them from here.
#include <cstdint>

#include "platform/gdi/device_context.h"
#include "platform/gdi/types.h"

using BOOL = int;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;

// Results of calls that report success or a failure code.
using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Text is UTF-16 everywhere on the user-interface side.
using WCHAR = char16_t;
using TCHAR = char16_t;
using LPCTSTR = const char16_t*;
using LPTSTR = char16_t*;
using LPCWSTR = const char16_t*;
using LPWSTR = char16_t*;
using LPCSTR = const char*;
using LPSTR = char*;

// Colours are 0x00BBGGRR.
using COLORREF = platform::gdi::ColourRef;
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) { return platform::gdi::Rgb(red, green, blue); }
constexpr BYTE GetRValue(COLORREF c) { return platform::gdi::RedOf(c); }
constexpr BYTE GetGValue(COLORREF c) { return platform::gdi::GreenOf(c); }
constexpr BYTE GetBValue(COLORREF c) { return platform::gdi::BlueOf(c); }

constexpr WORD LOWORD(std::uintptr_t v) { return WORD(v & 0xffff); }
constexpr WORD HIWORD(std::uintptr_t v) { return WORD((v >> 16) & 0xffff); }
constexpr DWORD MAKELONG(WORD low, WORD high) { return DWORD(low) | (DWORD(high) << 16); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return LPARAM(MAKELONG(low, high)); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return WPARAM(MAKELONG(low, high)); }

// Points, sizes and rectangles in pixels, y growing downwards; a rectangle's
// right and bottom edges lie just outside it. CPoint, CSize and CRect add the
// arithmetic (cpoint.h, csize.h, crect.h).
struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// A window handle is a non-zero id into the window table, carried in a
// pointer-sized opaque type so that it compares with NULL and nullptr.
struct HWND__;
using HWND = HWND__*;
using HDC = platform::gdi::HDC;
// Module (resource library) handles: ids into the module chain.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
