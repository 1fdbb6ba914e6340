#pragma once
// CEuroDuctlabelDlg: the European pipe-marker program's main window, a
// pipe-marker main window (PipeMarkerMainWnd) with the start panel (163) in
// its controls area. A language change loads the program's language
// texts again, and the translators' dump writes them out.
#include "pipe_marker/pipe_marker_main_wnd.h"

class PanelEditDuctlabelData;

class CEuroDuctlabelDlg : public pipemarker::PipeMarkerMainWnd {
    DECLARE_DYNAMIC(CEuroDuctlabelDlg)
public:
    // The program's name and help topics.
    static constexpr UINT kProgramName = 202;
    static constexpr UINT kEditLabelDataText = 118;
    static constexpr int kStartingHeader = 110, kStartingBody = 111;
    static constexpr int kEditingHeader = 112, kEditingBody = 117;
    static const pipemarker::PipeMarkerWindowTexts kTexts;
    // The translators' dump: the strings, in this order.
    static constexpr UINT kDumpedStrings[] = {200, 111, 117, 201, 109};

    CEuroDuctlabelDlg();
    ~CEuroDuctlabelDlg() override;

    void DoLanguageChange(const CString& language) override;
    // Writes the program's translatable texts of every language into
    // "\storage card\langstrings.txt" (UTF-16 little-endian); false when
    // the file cannot be made.
    bool DumpLanguageStrings();
    PanelEditDuctlabelData* StartPanel() const;

protected:
    void DoSecretLanguageStringCallback() override { DumpLanguageStrings(); }
    OVNavPanel* MakePanel(OVContainerControls& controls) override;
    UINT PanelTemplateId() const override;
};
