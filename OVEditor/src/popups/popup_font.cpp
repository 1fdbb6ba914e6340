// The font popup: face, size and style of the selected texts or of the
// texts to come.
#include "oveditor/popup_font.h"

#include <algorithm>
#include <cwctype>

#include "app/cdata_exchange.h"
#include "app/cpaint_dc.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_ddx.h"
#include "oveditor/rb_support.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"
#include "button_faces.h"

BEGIN_MESSAGE_MAP(PopupFont, OVDialog)
    ON_EN_CHANGE(PopupFont::kSizeId, &PopupFont::OnEnChangeOvEditFontSize)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(PopupFont, OVDialog)

namespace {

// The text properties' "selected objects" addressing.
constexpr int kSelected = 2;

constexpr oveditor::ButtonFaces kBoldFaces{5160, 5161, 5162};
constexpr oveditor::ButtonFaces kItalicFaces{5163, 5164, 5165};
constexpr oveditor::ButtonFaces kUnderlineFaces{5166, 5167, 5159};

// Whether the size edit holds a number the popup takes: digits and points.
bool IsSizeText(const CString& text) {
    const std::u16string& s = text.Str();
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
}

}  // namespace

PopupFont::PopupFont(CWnd* parent, bool cutObject)
    : OVDialog(kTemplateId, parent), fontList_(kFontListId, false), cutObject_(cutObject) {}

PopupFont::~PopupFont() = default;

void PopupFont::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kFontsHeaderId, fontsHeader_);
    DDX_Control(dx, kFontListId, fontList_);
    DDX_Control(dx, kPreviewBoxId, previewBox_);
    DDX_Control(dx, kPreviewId, preview_);
    DDX_Control(dx, kStyleId, style_);
    DDX_Control(dx, kBoldId, bold_);
    DDX_Control(dx, kItalicId, italic_);
    DDX_Control(dx, kUnderlineId, underline_);
    DDX_Control(dx, kSizeCaptionId, sizeCaption_);
    DDX_Control(dx, kSizeId, sizeEdit_);
    DDX_Control(dx, kUnitId, unit_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);

    VInterface* model = GetEditorVInterface();
    const OVSettings* settings = OrviaSettings();
    int minimum = settings->MinFontSize;
    // A text the cutter follows cannot be smaller than its smallest cut.
    if (model && model->IsSelectedCutObject()) minimum = CEPrinter::GetMinCutTextSize() * 102 / 1000;
    const int maximum = settings->MaxFontSize();
    if (!dx->m_bSaveAndValidate) {
        sizeEdit_.SetWindowText(RBSupport::FormatTextSize(size_));
        return;
    }
    const float size = float(size_);
    OVDDV::MinMaxFont(dx, size, float(minimum), float(maximum), 0.0f, 1);
}

BOOL PopupFont::OnInitDialog() {
    OVDialog::OnInitDialog();
    const struct {
        OVThreeStateCheckboxButton* button;
        oveditor::ButtonFaces faces;
    } styles[] = {{&bold_, kBoldFaces}, {&italic_, kItalicFaces}, {&underline_, kUnderlineFaces}};
    for (const auto& s : styles) {
        oveditor::SetFaces(*s.button, s.faces);
        s.button->Checked(false, false);
        s.button->ButtonDownHandler(&PopupFont::BtnHandler, this);
    }
    fontList_.SelectionHandler(&PopupFont::SelHandler, this);
    // The caption of the style buttons stays hidden; the pictures tell.
    style_.Visible(false);
    InitSettings();
    UpdateControls(false);
    return TRUE;
}

void PopupFont::InitSettings() {
    RBSupport::GetCurrentFontSettings(boldValue_, italicValue_, underlineValue_, size_, faceName_);
    sizeAtOpening_ = size_;
}

void PopupFont::UpdateControls(bool) {
    UpdateData(FALSE);
    bold_.Checked(boldValue_ != 0, false);
    italic_.Checked(italicValue_ != 0, false);
    underline_.Checked(underlineValue_ != 0, false);
    fontList_.SelectedString(faceName_);
    ReleasePreviewFont();
    const LOGFONT logical = GetCurLogFont(kPreviewPoints);
    previewFont_.CreateFontIndirect(&logical);
    preview_.Font(&previewFont_);
    GotoDlgCtrl(&sizeEdit_);
}

