// The template selector's category filter against the installed supply, its
// "More Label Types" hand-over and its end when nothing suits; the
// quick-label browser's Back and its choice of a label.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "objects_fixture.h"
#include "app/cimage.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/rb_support.h"
#include "oveditor/program_command.h"
#include "ovdialogs/popup_browse_quick_label.h"
#include "ovdialogs/popup_template_selector.h"
#include "platform/device_root.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;

// Each test lays out template folders in the device's file tree, sets the supply, and only then
// opens a selector on them. The popups are mostly opened with Create, which returns at once, so
// the test can run the screen until idle, read the controls and tap. What a popup asks of the
// editor is read from the commands recorded by the main window.
class TemplateBrowsers : public objects_test::ObjectsTest {
protected:
    // Turns a device path into the host path behind it, so that std::filesystem can prepare the
    // files which the popups open by their device names.
    static fs::path Host(const CString& devicePath) {
        return platform::ResolveDevicePath(app::ToUtf8(devicePath.View()));
    }
    // A continuous supply 4 inches wide (1200 dots at 300 dpi) on which a
    // label may be 2 inches long (600 dots), along the tape.
    void Supply(bool preprinted) {
        link->SetValues([&](hostlayer::PrinterState& s) {
            s.dpi = 300;
            s.rasterWidth = 1200;
            s.margins = "0,0,0,0";
            s.supplyDieCut = 0;
            s.maxLabelLength = 2.0;
            s.supplyPreprinted = preprinted ? 1 : 0;
        });
        // Follows SetValues so that the label model takes up the new printer values before any
        // popup filters by them.
        Model().UpdatePrinterStatus(1);
        Model().SetLabelOrientation(FALSE);
    }
    // A template application: a category folder with one template each, and
    // the "doctype.ini" above them.
    CString Templates(const std::vector<std::string>& categories, const std::string& docType) {
        // The folder returned is the one the selector is given. The "doctype.ini" lies one level
        // above it, next to Templates, and not inside it.
        const CString folder(u"\\Store\\Applications\\Test\\Templates");
        for (const std::string& category : categories)
            testsupport::WriteFile(Host(folder) / category / "a.tpl", "label");
        testsupport::WriteFile(Host(u"\\Store\\Applications\\Test") / "doctype.ini", docType);
        return folder;
    }
    // Builds a new popup on each call, so the list reflects the supply set just before and nothing
    // is kept from an earlier call.
    std::vector<std::string> Listed(const CString& folder) {
        PopupTemplateSelector popup(folder, &*main);
        EXPECT_TRUE(popup.Create(PopupTemplateSelector::kTemplateId, &*main));
        screen.RunUntilIdle();
        std::vector<std::string> listed;
        // The list is missing when the popup has none to offer; the result is then empty and not a
        // failure.
        if (popup.Categories())
            for (const CString& name : popup.Categories()->Items()) listed.push_back(app::ToUtf8(name.View()));
        // A selector without a suitable category ends by itself, so its window may be gone by now.
        if (popup.GetSafeHwnd()) popup.DestroyWindow();
        return listed;
    }
};

TEST_F(TemplateBrowsers, ACategoryIsListedOnlyWhenTheSupplySuitsIt) {
    // Sizes are turned into whole dots by cutting off the fraction, and a difference of less than
    // 10 dots from the label passes. At 300 dpi the 2 inch label is 600 dots: 2.031 gives 609 and
    // passes, 2.0334 gives 610 and fails. 1.9701 gives 591 and passes, while 1.969 gives 590.7,
    // cut to 590, and fails. Rounding to the nearest dot would let that last one in.
    const struct {
        const char* name;
        const char* section;  // keys of the category's section; null: no section
        bool plain, preprinted;  // listed on each supply
    } cases[] = {
        {"no section", nullptr, true, true},
        {"empty section", "", true, true},
        {"exact size", "Height=2\nWidth=4\n", true, true},
        {"width alone", "Width=4\n", true, true},
        {"height 9 dots long", "Height=2.031\n", true, true},
        {"height 9 dots short", "Height=1.9701\n", true, true},
        {"height 10 dots long", "Height=2.0334\n", false, false},
        {"height 10 dots short", "Height=1.969\n", false, false},
        {"too wide", "Width=6\n", false, false},
        {"unreadable height is one inch", "Height=tall\n", false, false},
        {"preprinted in capitals", "Preprinted=YES\n", false, true},
        {"not preprinted", "Preprinted=no\n", true, false},
        {"neither yes nor no", "Preprinted=maybe\n", false, false},
    };
    std::vector<std::string> categories;
    std::string docType = "[name]\nEnglish=Test\n";
    for (const auto& c : cases) {
        // The case's name serves as both folder name and section name, which is how a category
        // finds its keys. It must therefore be unique and valid as both.
        categories.push_back(c.name);
        if (c.section) docType += std::string("[") + c.name + "]\n" + c.section;
    }
    const CString folder = Templates(categories, docType);
    // The files stay the same for both passes; only the supply changes, so a different list can
    // come only from the Preprinted key.
    for (bool preprinted : {false, true}) {
        Supply(preprinted);
        const std::vector<std::string> listed = Listed(folder);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (preprinted ? " on pre-printed supply" : " on plain supply"));
            const bool shown = std::find(listed.begin(), listed.end(), c.name) != listed.end();
            EXPECT_EQ(shown, preprinted ? c.preprinted : c.plain);
        }
    }
}

