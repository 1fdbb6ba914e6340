#pragma once
// The two dimension pages of the wizard. Lengths show in the label model's
// unit; the results are inches whatever was shown. The size tables depend
// on the printer's width class (4: the wide printer) and the program.
//
// CDialogDimensionsRolltape (template 131): a marker wrapped around the
// pipe. The pipe diameter is typed, the tape width picked; the page shows
// the marker length that follows from the diameter and, in the duct-label
// program, the tape's text height. Next (1) refuses what is not a number
// or a diameter the printer cannot reach around.
//
// CDialogDimensionsStandard (template 135): a flat label of one of the
// standard sizes; the page shows its length (and duct-label, its text
// height).
//
//   CDialogDimensionsRolltape page(parent, index, true, diameterText, Variant::kEuro);
//   if (page.DoModal() == IDOK) length = page.MarkerLength();
#include <memory>
#include <vector>

#include "ovappres/vdialog.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"
#include "pipe_marker/marker_file.h"

class OVListBox;

namespace pipemarker {

// The width class of the wide printer.
constexpr int kWidePrinterClass = 4;
// A length as the dimension pages show it: at most two decimals.
CString LengthText(double length);

}  // namespace pipemarker

// What both pages give back.
struct DimensionResults {
    int sizeIndex = 0;
    double markerLength = 0;
    double textHeight = 0;
    double tapeWidth = 0;
    CString tapeWidthText;
};

class CDialogDimensionsRolltape : public VDialog {
    DECLARE_DYNAMIC(CDialogDimensionsRolltape)
public:
    static constexpr UINT kTemplateId = 131;
    static constexpr int kTitleId = 1170;
    static constexpr int kDiameterLabelId = 1072;
    static constexpr int kDiameterId = 1009;
    static constexpr int kDiameterUnitId = 1063;
    static constexpr int kWidthLabelId = 1068;
    static constexpr int kWidthUnitId = 1066;   // duct-label: the text height's unit
    static constexpr int kLengthLabelId = 1069;
    static constexpr int kLengthId = 1034;
    static constexpr int kEuroLengthUnitId = 1171;
    static constexpr int kEuroListId = 1060;
    static constexpr int kDuctLengthUnitId = 1065;
    static constexpr int kDuctHeightLabelId = 1070;
    static constexpr int kDuctHeightId = 1035;
    static constexpr int kDuctListId = 1083;
    static constexpr int kBackId = 1000;
    // The program's message strings.
    static constexpr UINT kEuroNotANumberText = 156;
    static constexpr UINT kEuroLimitText = 197;
    static constexpr UINT kDuctNotANumberText = 137;
    static constexpr UINT kDuctLimitText = 179;
    static constexpr UINT kInchText = 203;

    CDialogDimensionsRolltape(CWnd* parent, int sizeIndex, bool rollform, const CString& pipeDiameterText,
                              pipemarker::Variant variant);
    ~CDialogDimensionsRolltape() override;

    BOOL OnInitDialog() override;
    const DimensionResults& Results() const { return results_; }
    CString PipeDiameterText() const { return diameterText_; }
    OVListBox* List() const { return list_.get(); }

    struct Tables {
        std::vector<CString> shownMetric, shownInch, widths, heights, heightsMetric;
    };
    static Tables TablesOf(int widthClass, bool rollform, pipemarker::Variant variant);
    // The largest diameter the printer can wrap, in the shown unit, and in
    // inches and millimetres for the message.
    struct Limit {
        int shown, inches, millimetres;
    };
    static Limit DiameterLimit(bool metric);

    static void ButtonHandler(CEThreeStateButton* button, void* page);
    static void SelectionHandler(OVListBox* list, void* page);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    bool EditControlIsIMEEligible(CWnd*) override { return false; }
    afx_msg void OnDiameterChange();
    DECLARE_MESSAGE_MAP()

private:
    bool Euro() const { return variant_ == pipemarker::Variant::kEuro; }
    double ShownLength(double diameter) const;
    void TakeRow(int row);
    void Show();
    void ShowMessage(UINT id);
    void ShowLimitMessage(const Limit& limit);
    void SelectBeforeCaret();

    bool rollform_;
    pipemarker::Variant variant_;
    bool metric_ = false;
    bool changing_ = false;
    CString diameterText_;
    CString lengthText_;
    CString heightText_;
    DimensionResults results_;
    Tables tables_;
    std::unique_ptr<OVListBox> list_;
    OVStaticTitle title_;
    OVStatic diameterLabel_, widthLabel_, lengthLabel_, lengthValue_, heightLabel_, heightValue_;
    OVEdit diameterEdit_;
    OVStaticLinearUnit diameterUnit_, widthUnit_, ductLengthUnit_;
    OVStatic euroLengthUnit_;
    OVBackButton back_;
    OVNextButton next_;
    OVCancelButton cancel_;
};

class CDialogDimensionsStandard : public VDialog {
    DECLARE_DYNAMIC(CDialogDimensionsStandard)
public:
    static constexpr UINT kTemplateId = 135;
    static constexpr int kTitleId = 1170;
    static constexpr int kWidthLabelId = 1068;
    static constexpr int kLengthLabelId = 1069;
    static constexpr int kLengthId = 1037;
    static constexpr int kEuroWidthUnitId = 1066;
    static constexpr int kEuroLengthUnitId = 1171;
    static constexpr int kEuroListId = 1060;
    static constexpr int kDuctLengthUnitId = 1061;
    static constexpr int kDuctHeightLabelId = 1070;
    static constexpr int kDuctHeightId = 1035;
    static constexpr int kDuctHeightUnitId = 1062;
    static constexpr int kDuctListId = 1042;
    static constexpr int kBackId = 1000;
    // The editor library's millimetre text, put in the duct-label metric list.
    static constexpr UINT kMillimetreText = 9195;

    CDialogDimensionsStandard(CWnd* parent, int sizeIndex, pipemarker::Variant variant);
    ~CDialogDimensionsStandard() override;

    BOOL OnInitDialog() override;
    const DimensionResults& Results() const { return results_; }
    CString LengthShown() const { return lengthText_; }
    CString HeightShown() const { return heightText_; }
    OVListBox* List() const { return list_.get(); }

    struct Tables {
        std::vector<CString> shownInch, shownMetric, lengths, heights, lengthsMetric, heightsMetric, widths;
    };
    static Tables TablesOf(int widthClass, pipemarker::Variant variant);

    static void ButtonHandler(CEThreeStateButton* button, void* page);
    static void SelectionHandler(OVListBox* list, void* page);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    bool Euro() const { return variant_ == pipemarker::Variant::kEuro; }
    void TakeRow(int row);

    pipemarker::Variant variant_;
    bool metric_ = false;
    CString lengthText_;
    CString heightText_;
    DimensionResults results_;
    Tables tables_;
    std::unique_ptr<OVListBox> list_;
    OVStaticTitle title_;
    OVStatic widthLabel_, lengthLabel_, lengthValue_, heightLabel_, heightValue_;
    OVStaticLinearUnit widthUnit_, ductLengthUnit_, ductHeightUnit_;
    OVStatic euroLengthUnit_;
    OVBackButton back_;
    OVNextButton next_;
    OVCancelButton cancel_;
};
