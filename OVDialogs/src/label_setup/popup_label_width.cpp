/*
 * Lets the user set a label's width, either typed or picked from a list holding the media width
 * and its equal shares. width_ carries the value in display units, and the mode radios decide
 * whether the edit box or the list supplies it. Typing and list picks update width_ through their
 * handlers, UpdateControls brings the list, edit box and picture into line with it, and OnOK reads
 * the active input once more before the base class closes the popup. The standard widths are
 * computed from the installed media at each use, so a change of supply is picked up while the
 * popup is open.
 */
#include "ovdialogs/popup_label_width.h"

#include <array>

#include "app/cdata_exchange.h"
#include "app/messages.h"
#include "objects/label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_ddx.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/new_label_settings.h"
#include "renderbase/vinterface.h"

namespace {

constexpr UINT kMatchMediaSizeText = 7055;
constexpr UINT kLabelsUpText = 7021;  // "%1.3f (%d Up)"

// The standard widths, largest first, rebuilt from the installed media
// before each use: the media width, then the media shared by 2, 3 and 4.
struct StandardWidths {
    // The two run in parallel: an index into the widths is also the row of its text, and the list
    // relies on this when it turns a selected row into a width.
    std::array<float, PopupLabelWidth::kStandardWidthCount> widths{};
    CStringArray texts;
};

// On media 4 inches wide at a display scale of 1 the widths are 4, 2, 1.333 and so on. Row 0 reads
// as the match-media text, and row 1 as "2.000 (2 Up)".
StandardWidths BuildStandardWidths() {
    StandardWidths table;
    table.widths[0] = RBSupport::CalcCrossWebPageSize() * ovdialogs::DisplayScale();
    CString match;
    match.LoadString(kMatchMediaSizeText);
    table.texts.Add(match);
    for (int i = 1; i < PopupLabelWidth::kStandardWidthCount; ++i) {
        table.widths[i] = table.widths[0] / float(i + 1);
        CString text;
        text.Format(kLabelsUpText, double(table.widths[i]), i + 1);
        table.texts.Add(text);
    }
    return table;
}

// Widths are compared with a tolerance because a text of three decimals, such as 1.333 for a third
// of 4, is not the exact quotient.
bool SameWidth(float a, float b) { return VInterface::AreEqual(a, b, RBSupport::EqualTol()) != 0; }

// The index of the standard width equal to `width`; -1 when none is.
int StandardWidthIndex(const StandardWidths& table, float width) {
    for (int i = 0; i < PopupLabelWidth::kStandardWidthCount; ++i)
        if (SameWidth(table.widths[i], width)) return i;
    return -1;
}

// The standard width that `width` comes closest to from above (the most
// labels of at least that width that fit): -1 above the media width.
int NearestStandardWidthIndex(const StandardWidths& table, float width) {
    for (int i = 0; i < PopupLabelWidth::kStandardWidthCount; ++i) {
        if (SameWidth(table.widths[i], width)) return i;
        // Widths fall as the index rises, so the first one smaller than the label ends the search
        // and the one before it is the answer. With 4, 2 and 1.333, a width of 1.5 stops at index
        // 2 and returns 1; a width of 5 stops at once and returns -1.
        if (table.widths[i] < width) return i - 1;
    }
    return PopupLabelWidth::kStandardWidthCount - 1;
}

}  // namespace

IMPLEMENT_DYNAMIC(PopupLabelWidth, OVDialog)

BEGIN_MESSAGE_MAP(PopupLabelWidth, OVDialog)
ON_EN_CHANGE(PopupLabelWidth::kWidthEditId, &PopupLabelWidth::OnEnChangeWidth)
END_MESSAGE_MAP()

PopupLabelWidth::PopupLabelWidth(CWnd* parent) : OVDialog(kTemplateId, parent) {}

PopupLabelWidth::~PopupLabelWidth() = default;

// Takes a width in display units, as the table holds them, and words a standard one just as its
// row in the list does.
CString PopupLabelWidth::LabelWidthText(float width) {
    const StandardWidths table = BuildStandardWidths();
    const int index = StandardWidthIndex(table, width);
    return index >= 0 ? table.texts[index] : FormatLength(width);
}

CString PopupLabelWidth::FormatLength(float value) {
    CString text;
    text.Format(u"%1.3f", double(value));
    return text;
}

void PopupLabelWidth::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kCustomModeId, customMode_);
    DDX_Control(dx, kWidthEditId, widthEdit_);
    DDX_Control(dx, kListModeId, listMode_);
    DDX_Control(dx, kUnitId, unit_);

    const ovdialogs::LabelSizeLimits limits = ovdialogs::SizeAndOrientationLimits(GetEditorVInterface());
    const float scale = ovdialogs::DisplayScale();
    // The limits are in inches, while width_ and the edit box are in display units.
    const float minimum = limits.leastWidth * scale;
    const float maximum = limits.mostWidth * scale;
    OVDDX::OVDDX_Text(dx, kWidthEditId, width_, minimum, maximum, 1);
    OVDDV::MinMaxFloat(dx, width_, minimum, maximum, RBSupport::EqualTol(), 2);
    // Replaces the text the exchange has just loaded, so the box shows three decimals.
    if (!dx->m_bSaveAndValidate) widthEdit_.SetWindowText(FormatLength(width_));

    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kPictureId, picture_);
}

