#pragma once
// CDialogDuctlabelPreferences: the colour norm of new markers and, in the
// European program, "Auto length". The values live in the label model's
// printing and pipe-marker settings; OK (1) writes them back, always with
// overprint off, keeps the printing settings in the label model's
// preferences file over a restart, and then runs `afterChange` (the
// European wizard rebuilds a marker that exists); Cancel (2) writes
// nothing. The printing check boxes stay hidden and carry their values
// through.
//
//   CDialogDuctlabelPreferences page(parent, Variant::kEuro, [&] { if (marker) PostStep(12); });
//   page.DoModal();
#include <functional>
#include <memory>

#include "ovappres/vdialog.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "pipe_marker/marker_file.h"

class OVListBox;
class VInterface;

class CDialogDuctlabelPreferences : public VDialog {
    DECLARE_DYNAMIC(CDialogDuctlabelPreferences)
public:
    static constexpr UINT kEuroTemplateId = 162;
    static constexpr UINT kDuctTemplateId = 166;
    static constexpr int kTitleId = 1170;
    static constexpr int kSecondHeaderId = 1078;
    static constexpr int kListId = 1085;
    // European ids.
    static constexpr int kEuroNormHeaderId = 1034;
    static constexpr int kEuroSupplySaverId = 1064;
    static constexpr int kEuroOverprintId = 1065;
    static constexpr int kEuroBoundaryId = 1070;
    static constexpr int kAutoLengthId = 1071;
    // Duct-label ids.
    static constexpr int kDuctNormHeaderId = 1079;
    static constexpr int kDuctSupplySaverId = 1059;
    static constexpr int kDuctOverprintId = 1060;
    static constexpr int kDuctBoundaryId = 1068;
    // The European norm a number outside the table opens on.
    static constexpr int kDefaultEuroRow = 2;

    CDialogDuctlabelPreferences(CWnd* parent, pipemarker::Variant variant, std::function<void()> afterChange = {});
    ~CDialogDuctlabelPreferences() override;

    BOOL OnInitDialog() override;
    int NormRow() const { return normRow_; }
    OVListBox* List() const { return list_.get(); }
    // The European norm list's row of a norm number, and back.
    static int EuroRowOf(int normNumber);
    static int EuroNumberOf(int row);

    static void SelectionHandler(OVListBox* list, void* page);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    bool Euro() const { return variant_ == pipemarker::Variant::kEuro; }

    pipemarker::Variant variant_;
    std::function<void()> afterChange_;
    VInterface* model_;
    int supplySaver_ = 0;
    int overprint_ = 0;
    int printLabelBoundary_ = 0;
    int autoLength_ = 0;
    int normRow_ = 0;
    CString normText_;
    std::unique_ptr<OVListBox> list_;
    OVStaticTitle title_;
    OVStaticHeader normHeader_;
    OVStaticHeader secondHeader_;
    OVCheckBox supplySaverBox_;
    OVCheckBox overprintBox_;
    OVCheckBox boundaryBox_;
    OVCheckBox autoLengthBox_;
    OVOKButton ok_;
    OVCancelButton cancel_;
};
