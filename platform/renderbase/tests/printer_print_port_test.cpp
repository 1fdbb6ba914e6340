// The printer's print port over CEPrinter: a job per StartDoc and EndDoc,
// and nothing of a cancelled job sent after the cancel.
#include <gtest/gtest.h>

#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "renderbase/qpx_writer.h"
#include "testsupport/temp_folder.h"

namespace printer_print_port_test {

using namespace renderbase;

class PrinterPrintPortTest : public ::testing::Test {
protected:
    PrinterPrintPortTest() { CEPrinter::Create(link); }
    ~PrinterPrintPortTest() override { CEPrinter::Destroy(); }
    testsupport::DeviceRootFolder root{"print-port"};
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link = std::make_shared<hostlayer::ScriptedPrinterLink>();
};

TEST_F(PrinterPrintPortTest, BytesGoToThePrinterAndACancelStopsThem) {
    {
        PrinterPrintPort port;
        EXPECT_TRUE(port.Send("ab"));
        EXPECT_TRUE(port.Close());
        EXPECT_FALSE(port.Send("late"));  // closed
    }
    {
        PrinterPrintPort port;
        EXPECT_TRUE(port.Send("cd"));
        GetCEPrinterObject()->CancelPrinting();
        EXPECT_FALSE(port.Send("ef"));
        port.Close();
    }
    {
        PrinterPrintPort port;  // the next job sends again
        EXPECT_TRUE(port.Send("gh"));
        port.Close();
    }
    EXPECT_EQ(link->PrintData(), "abcdgh");
    EXPECT_EQ(link->JobsBegun(), 3);
}

TEST_F(PrinterPrintPortTest, WithoutAPrinterEveryCallFails) {
    CEPrinter::Destroy();
    PrinterPrintPort port;
    EXPECT_FALSE(port.Send("x"));
    EXPECT_FALSE(port.Close());
}

}  // namespace printer_print_port_test
