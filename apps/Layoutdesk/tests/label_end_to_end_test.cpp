// The label editor as a person uses it, on the whole printer: the print side
// run by its launcher, and the built program headless on a script that types
// a text on the home page, adds a barcode through the object panel and its
// barcode data popup, and prints. The print engine's picture of the label
// reads back as the barcode's data, with the text's ink above it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "barcode_test_support/picture_readers.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/popup_label_options.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "platform/gdi/picture.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/launched_printer.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace label_end_to_end_test {

using namespace testsupport;
namespace readers = barcode_test_support;

// How many dark pixels a band of rows of a printed page holds.
int InkInRows(const fs::path& picture, int top, int bottom) {
    const auto page = platform::gdi::LoadPicture(picture);
    if (!page) return 0;
    int ink = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, page->Height()); ++y)
        for (int x = 0; x < page->Width(); ++x) {
            const auto colour = page->PixelAt(x, y);
            ink += (colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF) < 3 * 128;
        }
    return ink;
}

// The top edge of the first symbol in ZXingReader's report ("Position:"
// followed by its four corners, "XxY" each); -1 when there is none.
int TopOfSymbol(const std::string& report) {
    const auto at = report.find("Position:");
    if (at == std::string::npos) return -1;
    std::istringstream corners(report.substr(at + 9));
    int top = -1;
    for (int i = 0; i < 4; ++i) {
        int x = 0, y = 0;
        char by = 0;
        if (!(corners >> x >> by >> y)) return -1;
        top = top < 0 ? y : std::min(top, y);
    }
    return top;
}

TEST(LabelEndToEnd, ATypedTextAndABarcodeFromTheObjectPanelPrint) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    TempFolder scripts("layoutdeskscript");
    // New labels set to lie portrait (Menu > Size & Orientation > Portrait
    // > OK), so the text stands above the barcode on the page too. Typing
    // on the home page starts a label with the text, centred in the view; a
    // touch below it, in its set length's free space, brings the object
    // panel, whose Barcode button opens the barcode data popup. New
    // barcodes are UPC-A.
    std::ofstream(scripts / "label.script")
        << "tap " << OVMenuBar::kMenuButtonId << "\n"
           "wait 500\n"
           "tap " << OVMainMenu::kLabelButton0 << "\n"
           "wait 500\n"
           "tap " << PopupLabelOptions::kPortraitId << "\n"
           "tap 1\n"
           "wait 500\n"
           "text \"PIPE 7\"\n"
           "wait 500\n"
           "tap 398 280\n"
           "wait 500\n"
           "check " << PanelObject::kBarcodeId << " visible yes\n"
           "tap " << PanelObject::kBarcodeId << "\n"
           "wait 500\n"
           "check " << PopupBarcodeData::kDataId << " visible yes\n"
           "text \"01234567890\"\n"
           "tap 1\n"
           "wait 500\n"
           "shot label.png\n"
           "tap " << OVMenuBar::kPrintButtonId << "\n"
           "wait 500\n"
           "tap 1\n"
           "wait 500\n";
    ChildProcess layoutdesk(BuiltProgram("Layoutdesk"), {},
                            {{"PRINTER_DEVICE_ROOT", printer.Root().string()},
                             {"PRINTER_DISPLAY", "headless:" + (scripts / "label.script").string()}});
    ASSERT_TRUE(layoutdesk.started());
    EXPECT_EQ(layoutdesk.Wait(), 0) << layoutdesk.Output();
    EXPECT_TRUE(fs::exists(scripts / "label.png"));

    ASSERT_TRUE(WaitUntil([&] { return !printer.PrintedPictures().empty(); })) << printer.Launcher().Output();
    const fs::path page = printer.PrintedPictures().front();
    // Two readers of their own: zbar reads UPC-A as the EAN-13 it is part of.
    const auto zxing = readers::ZxingResults(page, "-noscale");
    EXPECT_TRUE(readers::Contains(zxing, "UPC-A", "012345678905")) << readers::Describe(zxing);
    const auto zbar = readers::ZbarResults(page);
    EXPECT_TRUE(readers::Contains(zbar, "EAN-13", "0012345678905")) << readers::Describe(zbar);

    // The text stands above the barcode, clear of the barcode's digits.
    const int top = TopOfSymbol(readers::ZxingReport(page, "UPC-A", "-noscale"));
    ASSERT_GT(top, 0) << readers::ZxingReport(page, "UPC-A", "-noscale");
    constexpr int kDigitsHeight = 60;  // the digits over the bars, at 300 dots an inch
    EXPECT_GT(InkInRows(page, 0, top - kDigitsHeight), 10000);
}

}  // namespace label_end_to_end_test