// The only category asks for 6 by 4 inches while the supply is 4 wide with labels 2 long.
TEST_F(TemplateBrowsers, NoSuitableCategoryEndsTheSelectorAtOnce) {
    Supply(false);
    const CString folder = Templates({"6 x 4 Tags"}, "[6 x 4 Tags]\nHeight=4\nWidth=6\n");
    PopupTemplateSelector popup(folder, &*main);
    // No tap is scripted, so DoModal returns only because the popup ends itself.
    EXPECT_EQ(popup.DoModal(), IDCANCEL);
    EXPECT_FALSE(popup.HaveValidCategories());
    EXPECT_TRUE(main->CallsOf("PostEditorCommand").empty());
}

// Each shipped template has its thumbnail beside it, drawn from the
// template, and the selector shows it.
TEST_F(TemplateBrowsers, TheShippedTemplatesShowTheirThumbnails) {
    // The shipped templates are copied into the device tree because the thumbnail maker and the
    // selector take device paths.
    const CString application(u"\\Store\\Applications\\GeneralTemplates");
    fs::create_directories(Host(application));
    fs::copy(fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/Applications/GeneralTemplates", Host(application),
             fs::copy_options::recursive);
    int templates = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Host(application))) {
        if (entry.path().extension() != ".tpl") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++templates;
        const fs::path category = entry.path().parent_path().filename();
        // Rebuilds the device path from the host path. This relies on each template lying in a
        // category folder directly below Templates.
        const CString path = application + u"\\Templates\\" + CString(category.u16string().c_str()) + u"\\" +
                             CString(entry.path().filename().u16string().c_str());
        CImage image;
        ASSERT_TRUE(RBSupport::TemplateThumbnailMaker(path, OrviaSettings()->LabelThumbnailSize, &image));
        // The label's ink shows on it.
        int ink = 0;
        // An image with nothing drawn on it would load just as well, so dark pixels are counted,
        // those with a red value below 64, and more than 20 are required.
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) ink += GetRValue(image.GetPixel(x, y)) < 64 ? 1 : 0;
        EXPECT_GT(ink, 20);
    }
    // Without this the test would pass if the loop had found no template at all.
    EXPECT_GE(templates, 2);

    Supply(false);
    PopupTemplateSelector popup(application + u"\\Templates", &*main);
    ASSERT_TRUE(popup.Create(PopupTemplateSelector::kTemplateId, &*main));
    screen.RunUntilIdle();
    ASSERT_NE(popup.Grid(), nullptr);
    ASSERT_GT(popup.Grid()->ButtonCount(), 0);
    EXPECT_TRUE(popup.Grid()->Button(0)->IsWindowVisible());
    if (popup.GetSafeHwnd()) popup.DestroyWindow();
}

