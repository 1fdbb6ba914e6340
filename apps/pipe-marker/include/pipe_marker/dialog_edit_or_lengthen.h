#pragma once
// CDialogEditOrLengthen: asked while a marker is built and its elements
// together are longer than recommended. "Edit data" ends it with 32778,
// "Lengthen pipe marker" with 1055; Escape does not close it. It shows the
// marker's length and the length its data needs, in the label model's unit
// (inches or millimetres). The duct-label program's template gives its
// title and icon other ids.
#include "ovappres/vdialog.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "pipe_marker/marker_file.h"

class CDialogEditOrLengthen : public VDialog {
    DECLARE_DYNAMIC(CDialogEditOrLengthen)
public:
    static constexpr UINT kTemplateId = 159;
    static constexpr int kTitleId = 1182;
    static constexpr int kIconId = 1181;
    static constexpr int kDuctTitleId = 1087;
    static constexpr int kDuctIconId = 1086;
    static constexpr int kMessageId = 1078;
    static constexpr int kRecommendedId = 1056;
    static constexpr int kCurrentId = 1057;
    static constexpr int kEditDataId = 32778;
    static constexpr int kLengthenId = 1055;

    // Lengths in inches; 0 shows nothing.
    struct Lengths {
        double recommended, current;
    };

    explicit CDialogEditOrLengthen(pipemarker::Variant variant = pipemarker::Variant::kEuro, Lengths lengths = {},
                                   bool metric = false);
    BOOL OnInitDialog() override;
    void OnCancel() override {}
    static void ButtonHandler(CEThreeStateButton* button, void* page);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    pipemarker::Variant variant_;
    CString recommendedLength_;
    CString currentLength_;
    OVStaticTitle title_;
    OVStatic icon_;
    // The question (two paragraphs, broken into lines to fit), the lengths'
    // labels and values, in the popup's own colours; then the lengths' unit.
    OVStatic texts_[5];
    OVStaticLinearUnit units_[2];
    OVThreeStateButton editData_;
    OVThreeStateButton lengthen_;
};
