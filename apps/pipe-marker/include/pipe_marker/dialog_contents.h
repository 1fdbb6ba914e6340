#pragma once
// CDialogContents: what flows in the pipe, picked from the contents list of
// the marker's colour norm, with the ribbon and tape colours the norm gives
// the pick. The European program passes the norm value and shows the norm's
// name; the duct-label program passes its norm index. Next (1) and Back
// (1000) leave the pick in SelectedIndex(); Cancel ends with 2.
//
//   CDialogContents page(parent, record.contentsIndex, normValue, normName, Variant::kEuro);
//   if (page.DoModal() == IDOK) record.contentsIndex = page.SelectedIndex();
#include <memory>
#include <vector>

#include "ovappres/vdialog.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "pipe_marker/marker_file.h"

class OVListBox;

class CDialogContents : public VDialog {
    DECLARE_DYNAMIC(CDialogContents)
public:
    static constexpr UINT kTemplateId = 134;
    static constexpr int kTitleId = 1170;
    static constexpr int kNormLabelId = 1070;
    static constexpr int kNormNameId = 1034;
    static constexpr int kColorLabelId = 1071;
    static constexpr int kColorId = 1033;
    static constexpr int kListId = 1013;
    static constexpr int kBackId = 1000;

    // `norm` is the European norm value or the duct-label norm index.
    CDialogContents(CWnd* parent, int selected, int norm, const CString& normName, pipemarker::Variant variant);
    ~CDialogContents() override;

    BOOL OnInitDialog() override;
    int SelectedIndex() const { return selected_; }
    CString ColorText() const { return colorText_; }
    OVListBox* List() const { return list_.get(); }

    // The two lists of a norm, items paired by position.
    struct Lists {
        std::vector<CString> contents;
        std::vector<CString> colors;
    };
    static Lists ListsOf(int norm, pipemarker::Variant variant);

    static void ButtonHandler(CEThreeStateButton* button, void* page);
    static void SelectionHandler(OVListBox* list, void* page);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void RefreshColorText();

    int selected_;
    int norm_;
    pipemarker::Variant variant_;
    CString normName_;
    CString colorText_;
    Lists lists_;
    std::unique_ptr<OVListBox> list_;
    OVStaticTitle title_;
    OVStatic normLabel_;
    OVStatic normNameText_;
    OVStatic colorLabel_;
    OVStatic colorTextControl_;
    OVBackButton back_;
    OVNextButton next_;
    OVCancelButton cancel_;
};