// The popup does not open the label types itself: it posts one command to the main window, which
// is expected to act on it.
TEST_F(TemplateBrowsers, MoreLabelTypesHandsOverTheLabelTypesPopup) {
    Supply(false);
    const CString folder = Templates({"4 x 2 Labels"}, "[4 x 2 Labels]\nWidth=4\n");
    PopupTemplateSelector popup(folder, &*main);
    ASSERT_TRUE(popup.Create(PopupTemplateSelector::kTemplateId, &*main));
    screen.RunUntilIdle();
    EXPECT_TRUE(popup.HaveValidCategories());
    EXPECT_EQ(TextOf(popup, PopupGraphicsSelector::kTitleId), CString(u"Select Template"));
    CWnd* more = popup.GetDlgItem(PopupGraphicsSelector::kExtraButtonId);
    ASSERT_TRUE(more && more->IsWindowVisible());
    EXPECT_EQ(TextOf(popup, PopupGraphicsSelector::kExtraButtonId), CString(u"More Label\r\nTypes"));
    Tap(popup, PopupGraphicsSelector::kExtraButtonId);
    screen.RunUntilIdle();
    ASSERT_EQ(main->CallsOf("PostEditorCommand").size(), 1u);
    // The count of one above makes sure that the last command is the one this tap posted.
    EXPECT_EQ(main->lastCommand.Command(), CProgramCommand::RUN_MORE_LABELS_SELECTOR);
    // The tap may already have closed the popup, so the window is destroyed only if it still
    // exists.
    if (popup.GetSafeHwnd()) popup.DestroyWindow();
}

class QuickLabelBrowser : public TemplateBrowsers {
protected:
    // The folder setting and the files are in place before a test makes its popup. There is
    // exactly one category, Pipes, holding one shipped label, so index 0 can mean only that label.
    QuickLabelBrowser() {
        OrviaSettings()->QuickLabelTemplateFolder = u"\\Store\\Quick\\templates\\";
        const fs::path shipped = fs::path(PRINTER_SOURCE_DIR) /
                                 "apps/Layoutdesk/Applications/QuickLabels/Languages/english/templates/Signs/001.tpl";
        fs::create_directories(Host(u"\\Store\\Quick\\templates\\Pipes"));
        fs::copy_file(shipped, Host(u"\\Store\\Quick\\templates\\Pipes") / "001.tpl");
    }
};

TEST_F(QuickLabelBrowser, BackReopensTheKeypadOfTheSameLabelType) {
    PopupBrowseQuickLabel popup(&*main);
    ASSERT_TRUE(popup.Create(PopupBrowseQuickLabel::kTemplateId, &*main));
    screen.RunUntilIdle();
    EXPECT_EQ(TextOf(popup, PopupGraphicsSelector::kTitleId), CString(u"Select Label"));
    EXPECT_EQ(TextOf(popup, PopupGraphicsSelector::kExtraButtonId), CString(u"Back"));
    // The extra button that reads "More Label Types" in the template selector is Back here, under
    // the same control id.
    Tap(popup, PopupGraphicsSelector::kExtraButtonId);
    screen.RunUntilIdle();
    ASSERT_EQ(main->CallsOf("PostEditorCommand").size(), 1u);
    EXPECT_EQ(main->lastCommand.Command(), CProgramCommand::RUN_APPLICATION_COMMAND);
    EXPECT_EQ(main->lastCommand.InternalCommand(), 17);
    // No folder or label type: the keypad keeps the last it served.
    EXPECT_TRUE(main->lastCommand.AppDir().IsEmpty());
    EXPECT_TRUE(main->lastCommand.DocTypeFileName().IsEmpty());
    if (popup.GetSafeHwnd()) popup.DestroyWindow();
}

TEST_F(QuickLabelBrowser, AChosenLabelThatSuitsTheSupplyIsOpened) {
    PopupBrowseQuickLabel popup(&*main);
    ASSERT_TRUE(popup.Create(PopupBrowseQuickLabel::kTemplateId, &*main));
    screen.RunUntilIdle();
    ASSERT_EQ(popup.Categories()->Items().GetSize(), 1);
    // The category is chosen first, as the index given to the handler below counts within the
    // labels shown.
    popup.Categories()->SelectedString(CString(u"Pipes"), true);
    screen.RunUntilIdle();
    // Calls the handler directly with the index of the label, in place of a tap on its thumbnail.
    // The handler is static, so the popup is passed along as its context.
    PopupGraphicsSelector::GraphicsSelectionHandler(0, &popup);
    screen.RunUntilIdle();
    ASSERT_EQ(main->CallsOf("PostEditorCommand").size(), 1u);
    EXPECT_EQ(main->lastCommand.InternalCommand(), 3);
    // The command carries the full device path: the folder setting, the category and the file
    // name.
    EXPECT_EQ(main->lastCommand.CommandString(), CString(u"\\Store\\Quick\\templates\\Pipes\\001.tpl"));
    if (popup.GetSafeHwnd()) popup.DestroyWindow();
}

}  // namespace
