// The error log and information dialogs, filled by their worker threads on
// the headless screen; closing waits for a worker that still runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/controls.h"
#include "app/module_chain.h"
#include "diagnostics/info_dialogs.h"
#include "diagnostics/menu_dialogs.h"
#include "display/headless_screen.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "selftest_module.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/script_failures.h"

namespace info_dialogs_test {

namespace fs = std::filesystem;
using display::ScriptStep;
using Kind = ScriptStep::Kind;
using namespace display::steps;
using hostlayer::PrinterState;


// Runs the two dialogs modally on a scripted screen. Each test first prepares what the dialog will
// read, a file under `root` or values in `link`, then attaches the steps and calls DoModal, which
// returns once the tap on 1034 has closed the dialog. What was shown is checked by steps while the
// dialog is open, or from items copied out as it closes.
class InfoDialogs : public ::testing::Test {
protected:
    InfoDialogs() {
        diagnostics::InstallSelftestModuleForTest();
        link = std::make_shared<hostlayer::ScriptedPrinterLink>();
        CEPrinter::Create(link);
    }
    // A step that missed its control or a check that did not hold fails
    // the test, wherever it was played.
    void TearDown() override { ui_test_support::ExpectNoScriptFailures(screen); }
    // Runs after TearDown and before the members are destroyed, so the printer goes while its
    // link, the screen and the device folder still exist.
    ~InfoDialogs() override { CEPrinter::Destroy(); }

    // Declared first, so destroyed last: the screen and the link end while the folder is still
    // there.
    testsupport::DeviceRootFolder root{"selftestinfo"};
    display::HeadlessScreen screen;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link;
};

// The list's items, read when the dialog is about to close.
class ListedErrorLog : public CErrorLogDlg {
public:
    // The base call comes first because it waits for the worker; only then has the list stopped
    // growing. If the control is no longer there, `items` stays empty.
    void OnCancel() override {
        CErrorLogDlg::OnCancel();
        auto* list = static_cast<CListBox*>(GetDlgItem(1011));
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            items.push_back(text.Str());
        }
    }
    // Never cleared, so each run needs a new dialog object.
    std::vector<std::u16string> items;
};

// A line counts only once its end has been read: "A\r\nB\nC" gives A and B, without the CR, and
// drops C. The byte 0xE9 becomes the one character U+00E9, although alone it would be malformed
// UTF-8.
TEST_F(InfoDialogs, TheErrorLogListsItsEndedLines) {
    using Items = std::vector<std::u16string>;
    const struct {
        const char* name;
        const char* contents;  // null: no file
        Items expected;
    } cases[] = {
        {"CR LF, LF and an unended line", "A\r\nB\nC", Items{u"A", u"B"}},
        {"missing", nullptr, Items{}},
        {"empty", "", Items{}},
        {"a byte 0xE9", "caf\xE9\n", Items{u"caf\u00E9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the case before must go, or "missing" would list its lines. Removing a file
        // that isn't there is no error.
        fs::remove(root / "Store" / "Error_Log.txt");
        if (c.contents) testsupport::WriteFile(root / "Store" / "Error_Log.txt", c.contents);
        ListedErrorLog dialog;
        // The wait gives the worker time to fill the list before the tap closes the dialog.
        screen.Attach({{.kind = Kind::Wait, .ms = 10}, TapOn(1034)});
        dialog.DoModal();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_EQ(dialog.items, c.expected);
    }
}

// No wait step here, so the tap may come when the worker has read none, some or all of the 20000
// lines.
TEST_F(InfoDialogs, CloseAtOnceWaitsForTheReader) {
    std::string log;
    for (int i = 0; i < 20000; ++i) log += "line " + std::to_string(i) + "\r\n";
    testsupport::WriteFile(root / "Store" / "Error_Log.txt", log);
    ListedErrorLog dialog;
    screen.Attach({TapOn(1034)});
    dialog.DoModal();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_LE(dialog.items.size(), 20000u);
    for (std::size_t i = 0; i < dialog.items.size(); ++i) {
        // However many lines arrived, they must be the file's first ones in order: item i is "line
        // i", so a lost, repeated or swapped line fails.
        ASSERT_EQ(dialog.items[i], u"line " + app::Utf8ToUtf16(std::to_string(i)));
    }
}

// Inches are whole dots / dpi, rounded down: 3000 / 300 is 10 and 299 / 300 is 0. A dpi of 0 shows
// "-" instead of dividing.
TEST_F(InfoDialogs, InformationShowsCountersAndVersion) {
    const struct {
        const char* name;
        long dpi;
        // 3000000000 is above 2147483647, so this case needs a 64-bit long.
        long dots;
        std::u16string length;
    } cases[] = {
        {"3000 dots at 300 dpi", 300, 3000, u"Inches printed: 10"},
        {"299 dots at 300 dpi", 300, 299, u"Inches printed: 0"},
        {"no resolution", 0, 3000, u"Inches printed: -"},
        {"beyond 31 bits", 300, 3000000000L, u"Inches printed: 10000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link->SetValues([&](PrinterState& s) {
            s.dpi = c.dpi;
            s.lifetimeDots = c.dots;
            s.lifetimeCuts = 42;
        });
        CInfoDlg dialog;
        // The text checks stand before the tap because they need the controls of an open dialog.
        screen.Attach({{.kind = Kind::Wait, .ms = 10}, TextIs(1037, u"Cuts made: 42"), TextIs(1038, c.length),
                       TextIs(1036, u"App version:  3.0.0.4"), TapOn(1034)});
        dialog.DoModal();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    }
}

}  // namespace info_dialogs_test
