// The question asked when a marker's data is too long.
#include "pipe_marker/dialog_edit_or_lengthen.h"

#include <iterator>
#include <type_traits>

#include "app/cdata_exchange.h"
#include "ovcontrols/ov_settings.h"
#include "pipe_marker/dialog_dimensions.h"

// Asks whether to edit the marker's data or lengthen the marker, and ends with the id of the
// button pressed. The constructor turns both lengths into text, DoDataExchange ties controls and
// texts to the template, and OnInitDialog then gives the controls their images and the handler
// that closes the dialog.
IMPLEMENT_DYNAMIC(CDialogEditOrLengthen, VDialog)

namespace {

// In the order OnInitDialog reads them: normal, down, disabled.
constexpr UINT kButtonImages[] = {5252, 5253, 5254};
constexpr UINT kIconImage = 5155;
// The question, the lengths' labels and values, then their units.
constexpr int kTextIds[] = {CDialogEditOrLengthen::kMessageId, 1079, 1080, CDialogEditOrLengthen::kRecommendedId,
                            CDialogEditOrLengthen::kCurrentId};
constexpr int kUnitIds[] = {1081, 1082};
constexpr double kMillimetresPerInch = 25.4;

// A length for its field: in the unit beside it, nothing for none.
CString Shown(double inches, bool metric) {
    // Zero or less leaves the field empty. Otherwise 2 inches goes to LengthText as 50.8 when
    // metric, and as 2 when not.
    if (inches <= 0) return CString();
    return pipemarker::LengthText(metric ? inches * kMillimetresPerInch : inches);
}

}  // namespace

CDialogEditOrLengthen::CDialogEditOrLengthen(pipemarker::Variant variant, Lengths lengths, bool metric)
    : VDialog(kTemplateId, nullptr),
      variant_(variant),
      recommendedLength_(Shown(lengths.recommended, metric)),
      currentLength_(Shown(lengths.current, metric)) {}

void CDialogEditOrLengthen::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    // The two programs use different control ids for the title and the icon.
    const bool duct = variant_ == pipemarker::Variant::kDuct;
    DDX_Control(dx, duct ? kDuctTitleId : kTitleId, title_);
    DDX_Control(dx, duct ? kDuctIconId : kIconId, icon_);
    DDX_Control(dx, kEditDataId, editData_);
    DDX_Control(dx, kLengthenId, lengthen_);
    // An id added to the list without room in the control array stops the build instead of writing
    // past the array.
    static_assert(std::size(kTextIds) == std::extent_v<decltype(texts_)>);
    for (std::size_t i = 0; i < std::size(kTextIds); ++i) DDX_Control(dx, kTextIds[i], texts_[i]);
    static_assert(std::size(kUnitIds) == std::extent_v<decltype(units_)>);
    for (std::size_t i = 0; i < std::size(kUnitIds); ++i) DDX_Control(dx, kUnitIds[i], units_[i]);
    DDX_Text(dx, kRecommendedId, recommendedLength_);
    DDX_Text(dx, kCurrentId, currentLength_);
}

BOOL CDialogEditOrLengthen::OnInitDialog() {
    // Must come first: the base class runs the data exchange that attaches the controls used
    // below.
    VDialog::OnInitDialog();
    for (OVThreeStateButton* button : {&editData_, &lengthen_}) {
        button->ImageNormal(kButtonImages[0]);
        button->ImageDown(kButtonImages[1]);
        button->ImageDisabled(kButtonImages[2]);
        button->ButtonDownHandler(&CDialogEditOrLengthen::ButtonHandler, this);
    }
    icon_.Text(CString());
    const CSize size = OrviaSettings()->DialogIconSize;
    // SWP_NOMOVE makes the two zeros count for nothing; only the size changes.
    icon_.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    icon_.BackgroundImage(kIconImage);
    return TRUE;
}

// Static, so the dialog comes back through `page`, the `this` given to ButtonDownHandler.
void CDialogEditOrLengthen::ButtonHandler(CEThreeStateButton* button, void* page) {
    auto* self = static_cast<CDialogEditOrLengthen*>(page);
    if (button == &self->editData_) self->EndDialog(kEditDataId);
    if (button == &self->lengthen_) self->EndDialog(kLengthenId);
}
