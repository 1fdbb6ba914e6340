#pragma once
// Forward declarations of the application framework's classes, for headers
// that only pass them by pointer or reference. Every part of the framework
// appends its classes here.

class CString;
class CPoint;
class CSize;
class CRect;
class CTime;
class CTimeSpan;
class CFile;
class CException;
class CFileException;
struct CFileStatus;
struct HANDLE__;
using HANDLE = HANDLE__*;
struct HKEY__;
using HKEY = HKEY__*;
template <typename TYPE, typename ARG_TYPE>
class CArray;
class CStringArray;
class CPtrArray;
template <typename TYPE, typename ARG_TYPE>
class CList;
class CStringList;
class CPtrList;
struct POSITION__;
using POSITION = POSITION__*;
struct CRuntimeClass;
class CObject;
class CCmdTarget;
class CWnd;
class CWinThread;
class CWinApp;
class CDialog;
class CDataExchange;
class CScrollBar;
class CStatic;
class CButton;
class CEdit;
class CListBox;
class CSliderCtrl;
class CProgressCtrl;
class CWaitCursor;
class CDC;
class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CRgn;
class CImage;
struct LOGFONTW;
namespace app {
struct ControlTemplate;
struct DialogTemplate;
class ModuleChain;
}  // namespace app
class CFrameWnd;
class CView;
class CPaintDC;
class CClientDC;
class CWindowDC;
struct HACCEL__;
using HACCEL = HACCEL__*;
