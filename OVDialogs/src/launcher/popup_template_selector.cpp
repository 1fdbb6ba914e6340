// The template selector: a template application's categories that suit the
// installed supply, with their templates' thumbnails.
#include "ovdialogs/popup_template_selector.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "oveditor/program_command.h"
#include "renderbase/vinterface.h"
#include "objects/label_support.h"

IMPLEMENT_DYNAMIC(PopupTemplateSelector, PopupGraphicsSelector)

namespace {

// Button images for the extra button's three states, handed over in OnInitDialog.
constexpr UINT kExtraNormal = 5256, kExtraDown = 5257, kExtraDisabled = 5255;
constexpr UINT kCategoryNotCreatedText = 9237;
// A category's size suits the supply within this many printer dots.
constexpr long kSizeToleranceDots = 10;

// A size in inches as "%f" reads it: the leading number, 1.0 when there is
// none.
double InchesOf(const CString& text) {
    const std::string utf8 = app::ToUtf8(text.View());
    char* end = nullptr;
    const double value = std::strtod(utf8.c_str(), &end);
    // strtod leaves end at the start when it could read no number, which tells "no number" from a
    // real 0.
    return end == utf8.c_str() ? 1.0 : value;
}

// Whether a size from the "doctype.ini" matches the printable size in dots;
// an empty one always does.
bool SizeSuits(const CString& inches, float dpi, long dots) {
    if (inches.IsEmpty()) return true;
    // The wanted size is cut to whole dots and must differ by less than the tolerance. For "2.5"
    // at 300 dpi wanted is 750, so 741 to 759 dots suit and 740 or 760 do not.
    const long wanted = long(std::trunc(InchesOf(inches) * dpi));
    return std::labs(wanted - dots) < kSizeToleranceDots;
}

// An empty value suits both kinds of supply, while text other than yes or no, in upper or lower
// case, rules the category out.
bool PreprintedSuits(const CString& value, bool printerPreprinted) {
    if (value.IsEmpty()) return true;
    if (value.CompareNoCase(u"yes") == 0) return printerPreprinted;
    if (value.CompareNoCase(u"no") == 0) return !printerPreprinted;
    return false;
}

}  // namespace

PopupTemplateSelector::PopupTemplateSelector(const CString& folder, CWnd* parent)
    : PopupGraphicsSelector(parent, folder, false, unsigned(OrviaSettings()->LabelThumbnailSize),
                            OrviaSettings()->TemplateFilePattern, &RBSupport::TemplateThumbnailMaker,
                            OrviaSettings()->LabelThumbnailSize, &PopupTemplateSelector::DirFilter,
                            &OrviaSettings()->CurrentTemplateCategory, nullptr, int(kCategoryNotCreatedText),
                            false) {
    InterIconSpacing(unsigned(OrviaSettings()->LabelThumbnailSpacing));
    // Suits reads its sizes from docType_, so the ini file has to be loaded before the filter is
    // asked about a category of this popup.
    docType_.LoadIniFileInDirectory(folder);
}

PopupTemplateSelector::~PopupTemplateSelector() = default;

BOOL PopupTemplateSelector::OnInitDialog() {
    PopupGraphicsSelector::OnInitDialog();
    LabelText(int(kTitleText));
    extraButton_.Visible(true);
    extraButton_.Text(kMoreLabelTypesText);
    extraButton_.ButtonDownHandler(&PopupTemplateSelector::BtnHandler, this);
    extraButton_.ImageNormal(kExtraNormal);
    extraButton_.ImageDown(kExtraDown);
    extraButton_.ImageDisabled(kExtraDisabled);
    FinishOnInitDialog();
    // Counted only after both base steps have run. With no category to show, the dialog ends
    // itself as cancelled, and haveValidCategories_ keeps the reason.
    haveValidCategories_ = Categories() && Categories()->Items().GetSize() > 0;
    if (!haveValidCategories_) EndDialog(IDCANCEL);
    return TRUE;
}

void PopupTemplateSelector::FinishOnInitDialog() { PopupGraphicsSelector::FinishOnInitDialog(); }

// The user pointer is the popup that OnInitDialog registered. The command goes to the editor's
// main window before the popup closes; without a main window the popup just closes.
void PopupTemplateSelector::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupTemplateSelector*>(user);
    if (!popup || button != &popup->extraButton_) return;
    CProgramCommand command;
    command.Command(CProgramCommand::RUN_MORE_LABELS_SELECTOR);
    if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd()) main->PostEditorCommand(command);
    popup->EndDialog(IDCANCEL);
}

// The user pointer must point to the PopupGraphicsSelector base, as it is cast to that type first.
// The dynamic_cast gives null for another kind of selector, and also while the base constructor is
// still running; the category is then accepted unchecked.
bool PopupTemplateSelector::DirFilter(const CString& category, void* user) {
    auto* selector = static_cast<PopupGraphicsSelector*>(user);
    auto* popup = dynamic_cast<PopupTemplateSelector*>(selector);
    return !popup || popup->Suits(category);
}

// Selecting the section changes docType_, and the three lookups at the end depend on it. Without a
// model there is nothing to compare with, so the category is accepted.
bool PopupTemplateSelector::Suits(const CString& category) {
    docType_.CurrentSection(category);
    VInterface* model = GetEditorVInterface();
    if (!model) return true;

    // The printable label in printer dots, margins included, as the label
    // lies in the printer.
    const float dpi = float(model->GetPrinterDPI());
    int margins[4] = {};
    CEPrinter::GetMargins(margins);
    long across = 0, along = 0;
    model->GetPrinterPrintableArea(across, along);
    const int direction = model->GetPrinterDefaultTextDirection();
    // Text running at an angle other than 0 or 180, such as 90 or 270, counts as rotated.
    const bool rotated = direction != 0 && direction != 180;
    const bool portrait = model->IsLabelPrinterPortrait(0, nullptr) != FALSE;
    long x = 0, y = 0;
    if (portrait) {
        x = across + margins[2] + margins[3];
        y = along + margins[0] + margins[1];
    } else {
        x = across + margins[0] + margins[1];
        y = along + margins[2] + margins[3];
    }
    // Width and height trade places when exactly one of rotated and portrait holds. Portrait with
    // direction 0, across 600, along 900 and margins 10, 10, 5, 5 gives x 610 and y 920, swapped
    // to 920 and 610; with direction 90 they stay as they are.
    if (rotated != portrait) std::swap(x, y);

    return SizeSuits(docType_.GetStringValue(u"Height"), dpi, y) &&
           SizeSuits(docType_.GetStringValue(u"Width"), dpi, x) &&
           PreprintedSuits(docType_.GetStringValue(u"Preprinted"), model->GetPrinterIsPreprinted() != 0);
}
