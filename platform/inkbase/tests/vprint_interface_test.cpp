// The colour tables read from files (the shipped one and damaged ones), the
// printer type taken from the program's printer, and the callback slots.
#include "inkbase/vprint_interface.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/module_chain.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;
// Taken from the source tree, so the counts below test the very file that is shipped and must
// follow changes to it.
const fs::path kShipped = fs::path(PRINTER_SOURCE_DIR) / "platform/inkbase/resources/Inkbase/colors.csv";

// Holds a table entry in comparable form; the defaulted equality lets whole vectors be compared,
// which checks order as well as content.
struct Entry {
    std::string name;
    COLORREF colour;
    friend bool operator==(const Entry&, const Entry&) = default;
};

using Getter = BOOL (VPrintInterface::*)(int, CString&, CString&, COLORREF&) const;

// Reads the first `count` entries through whichever getter is passed, so one loop serves all three
// tables. The second text starts as "x" to prove that a successful call clears it.
std::vector<Entry> Walk(const VPrintInterface& colours, int count, Getter get) {
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        CString name, unused = "x";
        COLORREF colour = 0;
        EXPECT_TRUE((colours.*get)(i, name, unused, colour));
        EXPECT_TRUE(unused.IsEmpty());
        entries.push_back({app::ToUtf8(name.Str()), colour});
    }
    return entries;
}

TEST(ColourTables, ShippedFileGivesEveryPrinterTypeItsColours) {
    struct Case {
        int type;
        std::size_t spot, process, blended;
    };
    // Each row is the type followed by its spot, process and blended counts. Type 0 is what the
    // default constructor uses without a printer, hence the row of zeros.
    const Case cases[] = {{65, 12, 4, 16}, {56, 12, 4, 16}, {58, 4, 0, 0}, {60, 12, 0, 0}, {61, 12, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const VPrintInterface colours(kShipped, c.type);
        EXPECT_EQ(colours.GetSpotColorInfoCount(), static_cast<int>(c.spot));
        EXPECT_EQ(colours.GetProcessColorInfoCount(), static_cast<int>(c.process));
        EXPECT_EQ(colours.GetBlendedColorInfoCount(), static_cast<int>(c.blended));
    }
    // Names are unique within a table, so a colour is found by name.
    const VPrintInterface colours(kShipped, 65);
    // The process table is left out because the exact comparison further down already fixes its
    // four names.
    for (auto [count, get] : {std::pair{colours.GetSpotColorInfoCount(), &VPrintInterface::GetSpotColorInfo},
                              std::pair{colours.GetBlendedColorInfoCount(), &VPrintInterface::GetBlendedColorInfo}}) {
        std::vector<Entry> entries = Walk(colours, count, get);
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (std::size_t j = i + 1; j < entries.size(); ++j) EXPECT_NE(entries[i].name, entries[j].name);
    }
    EXPECT_EQ(Walk(colours, 4, &VPrintInterface::GetProcessColorInfo),
              (std::vector<Entry>{{"Cyan", RGB(0, 174, 239)}, {"Magenta", RGB(236, 0, 140)},
                                  {"Yellow", RGB(255, 242, 0)}, {"Black", RGB(0, 0, 0)}}));
}

// Each bad line breaks a single rule of the parser, so a failure points to the check that let it
// through. Good lines stand before and after the bad ones to show that reading goes on.
TEST(ColourTables, DamagedLinesAreSkippedAndTheRestIsRead) {
    testsupport::TempFolder folder("inkbase");
    const fs::path file = folder / "colors.csv";
    // The stream is a temporary that is flushed and closed at the end of this statement, before
    // the constructor below opens the file.
    std::ofstream(file) << "# comment\r\n"
                           "7,spot,1,2,3,Deep, dark red\r\n"
                           "7,spot,1,2\n"            // too few fields
                           "7,spot,1,2,300,Over\n"   // component out of range
                           "7,spot,a,2,3,Letters\n"  // not a number
                           "7,glossy,1,2,3,Kind\n"   // unknown kind
                           "8,spot,9,9,9,Other type\n"
                           "\n"
                           "7,blended,0,0,255,Blue\n";
    const VPrintInterface colours(file, 7);
    // The expected name shows two rules at once: only the first five commas split a line, and the
    // carriage return is gone.
    EXPECT_EQ(Walk(colours, colours.GetSpotColorInfoCount(), &VPrintInterface::GetSpotColorInfo),
              (std::vector<Entry>{{"Deep, dark red", RGB(1, 2, 3)}}));
    EXPECT_EQ(Walk(colours, colours.GetBlendedColorInfoCount(), &VPrintInterface::GetBlendedColorInfo),
              (std::vector<Entry>{{"Blue", RGB(0, 0, 255)}}));
    EXPECT_EQ(colours.GetProcessColorInfoCount(), 0);

    // A missing file: no colours at all.
    const VPrintInterface none(folder / "missing.csv", 7);
    // Counts cannot be negative, so a sum of 0 proves that each of the three is 0.
    EXPECT_EQ(none.GetSpotColorInfoCount() + none.GetProcessColorInfoCount() + none.GetBlendedColorInfoCount(), 0);
}

TEST(ColourTables, IndexOutOfRangeLeavesTheOutputs) {
    const VPrintInterface colours(kShipped, 58);
    // Type 58 has four spot colours, at 0 to 3, so 4 is the first index past the end and -1 the
    // last before the start.
    for (int index : {-1, 4, 1000}) {
        SCOPED_TRACE(index);
        CString name = "kept", unused = "kept";
        COLORREF colour = 42;
        EXPECT_FALSE(colours.GetSpotColorInfo(index, name, unused, colour));
        // This type has no blended colours, so even index 0 is out of range.
        EXPECT_FALSE(colours.GetBlendedColorInfo(0, name, unused, colour));
        EXPECT_EQ(name, CString("kept"));
        EXPECT_EQ(unused, CString("kept"));
        EXPECT_EQ(colour, 42u);
    }
}

TEST(ColourTables, DefaultInterfaceReadsTheShippedFileForTheProgramsPrinter) {
    testsupport::DeviceRootFolder root;
    const fs::path installed = app::ResourceRoot() / "Inkbase";
    fs::create_directories(installed);
    // The default constructor takes no path, so the table has to lie where ShippedColourFile()
    // looks for it, and before the first object is made.
    fs::copy_file(kShipped, installed / "colors.csv");

    auto link = std::make_shared<hostlayer::ScriptedPrinterLink>();
    link->SetValues([](hostlayer::PrinterState& s) { s.printerType = 58; });
    CEPrinter::Create(link);
    // Built while the link reports 58. It must keep that type's colours after the link changes to
    // 65, which the checks on `small` below confirm.
    const VPrintInterface small;
    link->SetValues([](hostlayer::PrinterState& s) { s.printerType = 65; });
    const VPrintInterface colour;
    CEPrinter::Destroy();
    // With the printer object destroyed the type falls back to 0, for which the shipped file lists
    // nothing.
    const VPrintInterface noPrinter;

    EXPECT_EQ(small.GetSpotColorInfoCount(), 4);
    EXPECT_EQ(small.GetBlendedColorInfoCount(), 0);
    EXPECT_EQ(colour.GetBlendedColorInfoCount(), 16);
    EXPECT_EQ(noPrinter.GetSpotColorInfoCount(), 0);
    // Slots start empty.
    EXPECT_EQ(colour.m_pStartComposingDialog, nullptr);
    EXPECT_EQ(colour.m_pGetComposingAbortStatus, nullptr);
    EXPECT_EQ(colour.m_pDoCancelPrint, nullptr);
}

}  // namespace