LOGFONT PopupFont::GetCurLogFont(int points) {
    logFont_ = LOGFONT{};
    // A face the system lacks keeps its name; the drawing layer stands
    // another face in for it.
    if (const LOGFONT* font = systemFonts_.LogFontFromFaceName(faceName_)) {
        VInterface::CopyLogicalFont(font, &logFont_, 0);
    } else {
        const std::u16string& face = faceName_.Str();
        std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), logFont_.lfFaceName);
    }
    logFont_.lfUnderline = BYTE(underlineValue_ != 0);
    logFont_.lfItalic = BYTE(italicValue_ != 0);
    logFont_.lfWeight = boldValue_ ? FW_BOLD : FW_NORMAL;
    const int size = points != 0 ? points : size_;
    CClientDC dc(this);
    logFont_.lfHeight = -MulDiv(size, dc.GetDeviceCaps(LOGPIXELSY), 72);
    logFont_.lfWidth = 0;
    return logFont_;
}

void PopupFont::ReleasePreviewFont() {
    if (preview_.m_hWnd) preview_.Font(nullptr);
    previewFont_.DeleteObject();
}

void PopupFont::OnEnChangeOvEditFontSize() {
    CString text;
    sizeEdit_.GetWindowText(text);
    if (!IsSizeText(text)) return;
    VInterface* model = GetEditorVInterface();
    const double factor = model ? model->GetFontScaleFactor() : 1.0;
    size_ = int(VInterface::CEatof(text) * factor + 0.5);
}

void PopupFont::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupFont*>(user);
    if (!popup) return;
    const int checked = static_cast<CEThreeStateCheckboxButton*>(button)->Checked() ? 1 : 0;
    if (button == &popup->bold_) popup->boldValue_ = checked;
    if (button == &popup->italic_) popup->italicValue_ = checked;
    if (button == &popup->underline_) popup->underlineValue_ = checked;
    popup->UpdateControls(false);
}

void PopupFont::SelHandler(OVListBox* list, void* user) {
    auto* popup = static_cast<PopupFont*>(user);
    if (!popup || !list) return;
    popup->faceName_ = list->SelectedString();
    // A family whose face is bold or italic (an imported bold italic face)
    // is that face: its style is lit as the face has it.
    if (const LOGFONT* face = popup->systemFonts_.LogFontFromFaceName(popup->faceName_);
        face && (face->lfWeight >= FW_BOLD || face->lfItalic)) {
        popup->boldValue_ = face->lfWeight >= FW_BOLD ? 1 : 0;
        popup->italicValue_ = face->lfItalic ? 1 : 0;
    }
    popup->UpdateControls(false);
}

void PopupFont::OnOK() {
    if (!UpdateData(TRUE)) return;
    SaveSettings();
    OVDialog::OnOK();
}

void PopupFont::SaveSettings() {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    const LOGFONT* font = fontList_.LogFontFromFaceName(fontList_.SelectedString());
    if (model->GetSelectionCount() == 0) {
        model->SetCurrentTextBold(boldValue_);
        model->SetCurrentTextItalic(italicValue_);
        model->SetCurrentTextUnderline(underlineValue_);
        model->SetNewTextPointSize(size_);
        if (font) model->SetDefaultFontName(CString(font->lfFaceName));
    } else {
        VInterfaceTextProperties* text = model->GetVInterfaceTextProperties();
        // What the preview shows is what the text takes: an open text with
        // no characters highlighted would keep its face and style and take
        // them only for what is typed next, so it takes them as a whole,
        // as it does the size, and its caret stays where it stood.
        const bool atCaret = model->IsSelectedOpen() && text->GetHighlightedText(kSelected, nullptr).IsEmpty();
        const int caret = text->GetCaretPos(kSelected, nullptr);
        if (atCaret) model->HighlightAllText();
        text->SetTextFontBold(kSelected, nullptr, boldValue_, 0);
        text->SetTextFontItalic(kSelected, nullptr, italicValue_, 0);
        text->SetTextFontUnderline(kSelected, nullptr, underlineValue_, 0);
        text->SetTextFontSize(kSelected, nullptr, size_, 0, 0.0, true);
        if (font) {
            text->SetTextFontName(kSelected, nullptr, font, 0);
            model->SetDefaultFontName(CString(font->lfFaceName));
        }
        if (atCaret) text->SetCaretPos(kSelected, nullptr, caret);
        RBSupport::MaximizeSelectedTextIfNeeded(false);
        text->DoTextRecalc(kSelected, nullptr);
    }
    // A size typed by hand ends the automatic sizing.
    if (size_ != sizeAtOpening_) RBSupport::SetTextAutoSize(false);
}

void PopupFont::OnDestroy() {
    ReleasePreviewFont();
    OVDialog::OnDestroy();
}
