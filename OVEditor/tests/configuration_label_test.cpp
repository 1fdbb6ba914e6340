// The configuration label: its text for each kind of printer, the size of
// its lines, and the label printed as a page.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "ovcontrols/rb_control.h"
#include "oveditor/popup_help_info.h"
#include "oveditor/rb_support.h"
#include "renderbase/print_job.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using hostlayer::PrinterState;

// The label's lines without their indent.
std::vector<std::string> Lines(const CString& text) {
    // Splits at line feeds, drops a carriage return at the end and skips lines that are empty or
    // all spaces. Trailing spaces stay, which matters for expected lines such as "Ethernet IP:  -
    // ".
    std::vector<std::string> lines;
    std::istringstream in(oveditor_test::Utf8(text));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto start = line.find_first_not_of(' ');
        if (start != std::string::npos) lines.push_back(line.substr(start));
    }
    return lines;
}

// Compares whole lines, so a wrong value after the right caption does not match.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// rfind with position 0 can match only at the start of a line. Case counts: "Tape Out" does not
// match "Tapeout to Leading Edge".
bool HasStart(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

// TextFor sets the printer's state, opens a main window, builds the label text and closes the
// window again, so one test can go through several printer types without text left from the one
// before.
class ConfigurationLabel : public oveditor_test::EditorTest {
protected:
    // The text for a printer of `type`, built afresh.
    std::vector<std::string> TextFor(int type) {
        // The nine vxtPeb values all differ, so a label line that took the wrong one would show
        // another number. The two xyForces values appear on the label divided by 1000: 2500 reads
        // as 2.500000.
        link->SetValues([&](PrinterState& s) {
            s.printerType = type;
            s.peb = "300,600,150,40,90";
            s.vxtPeb = "1,2,3,4,5,6,7,8,9";
            s.xyForces = "2500,1500";
            s.interfaceStatus = {"1", "SKU-BT", "USB,Ethernet,WiFi", "3", "10.0.0.2", "AA:BB", "1", "10.0.0.3",
                                 "CC:DD", "Shop", "2", "Direct"};
        });
        OpenMainWindow();
        main->GenerateConfigLabelText();
        const std::vector<std::string> lines = Lines(main->ConfigLabelText());
        // The window's own line count must agree with the text. Lines() skips blank lines, so this
        // holds only while the count leaves them out too.
        EXPECT_EQ(main->ConfigLabelLines(), int(lines.size()));
        CloseMainWindow();
        return lines;
    }
};

TEST_F(ConfigurationLabel, EachKindOfPrinterGetsItsOwnLines) {
    // The printer's base record as the label reads it: d0 to d4.
    link->SetValues([](PrinterState& s) { s.peb = "300,600,150,40,90"; });
    // The expected numbers are read through the printer object instead of being copied from the
    // peb string, so they follow whatever GetPEBDimensions makes of it.
    CEPrinter::Create(link);
    // Being unsigned, d[2] - d[3] can wrap below zero; the cast to int around the whole sum for
    // type 56 brings a negative result back before it is printed.
    unsigned d[5] = {};
    GetCEPrinterObject()->GetPEBDimensions(d[0], d[1], d[2], d[3], d[4]);
    auto line = [](const char* text, long value) { return std::string(text) + std::to_string(value); };
    // Entries in `present` must match a whole line, while those in `absent` must not begin any
    // line. Type 56 takes the die-cut distance d[3] off its tapeout sum and type 65 does not: with
    // d[1] = 600, d[2] = 150 and d[3] = 40 they would show 710 and 750.
    const struct {
        int type;
        std::vector<std::string> present;
        std::vector<std::string> absent;  // line starts
    } cases[] = {
        {56,
         {"Cutter Speed: 1000", line("Printline - Cutline: ", d[0] + d[1]),
          line("Tapeout to Leading Edge: ", static_cast<int>(d[2] - d[3] + d[1])), line("Diecut to TapeOut: ", d[3]),
          line("Leading Edge to Printline: ", d[1]), line("Rocker Steps: ", d[4]), "CONNECTIVITY"},
         {"Thermistor", "PH Resistor", "(Encoder", "Diecut to Printline", "Upstream Gap"}},
        {58,
         {line("Printline - Cutline: ", d[0] + d[1]), line("Diecut to Printline: ", d[1]),
          "Thermistor Value (degree C): 25.00", "CONNECTIVITY"},
         {"Print Speed", "Cutter Speed", "Tape Out", "Rocker Steps", "Upstream Gap"}},
        {60,
         {"(Encoder Count/ Steps)", "Printline - Cutline: 2", "Printline - Downstream Side Notch: 8",
          "Upstream Gap: 0", "Print Speed: 5"},
         {"XY Cut Force", "Printline - XY Cutter Knife Tip", "XYHome", "Leading Edge:", "Die Cut", "Cutter Speed"}},
        {61,
         {"(Encoder Count/ Steps)", "XY Cut Force M: 2.500000", "XY Cut Force C: 1.500000",
          "Printline - XY Cutter Knife Tip: 1", "XYHome - Tape Center: 9"},
         {"Leading Edge:", "Rocker Steps"}},
        {65,
         {line("Printline - Cutline: ", d[0] + d[1]), line("Tapeout to Leading Edge: ", d[2] + d[1]),
          line("Leading Edge to Printline: ", d[1]), line("Rocker Steps: ", d[4])},
         {"CONNECTIVITY", "Thermistor", "PH Resistor", "Die Cut", "Diecut to TapeOut", "Cutter Speed"}},
    };
    // For these lines only the caption is checked, not the reading after it. Types 60 and 61 have
    // no entry, so the loop below passes over them.
    const std::map<int, std::vector<const char*>> sensors = {
        {56, {"Leading Edge: ", "Tape Out: ", "Die Cut: "}},
        {58, {"Leading Edge: ", "Die Cut: "}},
        {65, {"Leading Edge: ", "Tape Out: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::vector<std::string> lines = TextFor(c.type);
        // An assertion that stops the test, because front() below is undefined on an empty vector.
        ASSERT_FALSE(lines.empty());
        // The whole label on one line, used only in the failure messages.
        std::string all;
        for (const std::string& l : lines) all += l + "|";
        EXPECT_EQ(lines.front(), "PRINTER");
        for (const std::string& present : c.present) EXPECT_TRUE(Has(lines, present)) << present << " in " << all;
        for (const std::string& start : c.absent) EXPECT_FALSE(HasStart(lines, start)) << start << " in " << all;
        if (sensors.count(c.type)) {
            for (const char* start : sensors.at(c.type)) EXPECT_TRUE(HasStart(lines, start)) << start;
        }
        EXPECT_TRUE(HasStart(lines, "Firmware: "));
        EXPECT_TRUE(Has(lines, "Test Editor: 1.0"));
        // The same build moment as Help > Info shows, not the one this file was compiled at.
        EXPECT_TRUE(Has(lines, "Build Date: " + oveditor_test::Utf8(PopupInfo::BuildDate()))) << all;
        EXPECT_TRUE(Has(lines, "Available Memory External(MB) USB: 0.000000")) << "no drive reads as 0";
    }
}

TEST_F(ConfigurationLabel, InterfacesThatAreNotConnectedShowNoAddresses) {
    // TextFor supplies an Ethernet address and a Wi-Fi Direct name although neither interface is
    // up, so the dashes show that the label goes by the status and not by whether a value is
    // present.
    const std::vector<std::string> lines = TextFor(56);
    for (const char* line : {"Ethernet Status: Not Connected", "Ethernet IP:  - ", "Ethernet MAC:  - ",
                             "Wi-Fi Status: Connected", "Wi-Fi IP: 10.0.0.3", "Wi-Fi Network Name: Shop",
                             "Wi-Fi Direct Status: Disabled", "Wi-Fi Direct Network Name:  - ", "ZNV SKU: SKU-BT"})
        EXPECT_TRUE(Has(lines, line)) << line;
}

// The label's own steps, reachable from the test.
class ConfigEditorWnd : public oveditor_test::TestEditorWnd {
public:
    using OVEditorMainWnd::AddConfigLabelDetail;
    using OVEditorMainWnd::CreateConfigLabelTextObject;
};

TEST_F(ConfigurationLabel, TwentyLinesOnASquareOf2100Take7Points) {
    // The protected steps can be reached only through ConfigEditorWnd, so this test makes its own
    // window instead of calling OpenMainWindow, and does the creating and clearing up by hand.
    std::optional<ConfigEditorWnd> window;
    window.emplace();
    CEPrinter::Create(link);
    theApp.m_pMainWnd = &*window;
    window->Create(oveditor_test::kMainTemplate, nullptr);
    screen.RunUntilIdle();
    VInterface* model = window->Renderbase()->GetVInterface();
    model->SetLabelData(2.1f, 2.1f, 2.1f, 0);
    CSize size;
    model->GetLabelSize(0, size);
    // The expected size rests on a shorter side of 2100 thousandths of an inch: (2100 - 100) / 20
    // lines is 100 a line, and 100 * 72 / 1000 is 7.2 points, cut to 7.
    ASSERT_EQ(std::min(size.cx, size.cy), 2100);
    // Only the number of lines enters the size; their text does not matter.
    for (int i = 0; i < 20; ++i) window->AddConfigLabelDetail(CString(u"line"));
    window->CreateConfigLabelTextObject();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    VDrawObj* text = model->GetSelectedObjects();
    ASSERT_NE(text, nullptr);
    // The size given (the text then shrinks into its box, as it prints).
    EXPECT_EQ(static_cast<VDrawRichText*>(text)->Text().runs.front().pointSize, 7);

    // The square fits the printable part of the label: with margins of 0.3
    // inch each side, less than the whole label.
    model->DeleteAllLabelObjects();
    link->SetValues([](PrinterState& s) { s.margins = "90,90,90,90"; });
    // The model has to take in the new margins before the printable area is asked for.
    model->UpdatePrinterStatus(1);
    const CRect printable = RBSupport::GetPrintableLabelArea(false);
    const int side = std::min(printable.Width(), printable.Height());
    // Makes sure that the margins really change the result: at a side of 2000 the size is already
    // 6.84, cut to 6, so anything below cannot give 7 by chance.
    ASSERT_LT(side, 2000);
    // Deleting the objects did not clear the window's twenty lines, so the second text is made
    // from the same lines and the divisor stays 20.
    window->CreateConfigLabelTextObject();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    EXPECT_EQ(static_cast<VDrawRichText*>(model->GetSelectedObjects())->Text().runs.front().pointSize,
              int((side - 100.0) / 20 * 72 / 1000));
    EXPECT_LT(int((side - 100.0) / 20 * 72 / 1000), 7);
    // The window is destroyed and its remaining messages are run while the object still exists.
    // The application's pointer is then cleared, as it would otherwise outlive the window, which
    // ends with this scope.
    window->DestroyWindow();
    screen.RunUntilIdle();
    theApp.m_pMainWnd = nullptr;
}

TEST_F(ConfigurationLabel, ThePrintIsAnOrdinaryJobAndLeavesTheLabelAsItWas) {
    OpenMainWindow();
    VInterface* model = main->Renderbase()->GetVInterface();
    int options[6] = {0, 0, 1, 0, 0, 1};  // mirrored
    // The option is set before printing so that the print has something to put back; with the last
    // entry at 0, a lost option would go unnoticed.
    model->SetPrintOptions(options);
    main->DoConfigurationPrint(false);
    const renderbase::PrintJobReport& report = model->GetLastPrintReport();
    EXPECT_EQ(report.labelsSent, 1) << report.error;
    int after[6] = {};
    model->GetPrintOptions(after);
    EXPECT_EQ(after[5], 1) << "the mirror option comes back";
    // Printing puts the configuration text through the same model as the user's label, yet the
    // document must not count as changed.
    EXPECT_EQ(model->IsDocumentModified(), FALSE);
    EXPECT_GT(main->ConfigLabelLines(), 10);
}

}  // namespace
