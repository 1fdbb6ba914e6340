#pragma once
// Forward declarations of the control library's classes, for headers that
// only pass them by pointer or reference.

class CEControl;
class CEStatic;
class CEEdit;
class CEThreeStateButton;
class CEThreeStateCheckboxButton;
class CEThreeStateRadioButton;
class CEGasGauge;
class CEGroupBox;
class CEProgressCtrl;
class CEDateTimeCtrl;
class CETextGrid;
class CEDialog;
class CEPopup;
class CEMainWnd;
class CEPanel;
class CEPanelContainer;
class CSortStringArray;