BOOL PopupLabelWidth::OnInitDialog() {
    OVDialog::OnInitDialog();
    customMode_.UserValue(1);

    list_ = std::make_unique<OVListBox>(OVListBox::kTemplateId, this, kListPlaceId);
    list_->Create(OVListBox::kTemplateId, this);
    list_->Visible(true);
    list_->SelectionHandler(&WidthListSelectionHandler, this);

    const StandardWidths table = BuildStandardWidths();
    list_->Items(table.texts, false);
    // The width held at opening picks the mode: one found in the table opens the list, any other
    // the edit box. UpdateControls needs both the list and this choice, so it comes after them.
    if (StandardWidthIndex(table, width_) < 0)
        customMode_.Checked(true, false);
    else
        listMode_.Checked(true, false);

    UpdateControls(true);
    picture_.Size(OrviaSettings()->WidthPictureWidth, OrviaSettings()->WidthPictureHeight);
    return TRUE;
}

void PopupLabelWidth::UpdateControls(bool) {
    const bool custom = customMode_.Checked();
    widthEdit_.Enabled(custom);
    if (custom) {
        // The typed width is the one taken: no row of the list stays lit
        // as if it were chosen.
        list_->ClearSelection(false);
        widthEdit_.SetFocus();
        // Selects the whole text, so that typing replaces it.
        widthEdit_.SendMessage(EM_SETSEL, 0, LPARAM(-1));
        widthEdit_.SendMessage(EM_SCROLLCARET);
        UpdateWidthPicture();
        return;
    }
    const StandardWidths table = BuildStandardWidths();
    int index = StandardWidthIndex(table, width_);
    // A typed width has no row when the user switches to the list, so row 0 is taken: after 1.7 on
    // media 4 wide, width_ becomes 4.
    if (index < 0) index = 0;
    list_->SelectedIndex(index, false);
    if (index == 0) {
        // The media may have changed since the list was made: read it again.
        width_ = table.widths[0];
        UpdateData(FALSE);
    }
    UpdateWidthPicture();
}

// A typed width gets the picture of the closest standard width that is not smaller. An index of
// -1, for a width above the media's, falls back to the first picture.
void PopupLabelWidth::UpdateWidthPicture() {
    const StandardWidths table = BuildStandardWidths();
    const int index = customMode_.Checked() ? NearestStandardWidthIndex(table, width_)
                                            : StandardWidthIndex(table, width_);
    picture_.BackgroundImage(kAcrossPictures[index > 0 ? index : 0]);
}

void PopupLabelWidth::WidthListSelectionHandler(OVListBox* list, void* user) {
    auto* popup = static_cast<PopupLabelWidth*>(user);
    if (!popup || list != popup->list_.get()) return;
    const int index = list->SelectedIndex();
    if (index < 0 || index >= kStandardWidthCount) return;
    popup->width_ = BuildStandardWidths().widths[index];
    // List mode must be on before the refresh; in custom mode UpdateControls would clear the row
    // just picked.
    popup->listMode_.Checked(true, false);
    popup->UpdateData(FALSE);
    popup->UpdateControls(true);
}

// The text is taken unchecked so that the picture follows the typing; the range check belongs to
// the data exchange.
void PopupLabelWidth::OnEnChangeWidth() {
    CString text;
    widthEdit_.GetWindowText(text);
    width_ = float(VInterface::CEatof(text));
    UpdateWidthPicture();
}

// Returns false for OK and Cancel without refreshing, leaving them to the caller. Other controls,
// including one without a window (id 0), cause a refresh and count as handled.
bool PopupLabelWidth::DoControlHandler(CEControl* control, int code) {
    const int id = control && control->Window() ? control->Window()->GetDlgCtrlID() : 0;
    if (id == IDOK || id == IDCANCEL) return false;
    UpdateControls(false);
    return true;
}

void PopupLabelWidth::ReadWidth() {
    if (customMode_.Checked()) {
        CString text;
        widthEdit_.GetWindowText(text);
        width_ = float(VInterface::CEatof(text));
        return;
    }
    const int index = list_->SelectedIndex();
    // With no row selected, width_ keeps its last value.
    if (index >= 0 && index < kStandardWidthCount) width_ = BuildStandardWidths().widths[index];
}

void PopupLabelWidth::OnOK() {
    ReadWidth();
    OVDialog::OnOK();
}
