/*
 * Declares a Win32-style drawing interface whose calls share state through the device context. A
 * caller fills a logical record such as LOGFONTW, creates an object from it, selects the object
 * into a context, draws, selects the former object back and then deletes its own. Colours,
 * background mode, alignment, pen mix and clip region stay in the context between drawing calls,
 * so SaveDC and RestoreDC bracket temporary changes. Off-screen work pairs CreateCompatibleDC with
 * a selected bitmap, and BitBlt or StretchBlt copies the result to another context.
 */
#pragma once
// The drawing interface as the user interface calls it: handles for pens,
// brushes, fonts, bitmaps and regions, the logical font, the constants, and
// the calls on device contexts. Every call is a thin layer over
// platform::gdi; a null or stale handle fails with the call's failure value.
#include "app/win_types.h"
#include "platform/gdi/handles.h"

using HGDIOBJ = platform::gdi::HGDIOBJ;
using HPEN = platform::gdi::HPEN;
using HBRUSH = platform::gdi::HBRUSH;
using HFONT = platform::gdi::HFONT;
using HBITMAP = platform::gdi::HBITMAP;
using HRGN = platform::gdi::HRGN;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
// Contains the TA_RIGHT bit (6 = 4 + 2), as TA_BASELINE contains TA_BOTTOM (24 = 16 + 8). Mask the
// whole field and compare: (align & TA_CENTER) == TA_CENTER. Testing align & TA_RIGHT alone also
// succeeds for centred text.
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// DrawText formats.
constexpr UINT DT_TOP = 0x0;
// Zero, like DT_TOP: these are the defaults when no other bit of their direction is set, so a test
// with & cannot detect them.
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;

// Pen mixes.
constexpr int R2_XORPEN = 7;
constexpr int R2_COPYPEN = 13;

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020;
// Bits 16 to 23 are the truth table of the result, with pattern F0, source CC and destination AA.
// Here CC | AA = EE; SRCAND is CC & AA = 88, and PATINVERT is F0 ^ AA = 5A.
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Regions.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
// A result, not a mode: it and the three region kinds below are what the region calls return. The
// values overlap the modes above (RGN_AND and NULLREGION are both 1), so the two sets must not be
// mixed.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Device capabilities.
constexpr int BITSPIXEL = 12;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
// An index to pass to GetDeviceCaps, which returns the pixels per inch; 88 is not itself a
// resolution.
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Cannot be mistaken for a colour made of red, green and blue, which leaves the top byte zero;
// white is 0x00FFFFFF.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Fonts.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE ANSI_CHARSET = 0;
constexpr DWORD TRUETYPE_FONTTYPE = 4;
constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    // The default 0 equals ANSI_CHARSET, not DEFAULT_CHARSET (1), so a caller wanting the latter
    // must set it.
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    WCHAR lfFaceName[LF_FACESIZE] = {};
};
using LOGFONT = LOGFONTW;
using LPLOGFONT = LOGFONTW*;

struct TEXTMETRICW {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
};
using TEXTMETRIC = TEXTMETRICW;
using LPTEXTMETRIC = TEXTMETRICW*;

// The advance of a character is A + B + C; A and C are signed because a glyph may overhang its
// cell. With -1, 8 and 1 the advance is 8. Since abcB is unsigned, the sum is too: convert it to
// int before comparing or widening.
struct ABC {
    int abcA = 0;
    UINT abcB = 0;
    int abcC = 0;
};
using LPABC = ABC*;

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

// Device-independent bitmaps: the 16-bit r5g6b5 section is the one kind
// made (a negative height asks for rows top first, which is how they lie).
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
struct BITMAPINFOHEADER {
    DWORD biSize = sizeof(BITMAPINFOHEADER);
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};
// With BI_BITFIELDS each colour entry holds a 32-bit mask in red, green, blue order, not a colour.
// For r5g6b5 these are 0xF800, 0x07E0 and 0x001F; write them as whole DWORDs, since in
// little-endian order the red mask's F8 lands in rgbGreen.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[3];  // BI_BITFIELDS: the three masks
};

int MulDiv(int number, int numerator, int denominator);

// Objects.
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HFONT CreateFontIndirect(const LOGFONTW* logical);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// The pixel address comes back through `bits` and belongs to the bitmap, so it must not be used
// after DeleteObject.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HGDIOBJ GetStockObject(int which);
BOOL DeleteObject(HGDIOBJ object);
// LOGFONTW for a font, BITMAP for a bitmap; the bytes written, 0 on failure.
int GetObject(HGDIOBJ object, int size, void* out);

// Regions.
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
int GetRgnBox(HRGN region, LPRECT box);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);

// Contexts.
HDC CreateCompatibleDC(HDC like);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
int SelectClipRgn(HDC dc, HRGN region);
int GetClipBox(HDC dc, LPRECT box);
int SaveDC(HDC dc);
// By the Win32 convention a positive level is one SaveDC returned, and a negative one counts back
// from the latest, so -1 undoes the last save.
BOOL RestoreDC(HDC dc, int level);
int GetDeviceCaps(HDC dc, int index);
int SetBkMode(HDC dc, int mode);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF SetTextColor(HDC dc, COLORREF colour);
UINT SetTextAlign(HDC dc, UINT align);
int SetROP2(HDC dc, int mix);

// Drawing.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// There is no source context here, so `rop` should be one that ignores the source, such as
// PATCOPY, PATINVERT, DSTINVERT, BLACKNESS or WHITENESS.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh, DWORD rop);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);

// Text.
BOOL TextOut(HDC dc, int x, int y, LPCTSTR text, int length);
int DrawText(HDC dc, LPCTSTR text, int length, LPRECT rect, UINT format);  // length -1: up to the terminator
BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int length, LPSIZE size);
BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics);
// Both ends are included, so `widths` needs last - first + 1 entries: 26 for 'A' to 'Z'.
BOOL GetCharABCWidths(HDC dc, UINT first, UINT last, LPABC widths);
int GetTextFace(HDC dc, int size, LPTSTR face);

// Fonts of the device: files added at run time by device path, and the
// families (every one TrueType).
int AddFontResource(LPCTSTR file);
BOOL RemoveFontResource(LPCTSTR file);
using FONTENUMPROC = int (*)(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM);
// `data` is handed to the callback unchanged; a callback returning 0 ends the enumeration.
int EnumFontFamilies(HDC dc, LPCTSTR family, FONTENUMPROC callback, LPARAM data);

namespace app {
// The logical font in the drawing layer's terms, and back.
platform::gdi::LogFont ToLogFont(const LOGFONTW& logical);
LOGFONTW FromLogFont(const platform::gdi::LogFont& logical);
}  // namespace app
