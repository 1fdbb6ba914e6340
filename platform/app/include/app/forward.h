#pragma once
// Forward declarations of the application framework's classes, for headers
// that only pass them by pointer or reference. Every part of the framework
// appends its classes here.

class CString;
class CPoint;
class CSize;
class CRect;
